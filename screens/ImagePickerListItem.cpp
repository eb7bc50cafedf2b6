// Filling an image picker tile: the folder glyph, or the image's thumbnail as the picker builds it.
#include "screens/ImagePickerListItem.h"

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/ImagePickerPopup.h"

#include <algorithm>
#include <vector>

namespace Tovan::Hueset {

void ImagePickerListItem::Initialize(const ImageFolderEntry&, const std::any&) {}

std::string ImagePickerListItem::ShortName(const std::string& name) {
    // Cut between characters, never inside one: the byte offset where each character starts.
    std::vector<size_t> starts;
    for (size_t offset = 0; offset < name.size();) {
        starts.push_back(offset);
        offset += std::max<uint32_t>(1, Utf8::DecodeAt(name, offset).length);
    }
    if (starts.size() <= kMostNameCharacters) {
        return name;
    }
    constexpr size_t kept = kMostNameCharacters - 1;
    constexpr size_t tail = kept / 2;
    return name.substr(0, starts[kept - tail]) + "\u2026" + name.substr(starts[starts.size() - tail]);
}

void ImagePickerListItem::Setup(int, const ImageFolderEntry& entry, const std::any& globalData) {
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
        picker->Thumbnails().Request(entry.path);
    }
    ShowThumbnail();
}

void ImagePickerListItem::ShowThumbnail() {
    using State = ImageThumbnailCache::State;
    const ImageThumbnailCache::Thumbnail* thumbnail =
        picker != nullptr ? &picker->Thumbnails().Get(shown.path) : nullptr;
    State state = thumbnail != nullptr ? thumbnail->state : State::Broken;
    waiting = state == State::Pending;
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
