// Showing a finished picture again, and the player's choice between colouring it anew and
// deleting it.
#include "screens/CompletedLevelPopup.h"

#include "game/LevelPopupData.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/LevelPopupFiles.h"
#include "screens/LevelPopupPicture.h"
#include "screens/LevelPopupSharing.h"

namespace Tovan::Hueset {

// Shows a finished picture and turns each button into either an answer that closes the popup or a
// request to the sharing and file helpers. OnShowing prepares the state the buttons rely on: the
// image the sharing buttons take their picture from, and the picture record used for the replay
// and print sheet. Outcomes come back through callbacks to ShowNotification or
// OnSaveToPhotosResponse, which both use the same notification strip.
void CompletedLevelPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    notification.Clear(*this, notificationContainer);
    const auto* data = DataAs<LevelPicturePopupData>(inData, "CompletedLevelPopup");
    LevelPopupPicture::Show("CompletedLevelPopup", "finished picture", completedImage,
                            data != nullptr ? data->picture : nullptr);
    // Assigned at every showing, also to null, so the buttons can't act on the picture of an
    // earlier showing.
    picture = data != nullptr ? data->info : nullptr;
    if (saveReplayButton != nullptr) {
        saveReplayButton->SetActive(LevelPopupFiles::HasReplay(picture));
    }
}

void CompletedLevelPopup::OnPlayAgain() {
    Close(LevelPopupAnswer::Restart);
}

void CompletedLevelPopup::OnDeleteClicked() {
    Close(LevelPopupAnswer::Delete);
}

// The false marks the popup as not cancelled, so whoever opened it can tell a real choice from a
// dismissal and read the action from the answer.
void CompletedLevelPopup::Close(const std::string& action) {
    Hide(false, LevelPopupAnswer{action});
}

void CompletedLevelPopup::OnTwitterButtonClicked() {
    // What is shared is taken from the image on display, not from the picture record.
    LevelPopupSharing::ShareToTwitter(LevelPopupSharing::SharedPicture(completedImage),
                                      [this](const std::string& message) { ShowNotification(message); });
}

void CompletedLevelPopup::OnInstagramButtonClicked() {
    LevelPopupSharing::ShareToInstagram(LevelPopupSharing::SharedPicture(completedImage),
                                        [this](const std::string& message) { ShowNotification(message); });
}

void CompletedLevelPopup::OnShareOtherButtonClicked() {
    LevelPopupSharing::ShareToOther(LevelPopupSharing::SharedPicture(completedImage));
}

void CompletedLevelPopup::OnSaveToDevice() {
    LevelPopupSharing::SaveToDevice(LevelPopupSharing::SharedPicture(completedImage),
                                    [this](bool success) { OnSaveToPhotosResponse(success); });
}

void CompletedLevelPopup::OnSaveReplay() {
    // The answer arrives only after the worker has written the file, and the callback captures
    // this popup, so the popup must still exist by then.
    LevelPopupFiles::SaveReplay(picture, [this](bool success) { OnSaveToPhotosResponse(success); });
}

void CompletedLevelPopup::OnPrintSheet() {
    // Asked before any work starts, so the player gets a message at once and no save is begun.
    if (!LevelPopupFiles::CanPrintSheets()) {
        ShowNotification(LevelPopupFiles::PrintSheetUnavailableMessage);
        return;
    }
    LevelPopupFiles::SavePrintSheet(picture, [this](bool success) { OnSaveToPhotosResponse(success); });
}

void CompletedLevelPopup::ShowNotification(const std::string& message) {
    notification.ShowNotification(*this, notificationContainer, notificationText, message);
}

void CompletedLevelPopup::OnSaveToPhotosResponse(bool success) {
    notification.OnSaveToPhotosResponse(*this, notificationContainer, notificationText, success);
}

void CompletedLevelPopup::RemapReferences(const CloneMap& map) {
    // The picture record is not remapped: it comes from the popup's data, not from the cloned
    // scene objects.
    Popup::RemapReferences(map);
    completedImage = map.Remap(completedImage);
    saveReplayButton = map.Remap(saveReplayButton);
    notificationContainer = map.Remap(notificationContainer);
    notificationText = map.Remap(notificationText);
}

} // namespace Tovan::Hueset
