// The coin count: the text element on the same object shows the game controller's coins, kept up
// to date every frame. Coins a completion pays are counted up to, after a pause that lets the
// completion popup show what was won first.
#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>

namespace Tovan {
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class CurrencyAmountText : public Cloneable<CurrencyAmountText> {
public:
    // Seconds between a completion's award and the start of the count, and the count's length.
    // With a duration of 0 the award shows at once, as every other change does.
    float awardCountDelay = 0;
    float awardCountDuration = 0;

    CurrencyAmountText() = default;
    // A copy finds the text of its own object when it is enabled, and its controller when updated.
    CurrencyAmountText(const CurrencyAmountText& other)
        : Cloneable(other), awardCountDelay(other.awardCountDelay),
          awardCountDuration(other.awardCountDuration) {}

protected:
    // Takes the text element on its own object, the first time; an object without one logs an
    // error and shows nothing.
    void OnEnable() override;
    // Shows the decimal coin count, or the count towards it after an award; nothing while there
    // is no game controller.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnAwardPaid();
    void Show(int32_t coins);

    UIText* text = nullptr;
    bool lookedUp = false;
    // What the text shows now, so an unchanged count lays nothing out again.
    std::optional<int32_t> shown;
    // The controller whose awards are counted; found on the first update after it exists.
    bool listening = false;
    int awardConnection = -1;
    // The count after an award: from the coins before it, over the seconds since it was paid.
    bool counting = false;
    int32_t countFrom = 0;
    float countElapsed = 0;
};

} // namespace Tovan::Hueset
