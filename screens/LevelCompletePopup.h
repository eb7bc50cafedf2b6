// The popup that celebrates a finished level: shows the coloured picture and the coins it earned,
// and its continue button leaves the game for the list the picture was chosen from.
#pragma once

#include "screens/LevelPopupNotification.h"
#include "ui/Popup.h"

#include <string>

namespace Tovan {
class GroupAlpha;
class SceneObject;
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class CoinFlight;
class PictureInformation;

class LevelCompletePopup : public Cloneable<LevelCompletePopup, Popup> {
public:
    // Scene settings
    // Shows the coloured picture, undistorted in its square.
    UIImage* completedImage = nullptr;
    // The award line, shown only when coins were paid, and its "+N" text.
    SceneObject* awardAmountContainer = nullptr;
    UIText* awardAmountText = nullptr;
    // The notification strip (the sharing buttons report through it) and its text.
    GroupAlpha* notificationContainer = nullptr;
    UIText* notificationText = nullptr;
    // The coins won, flown from the award line to the coin counter once the popup is up.
    CoinFlight* coinFlight = nullptr;
    // Shown only for a picture that has a replay.
    SceneObject* saveReplayButton = nullptr;
    // The picture the popup shows, from its data; null when the data had none.
    const PictureInformation* picture = nullptr;
    // The strip's fades and wait.
    LevelPopupNotification notification;

    LevelCompletePopup() = default;
    LevelCompletePopup(const LevelCompletePopup& other) = default;

    // inData = a LevelCompletePopupData: the award line shows "+award" only when the award is
    // above 0, and its coins fly to the counter; the picture is shown fitted to its aspect ratio; the
    // notification strip starts hidden. Data of another type, or no data, is logged, hides the award line and
    // leaves the picture as it was; a missing texture leaves the picture as it was.
    void OnShowing(const PopupData& inData) override;

    // The continue button: goes back to the previous screen, tells the rate prompt of one custom
    // event, and hides the popup not cancelled with no output. Ignored once the popup is closing.
    void OnContinueClicked();

    // The sharing buttons, each with the picture `completedImage` shows: to the Twitter and the
    // Instagram app (a notification when the app is not installed), to the general share sheet,
    // and to the device's gallery (answered through OnSaveToPhotosResponse).
    void OnTwitterButtonClicked();
    void OnInstagramButtonClicked();
    void OnShareOtherButtonClicked();
    void OnSaveToDevice();
    // The picture's replay GIF and its print sheet, saved where the picture is saved and answered
    // through OnSaveToPhotosResponse once they are written (they are made on a worker thread).
    void OnSaveReplay();
    void OnPrintSheet();

    // Shows a message in the notification strip for a few seconds.
    void ShowNotification(const std::string& message);
    // The answer to saving the picture to the device: a notification when it was saved,
    // otherwise "permissions_popup" explaining that the "Storage" permission is needed.
    void OnSaveToPhotosResponse(bool success);

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
