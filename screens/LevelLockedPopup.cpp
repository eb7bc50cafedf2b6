// Showing a locked picture with its price.
#include "screens/LevelLockedPopup.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/LevelPopupPicture.h"

#include <any>
#include <string>

namespace Tovan::Hueset {

void LevelLockedPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    if (const int* unlockAmount = Popup::DataItem<int>(inData, 1); unlockAmount == nullptr) {
        Log::Error("[LevelLockedPopup] Opened without the unlock amount");
    } else if (unlockAmountText != nullptr) {
        unlockAmountText->SetText(std::to_string(*unlockAmount));
    }
    LevelPopupPicture::Show("LevelLockedPopup", "grey thumbnail", grayscaleImage, inData);
}

void LevelLockedPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    grayscaleImage = map.Remap(grayscaleImage);
    unlockAmountText = map.Remap(unlockAmountText);
}

} // namespace Tovan::Hueset
