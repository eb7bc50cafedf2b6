// Binding the promotion button to the overlay.
#include "promo/GamePromotionButton.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "promo/GamePromotionManager.h"

namespace Tovan::Hueset {

// Connects the click once however often the object is enabled; Show finds the manager at each
// click, so none need exist yet.
void GamePromotionButton::OnEnable() {
    if (bound) {
        return;
    }
    // Set before the lookup, so a missing button is logged only once.
    bound = true;
    button = Object().GetComponent<UIButton>();
    if (button == nullptr) {
        Log::Error("[GamePromotionButton] {} has no button", Object().Name());
        return;
    }
    button->onClick.Connect([] { GamePromotionManager::Show(); });
}

} // namespace Tovan::Hueset
