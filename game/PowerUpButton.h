// A power-up's button face: its price, and a tint that tells whether the power-up is armed. The
// press itself is bound in the scene to the game controller, which decides what arming means.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/SceneObject.h"

namespace Tovan {
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class PowerUpButton : public Cloneable<PowerUpButton> {
public:
    // Set in the scene: the image tinted by the armed state, and the price text.
    UIImage* selectedImage = nullptr;
    UIText* costText = nullptr;
    // Tint while not armed.
    Color normalColor = Color::White();
    // Tint while armed; the scene gives it a colour of its own.
    Color selectedColor = Color::White();

    // Alpha of the whole button while the player's coins do not cover its price: it looks
    // unavailable, yet a press still says how many coins are missing.
    float unaffordableAlpha = 0.45f;

    // The price text becomes the decimal text of `cost`.
    void SetCost(int cost);
    // Whether the button shows its price as covered by the player's coins.
    bool LooksAffordable() const { return affordable; }
    // The image takes selectedColor when armed and normalColor otherwise.
    void SetSelected(bool isSelected);
    // Whether the button last showed the armed state.
    bool IsSelected() const { return selected; }

    void RemapReferences(const CloneMap& map) override;

protected:
    // Follows the game controller's coins against the price.
    void OnUpdate() override;

private:
    bool selected = false;
    bool affordable = true;
    int price = 0;
};

} // namespace Tovan::Hueset
