// Saying how many coins are missing.
#include "screens/NotEnoughCoinsPopup.h"

#include "game/LevelPopupData.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

#include <fmt/format.h>
#include <string>

namespace Tovan::Hueset {

std::string NotEnoughCoinsPopup::Message(int missing) {
    if (missing <= 0) {
        return kEarnMore;
    }
    return fmt::format("You need {} more {}. Finish pictures to earn them.", missing,
                       missing == 1 ? "coin" : "coins");
}

void NotEnoughCoinsPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    // No data is a caller that does not know the price; data of another type is logged.
    const auto* data = DataAs<NotEnoughCoinsPopupData>(inData, "NotEnoughCoinsPopup");
    if (messageText != nullptr) {
        messageText->SetText(Message(data != nullptr ? data->missing : 0));
    }
}

void NotEnoughCoinsPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    messageText = map.Remap(messageText);
}

} // namespace Tovan::Hueset
