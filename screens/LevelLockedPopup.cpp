// Showing a locked picture with its price.
#include "screens/LevelLockedPopup.h"

#include "game/GameController.h"
#include "game/LevelPopupData.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/LevelPopupPicture.h"

#include <string>

namespace Tovan::Hueset {

void LevelLockedPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    const auto* data = DataAs<LevelLockedPopupData>(inData, "LevelLockedPopup");
    if (data == nullptr) {
        Log::Error("[LevelLockedPopup] Opened without the unlock amount");
    } else {
        if (unlockAmountText != nullptr) {
            // The price is written even when the buy control has no group, since the two links are
            // checked separately.
            unlockAmountText->SetText(std::to_string(data->unlockAmount));
        }
        if (unlockButtonGroup != nullptr) {
            // Having exactly the price is enough: 100 coins cover a price of 100, while 99 fade
            // the control. Without a game controller there is no balance to compare, so the
            // control stays at full strength.
            bool covered = !GameController::Exists() ||
                           GameController::Instance()->CurrencyAmount() >= data->unlockAmount;
            // Both outcomes set the alpha, so a control faded at one opening returns to 1 at the
            // next if the coins now suffice.
            unlockButtonGroup->SetAlpha(covered ? 1 : unaffordableAlpha);
        }
    }
    LevelPopupPicture::Show("LevelLockedPopup", "grey thumbnail", grayscaleImage,
                            data != nullptr ? data->thumbnail : nullptr);
}

void LevelLockedPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    grayscaleImage = map.Remap(grayscaleImage);
    unlockAmountText = map.Remap(unlockAmountText);
    unlockButtonGroup = map.Remap(unlockButtonGroup);
}

} // namespace Tovan::Hueset
