// The armed power-up's hint, following the game controller's choice.
#include "game/PowerUpHint.h"

#include "game/GameController.h"
#include "ui/ScreenManager.h"

namespace Tovan::Hueset {

void PowerUpHint::Disarm() {
    if (GameController::Exists()) {
        GameController::Instance()->SetSelectedPowerUp(PowerUp::None);
    }
}

void PowerUpHint::RemapReferences(const CloneMap& map) {
    hint = map.Remap(hint);
}

void PowerUpHint::OnUpdate() {
    if (hint == nullptr) {
        return;
    }
    // Exists() rather than Instance(): a scene without them must not log every frame.
    bool armed = GameController::Exists() && GameController::Instance()->SelectedPowerUp() != PowerUp::None;
    bool onScreen = !ScreenManager::Exists() || ScreenManager::Instance()->CurrentScreenId() == screenId;
    bool visible = armed && onScreen;
    if (hint->ActiveSelf() != visible) {
        hint->SetActive(visible);
    }
}

} // namespace Tovan::Hueset
