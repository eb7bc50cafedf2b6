// Builds the image picker popup "image_picker_popup" in code, in the popups' look: a white panel
// that fills the popup canvas less a margin, with the open folder's name and path, the way up, the
// pictures and home shortcuts and the close control at the top, a scrolling grid of tiles (as many
// columns as the width holds) and Cancel at the bottom beside a hint that pictures may be dropped.
#pragma once

#include "platform/render/Texture.h"

namespace Tovan {
class SceneObject;
class UIButton;
} // namespace Tovan

namespace Tovan::Hueset {

class ImagePickerListItem;
class ImagePickerPopup;

class ImagePickerBuilder {
public:
    // The panel's distance from the canvas edges, its header and footer bands, in design units.
    static constexpr float kMargin = 40;
    static constexpr float kHeaderHeight = 300;
    static constexpr float kFooterHeight = 170;
    // A tile of the grid: the square it shows its thumbnail in, and the name below.
    static constexpr float kTileWidth = 280;
    static constexpr float kTileHeight = 340;
    static constexpr float kTileSpacing = 28;

    // Makes the rounded texture the panel, tiles and buttons are cut from.
    ImagePickerBuilder();

    // The picker under `parent`, covering it; switched on, for the popup manager to set up. The
    // back key, the close control and Cancel close it as cancelled.
    ImagePickerPopup& Build(SceneObject& parent) const;

private:
    ImagePickerListItem& BuildListItem(SceneObject& parent) const;
    UIButton& AddRoundButton(SceneObject& parent, const char* name, const char* glyph) const;
    UIButton& AddChip(SceneObject& parent, const char* name, const char* glyph, const char* label,
                      float left) const;

    TexturePtr panel;
};

} // namespace Tovan::Hueset
