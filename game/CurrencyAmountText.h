// The coin count: the text element on the same object shows the game controller's coins, kept up
// to date every frame.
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
    CurrencyAmountText() = default;
    // A copy finds the text of its own object when it is enabled.
    CurrencyAmountText(const CurrencyAmountText& other) : Cloneable(other) {}

protected:
    // Takes the text element on its own object, the first time; an object without one logs an
    // error and shows nothing.
    void OnEnable() override;
    // Shows the decimal coin count; nothing while there is no game controller.
    void OnUpdate() override;

private:
    UIText* text = nullptr;
    bool lookedUp = false;
    // What the text shows now, so an unchanged count lays nothing out again.
    std::optional<int32_t> shown;
};

} // namespace Tovan::Hueset
