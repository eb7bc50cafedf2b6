// Filling an image picker tile: the folder glyph, or the image's thumbnail as the picker builds it.
#include "screens/ImagePickerListItem.h"

#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/ImagePickerPopup.h"
#include "screens/ShortenedText.h"

namespace Tovan::Hueset {

// Setup fills a recycled tile and, for an image, asks the picker's thumbnail cache for its
// picture. ShowThumbnail turns the cache's state into a texture or a glyph and sets waiting while
// the state is Pending. OnUpdate polls the cache only while waiting and calls ShowThumbnail again
// once the state changes; Removed withdraws an unfinished request and lets go of the texture.
void ImagePickerListItem::Initialize(const ImageFolderEntry&, const std::any&) {}

std::string ImagePickerListItem::ShortName(const std::string& name) {
    return ShortenedText::Shorten(name, kMostNameCharacters, ShortenedText::Cut::Middle);
}

void ImagePickerListItem::Setup(int, const ImageFolderEntry& entry, const std::any& globalData) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // global data ends in the logged case below.
    const auto* owner = std::any_cast<ImagePickerPopup*>(&globalData);
    picker = owner != nullptr ? *owner : nullptr;
    shown = entry;
    if (nameText != nullptr) {
        nameText->SetText(ShortName(entry.name));
    }
    if (tileImage != nullptr) {
        tileImage->SetColor(entry.kind == ImageFolderEntry::Kind::Folder ? folderTileColor : imageTileColor);
    }
    if (entry.kind == ImageFolderEntry::Kind::Folder) {
        // The tile may have shown an image before, so its traces are cleared. With waiting off,
        // OnUpdate and Removed do not ask the cache about a folder's path.
        waiting = false;
        if (thumbnailImage != nullptr) {
            thumbnailImage->SetTexture(nullptr);
            thumbnailImage->SetEnabled(false);
        }
        if (glyphText != nullptr) {
            glyphText->SetText(folderGlyph);
            glyphText->SetColor(folderGlyphColor);
        }
        return;
    }
    if (picker == nullptr) {
        Log::Error("[ImagePickerListItem] Setup without its picker; {} shows no thumbnail", entry.name);
    } else {
        // Requested before ShowThumbnail looks the path up; a thumbnail that is ready by then
        // appears at once.
        picker->Thumbnails().Request(entry.path);
    }
    ShowThumbnail();
}

void ImagePickerListItem::ShowThumbnail() {
    using State = ImageThumbnailCache::State;
    const ImageThumbnailCache::Thumbnail* thumbnail =
        picker != nullptr ? &picker->Thumbnails().Get(shown.path) : nullptr;
    // Without a picker the state counts as Broken, which gives the broken glyph and leaves waiting
    // off, so nothing is polled.
    State state = thumbnail != nullptr ? thumbnail->state : State::Broken;
    waiting = state == State::Pending;
    // A Ready state without a texture is not shown as ready and falls through to the broken glyph.
    bool ready = state == State::Ready && thumbnail->texture != nullptr;
    if (thumbnailImage != nullptr) {
        thumbnailImage->SetTexture(ready ? thumbnail->texture : nullptr);
        thumbnailImage->SetEnabled(ready);
    }
    if (glyphText != nullptr) {
        glyphText->SetText(ready ? "" : state == State::Pending ? pendingGlyph : brokenGlyph);
        glyphText->SetColor(placeholderGlyphColor);
    }
}

void ImagePickerListItem::OnUpdate() {
    if (waiting && picker != nullptr &&
        picker->Thumbnails().Get(shown.path).state != ImageThumbnailCache::State::Pending) {
        ShowThumbnail();
    }
}

void ImagePickerListItem::Removed() {
    // A picture scrolled past before its turn is not read at all.
    if (waiting && picker != nullptr) {
        picker->Thumbnails().CancelRequest(shown.path);
    }
    waiting = false;
    if (thumbnailImage != nullptr) {
        thumbnailImage->SetTexture(nullptr);
        thumbnailImage->SetEnabled(false);
    }
}

void ImagePickerListItem::RemapReferences(const CloneMap& map) {
    RecyclableListItem<ImageFolderEntry>::RemapReferences(map);
    tileImage = map.Remap(tileImage);
    thumbnailImage = map.Remap(thumbnailImage);
    glyphText = map.Remap(glyphText);
    nameText = map.Remap(nameText);
}

} // namespace Tovan::Hueset
