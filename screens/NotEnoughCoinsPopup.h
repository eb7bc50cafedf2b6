// The notice that the player's coins do not cover what they tried to buy, saying how many more
// they need and how to earn them.
#pragma once

#include "ui/Popup.h"

namespace Tovan {
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class NotEnoughCoinsPopup : public Cloneable<NotEnoughCoinsPopup, Popup> {
public:
    // What the message says without a count: opened with no data.
    static constexpr const char* kEarnMore =
        "Finish more pictures to earn coins, then come back to spend them.";

    // Scene settings
    // Shows the message.
    UIText* messageText = nullptr;

    // The message for `missing` coins: "You need 7 more coins." with how to earn them; one coin is
    // "1 more coin". Without a count (0 or less) the message is kEarnMore.
    static std::string Message(int missing);

    // inData = a NotEnoughCoinsPopupData, or none: shows Message of its count.
    void OnShowing(const PopupData& inData) override;

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
