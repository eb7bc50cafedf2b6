// The price and armed tint of a power-up button.
#include "game/PowerUpButton.h"

#include "game/GameController.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan::Hueset {

void PowerUpButton::SetCost(int cost) {
    price = cost;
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

void PowerUpButton::OnUpdate() {
    // Exists() rather than Instance(): a scene without a controller must not log every frame.
    bool covered = !GameController::Exists() || GameController::Instance()->CurrencyAmount() >= price;
    if (covered == affordable) {
        return;
    }
    affordable = covered;
    GroupAlpha* group = Object().GetComponent<GroupAlpha>();
    if (group == nullptr) {
        group = Object().AddComponent<GroupAlpha>();
    }
    group->SetAlpha(affordable ? 1 : unaffordableAlpha);
}

void PowerUpButton::RemapReferences(const CloneMap& map) {
    selectedImage = map.Remap(selectedImage);
    costText = map.Remap(costText);
}

} // namespace Tovan::Hueset
