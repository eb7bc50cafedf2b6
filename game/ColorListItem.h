// One swatch of the palette bar: the colour, its one-based number, a check mark once the colour is
// finished, and a selection indicator. The number and check mark are light on dark swatches and
// dark on light ones, by their contrast with the fill.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/SceneObject.h"
#include "ui/Callback.h"

namespace Tovan {
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class ColorListItem : public Cloneable<ColorListItem> {
public:
    // Set in the scene.
    UIImage* colorImage = nullptr;
    UIText* colorNumberText = nullptr;
    UIImage* completedCheckmark = nullptr;
    SceneObject* selectedIndicator = nullptr;
    // The colour's pattern, for telling colours apart without hue; hidden while it has none. May
    // be null.
    UIText* patternText = nullptr;
    Color lightTextColor = Color::White();
    Color darkTextColor = Color::Black();
    Color selectedTextColor{0, 0, 1, 1};
    // When set, a selected swatch keeps the light or dark number of its fill instead of
    // selectedTextColor: for a selection marked around the swatch rather than on it.
    bool selectedKeepsTextColor = false;

    // Told the swatch's colour index when it is tapped: the one hook of the palette bar that owns
    // the pooled swatch, set again each time the swatch is set up.
    Callback<void(int)> OnColorClicked;

    // Shows a palette colour and its number (index + 1).
    void Setup(const Color& color, int colorIndex);
    void SetSelected(bool isSelected);
    void SetCompleted(bool isCompleted);
    // Shows the colour's pattern glyphs in the number's colour; empty hides the pattern. A finished
    // colour shows its check mark alone.
    void SetPattern(const std::string& glyphs);
    // Light or dark number and check mark, whichever contrasts more with the swatch's fill.
    void SetTextColor();
    // The swatch's button was pressed.
    void OnClick();

    int ColorIndex() const { return colorIndex; }
    const Color& ItemColor() const { return itemColor; }
    bool IsSelected() const { return selected; }
    bool IsCompleted() const { return completed; }

    void RemapReferences(const CloneMap& map) override;

protected:
    // Connects the swatch's own button, so clones of a template each answer for themselves.
    void OnCreate() override;

private:
    int colorIndex = 0;
    Color itemColor = Color::White();
    bool selected = false;
    bool completed = false;
};

} // namespace Tovan::Hueset
