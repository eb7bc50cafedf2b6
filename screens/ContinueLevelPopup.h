// The popup for a picture with progress: shows its grey thumbnail and closes with "continue",
// "restart" or "delete".
#pragma once

#include "ui/Popup.h"

#include <string>

namespace Tovan {
class UIImage;
} // namespace Tovan

namespace Tovan::Hueset {

class ContinueLevelPopup : public Cloneable<ContinueLevelPopup, Popup> {
public:
    // Scene settings
    // Shows the picture's grey thumbnail, undistorted in its square.
    UIImage* grayscaleImage = nullptr;

    // inData = a LevelPicturePopupData with the grey thumbnail: shows it and fits the image to its
    // aspect ratio. Data of another type or without a texture is logged and leaves the image as
    // it was.
    void OnShowing(const PopupData& inData) override;

    // The continue button: closes with "continue".
    void OnContinueClicked();
    // The restart button: closes with "restart".
    void OnRestartClicked();
    // The delete button: closes with "delete".
    void OnDeleteClicked();
    // Hides the popup, not cancelled, answering a LevelPopupAnswer with `action`.
    void Close(const std::string& action);

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
