// The palette bar: one pooled swatch per colour of the active picture, in palette order. Tapping a
// swatch selects its colour; swatches of finished colours show a check mark.
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "ui/ObjectPool.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovan::Hueset {

class ColorListItem;
class PictureInformation;

class ColorPaletteList : public Cloneable<ColorPaletteList> {
public:
    ColorPaletteList() = default;
    ColorPaletteList(const ColorPaletteList& other);

    // Set in the scene: the swatch template and the scrolled row the swatches go in.
    ColorListItem* colorListItemTemplate = nullptr;
    SceneObject* colorListItemContainer = nullptr;

    // Raised with the colour index when the player taps a swatch. A copy starts with no listeners.
    Signal<int> OnColorSelected;

    // Fills the bar for a picture, selects the first colour and scrolls back to the start.
    void SetupPaletteList(const PictureInformation& pictureInfo);
    void SetColorSelected(int index);
    // Moves the swatches' container as little as it takes for the selected swatch to lie wholly
    // inside the bar's own rectangle, never so far that a row or grid longer than the bar leaves
    // part of it uncovered. It reads the swatches where they are now: a bar whose layout has just
    // changed (the screen turned) is laid out first. Without swatches nothing moves.
    void ScrollToSelected();
    // The same for swatch `index`; an index without a swatch moves nothing.
    void ScrollIntoView(int index);
    // Check marks follow the picture's finished colours; a colour finished since the last call
    // has its swatch scrolled wholly into view, so that its check mark is seen.
    void UpdateCompleted();
    // The patterns the swatches show, from these distinct glyphs by PlayerHelpers::PatternFor;
    // an empty list shows none. Kept for the swatches of later levels.
    void SetPatternGlyphs(std::vector<std::string> glyphs);
    // Returns every swatch to the pool.
    void Clear();
    void OnItemClicked(int index);

    UIRect& ListRectT() const { return Rect(); }
    const std::vector<ColorListItem*>& Items() const { return colorListItems; }

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    const PictureInformation* pictureInfo = nullptr;
    std::unique_ptr<ObjectPool> colorListItemPool;
    std::vector<ColorListItem*> colorListItems;
    int selectedColorIndex = 0;
    std::vector<std::string> patternGlyphs;
    void ShowPatterns();
};

} // namespace Tovan::Hueset
