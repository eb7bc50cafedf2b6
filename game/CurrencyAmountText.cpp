// The coin count text, refreshed from the game controller each frame.
#include "game/CurrencyAmountText.h"

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan::Hueset {

void CurrencyAmountText::OnEnable() {
    if (lookedUp) {
        return;
    }
    lookedUp = true;
    text = Object().GetComponent<UIText>();
    if (text == nullptr) {
        Log::Error("[CurrencyAmountText] {} has no text element to show the coins in", Name());
    }
}

void CurrencyAmountText::OnUpdate() {
    // Exists() rather than Instance(): a scene without a controller must not log every frame.
    if (text == nullptr || !GameController::Exists()) {
        return;
    }
    int32_t coins = GameController::Instance()->CurrencyAmount();
    if (shown == coins) {
        return;
    }
    shown = coins;
    text->SetText(std::to_string(coins));
}

} // namespace Tovan::Hueset
