// The popup for a locked picture: shows its grey thumbnail and the coins it costs. Its buy
// control closes it not cancelled and its close control cancelled, through the base's Hide.
#pragma once

#include "ui/Popup.h"

namespace Tovan {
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

    // inData = a LevelLockedPopupData: shows the thumbnail and the price and fits the image to the
    // texture's aspect ratio. Data of another type, or no data, is logged and leaves both elements
    // as they were; a missing texture leaves the image as it was.
    void OnShowing(const PopupData& inData) override;

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
