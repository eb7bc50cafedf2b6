// A palette swatch: its colour, number, check mark and selection ring, and its tap.
#include "game/ColorListItem.h"

#include "create/TextureUtilities.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan::Hueset {

// Turns a swatch's fill, selection and completion into what its child elements show. Setup stores
// the fill and index and picks a readable text colour, so it runs before SetSelected, which may
// then put the selection colour over that choice. SetCompleted and SetPattern both work from the
// completed flag and the glyphs, so they can be called in either order. Child elements left null
// are skipped.
void ColorListItem::OnCreate() {
    if (auto* button = Object().GetComponent<UIButton>()) {
        button->onClick.Connect([this] { OnClick(); });
    }
}

void ColorListItem::RemapReferences(const CloneMap& map) {
    colorImage = map.Remap(colorImage);
    colorNumberText = map.Remap(colorNumberText);
    completedCheckmark = map.Remap(completedCheckmark);
    selectedIndicator = map.Remap(selectedIndicator);
    patternText = map.Remap(patternText);
}

// Leaves the selected and completed flags alone, so a reused swatch keeps its old ones until
// SetSelected and SetCompleted are called.
void ColorListItem::Setup(const Color& color, int index) {
    itemColor = color;
    colorIndex = index;
    if (colorImage != nullptr) {
        colorImage->SetColor(color);
    }
    if (colorNumberText != nullptr) {
        colorNumberText->SetText(std::to_string(index + 1));
    }
    SetTextColor();
}

void ColorListItem::SetTextColor() {
    // Contrast rather than colour distance: a pale yellow is far from white in hue, yet white on
    // it cannot be read.
    bool light = TextureUtilities::GetContrastRatio(lightTextColor, itemColor) >=
                 TextureUtilities::GetContrastRatio(darkTextColor, itemColor);
    // A tie in contrast goes to the light colour.
    const Color& textColor = light ? lightTextColor : darkTextColor;
    if (colorNumberText != nullptr) {
        colorNumberText->SetColor(textColor);
    }
    if (completedCheckmark != nullptr) {
        completedCheckmark->SetColor(textColor);
    }
    if (patternText != nullptr) {
        patternText->SetColor(textColor);
    }
}

void ColorListItem::SetSelected(bool isSelected) {
    selected = isSelected;
    if (selectedIndicator != nullptr) {
        selectedIndicator->SetActive(isSelected);
    }
    // Only the number and the pattern take selectedTextColor; the check mark keeps its contrast
    // colour. Deselecting works the colour out again from the fill, so no earlier colour has to be
    // remembered.
    if (isSelected && !selectedKeepsTextColor) {
        if (colorNumberText != nullptr) {
            colorNumberText->SetColor(selectedTextColor);
        }
        if (patternText != nullptr) {
            patternText->SetColor(selectedTextColor);
        }
    } else {
        SetTextColor();
    }
}

void ColorListItem::SetCompleted(bool isCompleted) {
    completed = isCompleted;
    if (completedCheckmark != nullptr) {
        completedCheckmark->Object().SetActive(isCompleted);
    }
    if (colorNumberText != nullptr) {
        colorNumberText->Object().SetActive(!isCompleted);
    }
    completed = isCompleted;
    // A colour that is no longer finished gets its pattern back only if it has glyphs.
    if (patternText != nullptr) {
        patternText->Object().SetActive(!isCompleted && !patternText->Text().empty());
    }
}

void ColorListItem::SetPattern(const std::string& glyphs) {
    if (patternText == nullptr) {
        return;
    }
    patternText->SetText(glyphs);
    patternText->Object().SetActive(!completed && !glyphs.empty());
}

void ColorListItem::OnClick() {
    if (OnColorClicked) {
        OnColorClicked(colorIndex);
    }
}

} // namespace Tovan::Hueset
