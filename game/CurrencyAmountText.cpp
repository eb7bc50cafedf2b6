// The coin count text, refreshed from the game controller each frame and counting up awards.
#include "game/CurrencyAmountText.h"

#include "game/GameController.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

#include <cmath>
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
    GameController& game = *GameController::Instance();
    if (!listening) {
        listening = true;
        awardConnection = game.OnAwardPaid.Connect([this](int) { OnAwardPaid(); });
    }
    int32_t coins = game.CurrencyAmount();
    if (counting) {
        countElapsed += GetScene().DeltaTime();
        float t = (countElapsed - awardCountDelay) / awardCountDuration;
        if (t < 1) {
            float from = static_cast<float>(countFrom);
            Show(static_cast<int32_t>(
                std::floor(from + (static_cast<float>(coins) - from) * std::max(t, 0.0f))));
            return;
        }
        counting = false;
    }
    Show(coins);
}

void CurrencyAmountText::OnDestroy() {
    if (listening && GameController::Exists()) {
        GameController::Instance()->OnAwardPaid.Disconnect(awardConnection);
    }
}

void CurrencyAmountText::OnAwardPaid() {
    if (awardCountDuration <= 0 || !shown) {
        return;
    }
    // From what was on show: a count still running goes on from where it had got to.
    counting = true;
    countFrom = *shown;
    countElapsed = 0;
}

void CurrencyAmountText::Show(int32_t coins) {
    if (shown == coins) {
        return;
    }
    shown = coins;
    text->SetText(std::to_string(coins));
}

} // namespace Tovan::Hueset
