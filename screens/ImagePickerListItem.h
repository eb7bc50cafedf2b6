// One tile of the image picker's grid: a folder to enter, or an image file to pick shown by its
// thumbnail once the picker has built it (a placeholder until then, and for a file that cannot be
// decoded).
#pragma once

#include "platform/core/Color.h"
#include "screens/ImageFolderListing.h"
#include "ui/RecyclableListItem.h"

namespace Tovan {
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class ImagePickerPopup;

class ImagePickerListItem : public Cloneable<ImagePickerListItem, RecyclableListItem<ImageFolderEntry>> {
public:
    // Scene settings
    // The tile behind the thumbnail or glyph, coloured by the entry's kind.
    UIImage* tileImage = nullptr;
    Color folderTileColor = Color::White();
    Color imageTileColor = Color::White();
    // Shows the thumbnail; switched off while there is none.
    UIImage* thumbnailImage = nullptr;
    // The icon font's glyph shown instead of a thumbnail: a folder, a picture still being read, or a
    // broken picture.
    UIText* glyphText = nullptr;
    // The entry's name, shortened in the middle when it is long.
    UIText* nameText = nullptr;

    // Glyphs shown by glyphText; set by the builder from the game's look.
    const char* folderGlyph = "";
    const char* pendingGlyph = "";
    const char* brokenGlyph = "";
    Color folderGlyphColor = Color::Black();
    Color placeholderGlyphColor = Color::Black();

    // Nothing: a new tile has nothing to prepare.
    void Initialize(const ImageFolderEntry& entry, const std::any& globalData) override;
    // Shows the entry. The global data is the picker (an ImagePickerPopup*), asked for the
    // image's thumbnail; without it the tile shows its placeholder and logs.
    void Setup(int index, const ImageFolderEntry& entry, const std::any& globalData) override;
    // Lets go of the thumbnail, which the picker releases when it closes, and withdraws the
    // request for one not built yet.
    void Removed() override;

    // The longest name shown whole, about as many characters as a tile's width holds at the least
    // font size; longer ones keep their start and end around an ellipsis.
    static constexpr size_t kMostNameCharacters = 16;
    static std::string ShortName(const std::string& name);

    void RemapReferences(const CloneMap& map) override;

protected:
    // While the thumbnail is being built, watches for it.
    void OnUpdate() override;

private:
    void ShowThumbnail();

    ImagePickerPopup* picker = nullptr;
    ImageFolderEntry shown;
    bool waiting = false;
};

} // namespace Tovan::Hueset
