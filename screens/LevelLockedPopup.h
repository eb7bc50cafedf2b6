// The popup for a locked picture: shows its grey thumbnail and the coins it costs. Its buy
// control closes it not cancelled and its close control cancelled, through the base's Hide.
#pragma once

#include "ui/Popup.h"

namespace Tovan {
class GroupAlpha;
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class LevelLockedPopup : public Cloneable<LevelLockedPopup, Popup> {
public:
    // Scene settings
    // Shows the picture's grey thumbnail, undistorted in its square.
    UIImage* grayscaleImage = nullptr;
    // Shows the unlock price in plain decimal digits.
    UIText* unlockAmountText = nullptr;
    // The buy control's group: faded to unaffordableAlpha while the player's coins do not cover
    // the price (a press then says how many are missing).
    GroupAlpha* unlockButtonGroup = nullptr;
    float unaffordableAlpha = 0.45f;

    // inData = a LevelLockedPopupData: shows the thumbnail and the price, fits the image to the
    // texture's aspect ratio and fades the buy control when the coins fall short. Data of another type, or no
    // data, is logged and leaves both elements as they were; a missing texture leaves the image as it was.
    void OnShowing(const PopupData& inData) override;

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
