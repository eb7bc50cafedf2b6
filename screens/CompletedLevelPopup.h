// The popup for a picture the player has finished before: shows the finished picture and closes
// with "restart" (colour it again) or "delete" (forget its progress and completion).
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

class PictureInformation;

class CompletedLevelPopup : public Cloneable<CompletedLevelPopup, Popup> {
public:
    // Scene settings
    // Shows the finished picture, undistorted in its square.
    UIImage* completedImage = nullptr;
    // The notification strip (the sharing buttons report through it) and its text.
    GroupAlpha* notificationContainer = nullptr;
    UIText* notificationText = nullptr;
    // Shown only for a picture that has a replay.
    SceneObject* saveReplayButton = nullptr;
    // The picture the popup shows, from its data; null when the data had none.
    const PictureInformation* picture = nullptr;
    // The strip's fades and wait.
    LevelPopupNotification notification;

    CompletedLevelPopup() = default;
    CompletedLevelPopup(const CompletedLevelPopup& other) = default;

    // inData = a LevelPicturePopupData with the finished picture: shows it and fits the image to
    // its aspect ratio, and starts with the notification strip hidden. Data of another type or
    // without a texture is logged and leaves the image as it was.
    void OnShowing(const PopupData& inData) override;

    // The play-again button: closes with "restart".
    void OnPlayAgain();
    // The delete button: closes with "delete".
    void OnDeleteClicked();
    // Hides the popup, not cancelled, answering a LevelPopupAnswer with `action`.
    void Close(const std::string& action);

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
