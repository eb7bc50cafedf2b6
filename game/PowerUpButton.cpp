// The price and armed tint of a power-up button.
#include "game/PowerUpButton.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan::Hueset {

void PowerUpButton::SetCost(int cost) {
    if (costText == nullptr) {
        return;
    }
    costText->SetText(std::to_string(cost));
}

void PowerUpButton::SetSelected(bool isSelected) {
    selected = isSelected;
    if (selectedImage == nullptr) {
        return;
    }
    // The colour, not the tint: a button on the same image keeps its pressed tint on top.
    selectedImage->SetColor(isSelected ? selectedColor : normalColor);
}

void PowerUpButton::RemapReferences(const CloneMap& map) {
    selectedImage = map.Remap(selectedImage);
    costText = map.Remap(costText);
}

} // namespace Tovan::Hueset
