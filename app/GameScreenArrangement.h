// The game screen's two arrangements, portrait and landscape: where everything that moves when the
// screen turns lies in each, how the palette's swatches are laid out and scroll there, and putting
// the screen's moving objects in one of them.
#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/OrientationLayout.h"

namespace Tovan {
class SceneObject;
class ScrollView;
class UIImage;
class UIRect;
} // namespace Tovan

namespace Tovan::Hueset {

class ColorPaletteList;

// The objects of the screen that move when it turns, linked as they are built; the screen owns
// them all. The screen's orientation handler keeps a copy.
struct GameScreenMovers {
    UIRect* backButton = nullptr;
    UIImage* backFace = nullptr;
    UIRect* pictureArea = nullptr;
    UIRect* panel = nullptr;
    UIRect* panelShadow = nullptr;
    UIRect* panelFace = nullptr;
    UIRect* bomb = nullptr;
    UIRect* wand = nullptr;
    UIRect* palette = nullptr;
    UIRect* swatches = nullptr;
    GridLayoutGroup* swatchGrid = nullptr;
    ScrollView* paletteScroll = nullptr;
    ColorPaletteList* paletteList = nullptr;
    SceneObject* paletteRule = nullptr;
};

class GameScreenArrangement {
public:
    // A rectangle's place in its parent: anchors, pivot, and the offsets of its lower-left and
    // upper-right corners from their anchors, in design units with y up, as a UI rectangle keeps
    // them.
    struct Frame {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot{0.5f, 0.5f};
        Vector2 offsetMin;
        Vector2 offsetMax;

        // Covers the parent, its edges moved by the offsets.
        static constexpr Frame Stretched(Vector2 offsetMin, Vector2 offsetMax) {
            return {{0, 0}, {1, 1}, {0.5f, 0.5f}, offsetMin, offsetMax};
        }
        // A box of `size` anchored at one point of its parent (0 to 1 across and up), centred
        // `offset` from it.
        static constexpr Frame At(Vector2 anchor, Vector2 offset, Vector2 size) {
            return {anchor, anchor, {0.5f, 0.5f}, offset - size * 0.5f, offset + size * 0.5f};
        }
        // A box of `size` anchored at the parent's top middle, centred `fromTop` from it (x right,
        // y down).
        static constexpr Frame FromTop(Vector2 fromTop, Vector2 size) {
            return At({0.5f, 1}, {fromTop.x, -fromTop.y}, size);
        }

        // The rectangle inside a parent of `parentSize`, from the parent's bottom-left corner.
        Rectangle RectIn(Vector2 parentSize) const;
        // Puts `rect` in this frame through its size and position, so that a rectangle whose
        // anchors stay changes size once: the picture area's fitter then refits to the final size
        // only.
        void Place(UIRect& rect) const;
    };

    // How the palette's swatches lie in their container and which way they scroll. Both ways fill
    // rows from the top-left; the container's size is given across the way it grows to its content.
    struct Palette {
        GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::FixedRowCount;
        int count = 1;
        float rowSpacing = 0;
        LayoutPadding padding;
        Vector2 containerSize;
        // A row that grows and scrolls to the right; otherwise columns that grow and scroll down.
        bool horizontal = true;
    };

    // In the top bar, with the colour of its face: it sits on the paper or on the panel.
    Frame backButton;
    Color backFace;
    Frame pictureArea;
    Frame panel;
    Frame panelShadow;
    Frame panelFace;
    // The power-ups and the palette's viewport, in the panel.
    Frame bomb;
    Frame wand;
    Frame palette;
    Palette swatches;
    // Whether the hairline over the palette shows.
    bool paletteRule = false;

    // The panel under the picture, the palette a row that scrolls sideways.
    static const GameScreenArrangement& Portrait();
    // The panel at the right, full height, the palette a grid that scrolls down.
    static const GameScreenArrangement& Landscape();
    static const GameScreenArrangement& For(OrientationLayout::Orientation orientation) {
        return orientation == OrientationLayout::Orientation::Landscape ? Landscape() : Portrait();
    }

    // Puts every moving object in its place here at once, lays the palette out the new way (even
    // on a hidden screen) and scrolls it to keep the selected swatch in view. Every link must be
    // set.
    void ApplyTo(const GameScreenMovers& movers) const;

private:
    void ApplyToPalette(const GameScreenMovers& movers) const;
};

} // namespace Tovan::Hueset
