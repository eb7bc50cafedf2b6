// The palette bar: filling it with pooled swatches, selecting a colour and keeping it in view.
#include "game/ColorPaletteList.h"

#include "game/ColorListItem.h"
#include "game/PlayerHelpers.h"
#include "picture/PictureInformation.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>

namespace Tovan::Hueset {

namespace {

// Keeps a row of pooled swatches in step with one picture. OnEnable builds the pool, which
// SetupPaletteList needs before it can take a swatch for each colour; position in colorListItems
// equals the colour index from then on. A tap travels from the swatch's callback to OnItemClicked,
// which marks the selection and then tells the listeners. Scrolling measures view, content and
// swatch in one space and moves the container by the difference.
constexpr int kInitialSwatches = 5;

// A rectangle's bounds in another space, given the transform from world space into it.
Rectangle BoundsIn(const UIRect& rect, const Affine2D& worldToSpace) {
    // All four corners are transformed, since under a rotation any of them may become the extreme
    // one; the result is the upright box around them.
    std::array<Vector2, 4> corners = rect.WorldCorners();
    Vector2 min = worldToSpace.Apply(corners[0]);
    Vector2 max = min;
    for (Vector2 corner : corners) {
        Vector2 p = worldToSpace.Apply(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rectangle::FromMinMax(min, max);
}

// The least move along one axis that brings [itemMin, itemMax] inside [viewMin, viewMax], held to
// the moves after which content longer than the view still covers it.
float ShiftIntoView(float itemMin, float itemMax, float viewMin, float viewMax, float contentMin,
                    float contentMax) {
    // Content that fits the view never moves. This return also keeps the clamp below valid, as its
    // lower bound exceeds its upper one when the content is shorter than the view.
    if (contentMax - contentMin <= viewMax - viewMin) {
        return 0;
    }
    float shift = 0;
    // An item longer than the view that sticks out on both sides is aligned by its minimum edge,
    // because this side is tested first.
    if (itemMin < viewMin) {
        shift = viewMin - itemMin;
    } else if (itemMax > viewMax) {
        shift = viewMax - itemMax;
    }
    // With a view of 0 to 100 and content of -50 to 250, an item at 90 to 130 gives -30, within
    // the limits -150 and 50. With content at 20 to 300 and an item already in view, the shift of
    // 0 is held to -20, which closes the gap at the start.
    return std::clamp(shift, viewMax - contentMax, viewMin - contentMin);
}

} // namespace

// Copies only the scene references. The pool, swatches, picture, selection and glyphs start
// afresh, so a copy makes its own pool when enabled and must be set up itself.
ColorPaletteList::ColorPaletteList(const ColorPaletteList& other)
    : Cloneable(other), colorListItemTemplate(other.colorListItemTemplate),
      colorListItemContainer(other.colorListItemContainer) {}

void ColorPaletteList::RemapReferences(const CloneMap& map) {
    colorListItemTemplate = map.Remap(colorListItemTemplate);
    colorListItemContainer = map.Remap(colorListItemContainer);
}

// Runs its work once: enabling the bar again keeps the existing pool and the swatches taken from
// it.
void ColorPaletteList::OnEnable() {
    if (colorListItemPool || colorListItemTemplate == nullptr) {
        if (colorListItemTemplate == nullptr) {
            Log::Error("[ColorPaletteList] No swatch template on {}", Name());
        }
        return;
    }
    SceneObject& container = ObjectPool::CreatePoolContainer(Object(), "pool_container");
    colorListItemPool =
        std::make_unique<ObjectPool>(colorListItemTemplate->Object(), kInitialSwatches, container);
}

void ColorPaletteList::SetupPaletteList(const PictureInformation& picture) {
    // Only the address is kept, and UpdateCompleted reads through it later, so the picture must
    // outlive its use by the bar.
    pictureInfo = &picture;
    Clear();
    if (!colorListItemPool || colorListItemContainer == nullptr) {
        Log::Error("[ColorPaletteList] SetupPaletteList before the bar was enabled or without a container");
        return;
    }
    const std::vector<Color>& colors = picture.Colors();
    for (size_t i = 0; i < colors.size(); ++i) {
        auto* item = colorListItemPool->GetObject<ColorListItem>(*colorListItemContainer);
        if (item == nullptr) {
            Log::Error("[ColorPaletteList] The swatch template has no ColorListItem");
            return;
        }
        // Assigned rather than added, so a swatch reused from the pool reports a tap once.
        item->OnColorClicked = [this](int index) { OnItemClicked(index); };
        item->Setup(colors[i], static_cast<int>(i));
        colorListItems.push_back(item);
    }
    SetColorSelected(0);
    UpdateCompleted();
    ShowPatterns();
    // Must stay after UpdateCompleted, which scrolls to each colour that its swatch did not yet
    // show as finished; a partly painted picture would otherwise open scrolled away from the
    // start.
    colorListItemContainer->Rect().SetAnchoredPosition({0, 0});
}

void ColorPaletteList::SetPatternGlyphs(std::vector<std::string> glyphs) {
    patternGlyphs = std::move(glyphs);
    ShowPatterns();
}

void ColorPaletteList::ShowPatterns() {
    for (ColorListItem* item : colorListItems) {
        item->SetPattern(PlayerHelpers::PatternFor(item->ColorIndex(), patternGlyphs));
    }
}

void ColorPaletteList::Clear() {
    colorListItems.clear();
    if (colorListItemPool) {
        colorListItemPool->ReturnAllObjectsToPool();
    }
}

// Raises no signal, so code can select a colour without it counting as a tap. An index without a
// swatch deselects them all.
void ColorPaletteList::SetColorSelected(int index) {
    selectedColorIndex = index;
    for (size_t i = 0; i < colorListItems.size(); ++i) {
        colorListItems[i]->SetSelected(static_cast<int>(i) == index);
    }
}

void ColorPaletteList::ScrollToSelected() {
    ScrollIntoView(selectedColorIndex);
}

void ColorPaletteList::ScrollIntoView(int index) {
    if (colorListItemContainer == nullptr || index < 0 ||
        static_cast<size_t>(index) >= colorListItems.size()) {
        return;
    }
    // Measured where the container's position is: in its parent's space.
    UIRect& container = colorListItemContainer->Rect();
    Affine2D worldToParent;
    // The shift is added to the anchored position, so it has to be in the parent's units. A parent
    // transform without an inverse, such as one scaled to zero, leaves the bar where it is.
    if (SceneObject* parent = colorListItemContainer->Parent();
        parent != nullptr && !parent->Rect().LocalToWorld().Inverse(worldToParent)) {
        return;
    }
    Rectangle view = BoundsIn(ListRectT(), worldToParent);
    Rectangle content = BoundsIn(container, worldToParent);
    Rectangle item = BoundsIn(colorListItems[static_cast<size_t>(index)]->Rect(), worldToParent);
    Vector2 shift{ShiftIntoView(item.x, item.XMax(), view.x, view.XMax(), content.x, content.XMax()),
                  ShiftIntoView(item.y, item.YMax(), view.y, view.YMax(), content.y, content.YMax())};
    container.SetAnchoredPosition(container.AnchoredPosition() + shift);
}

void ColorPaletteList::UpdateCompleted() {
    if (pictureInfo == nullptr) {
        return;
    }
    for (size_t i = 0; i < colorListItems.size(); ++i) {
        bool completed = pictureInfo->IsColorComplete(static_cast<int>(i));
        // Read before SetCompleted overwrites the swatch's flag. If several colours finish between
        // two calls, each is scrolled to in turn and the last has the final say.
        bool newlyCompleted = completed && !colorListItems[i]->IsCompleted();
        colorListItems[i]->SetCompleted(completed);
        if (newlyCompleted) {
            ScrollIntoView(static_cast<int>(i));
        }
    }
}

void ColorPaletteList::OnItemClicked(int index) {
    // The bar is updated first, so listeners find the new selection already in place.
    SetColorSelected(index);
    OnColorSelected.Emit(index);
}

} // namespace Tovan::Hueset
