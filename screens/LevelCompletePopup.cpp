// Celebrating a finished level, and the way back from it to the picture lists.
#include "screens/LevelCompletePopup.h"

#include "game/LevelPopupData.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "promo/RatePrompt.h"
#include "screens/CoinFlight.h"
#include "screens/LevelPopupFiles.h"
#include "screens/LevelPopupPicture.h"
#include "screens/LevelPopupSharing.h"
#include "ui/ScreenManager.h"

#include <fmt/format.h>

namespace Tovan::Hueset {

namespace {

// The rate prompt when the scene has one, without the singleton's warning when it has none: a
// build may leave the prompt out.
RatePrompt* FindRatePrompt(const Scene& scene) {
    // Exists alone can miss a prompt that is in the scene but not yet known as the singleton, so
    // the scene is searched as well before Instance is called.
    if (RatePrompt::Exists() || scene.FindObjectOfType<RatePrompt>() != nullptr) {
        return RatePrompt::Instance();
    }
    return nullptr;
}

} // namespace

// Missing data does not end the method early: each later step handles null itself, so the award
// line, the coin flight, the picture pointer and the replay button do not carry over from an
// earlier opening.
void LevelCompletePopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    notification.Clear(*this, notificationContainer);
    const auto* data = DataAs<LevelCompletePopupData>(inData, "LevelCompletePopup");
    if (data == nullptr) {
        Log::Error("[LevelCompletePopup] Opened without the award amount");
    }
    if (awardAmountContainer != nullptr) {
        // An award of 0 hides the whole line, although the text below is still set to "+0". An
        // award of 25 shows "+25".
        awardAmountContainer->SetActive(data != nullptr && data->award > 0);
    }
    if (data != nullptr && awardAmountText != nullptr) {
        awardAmountText->SetText(fmt::format("+{}", data->award));
    }
    if (coinFlight != nullptr) {
        if (data != nullptr && data->award > 0) {
            coinFlight->Fly();
        } else {
            // An opening without coins stops the flight explicitly, so it does not depend on how
            // the previous opening left it.
            coinFlight->Stop();
        }
    }
    LevelPopupPicture::Show("LevelCompletePopup", "coloured picture", completedImage,
                            data != nullptr ? data->coloredPicture : nullptr);
    // Only the pointer is kept, so the picture must live as long as the popup can be asked to save
    // its replay or print sheet. Null is stored as well, which hides the replay button.
    picture = data != nullptr ? data->info : nullptr;
    if (saveReplayButton != nullptr) {
        saveReplayButton->SetActive(LevelPopupFiles::HasReplay(picture));
    }
}

void LevelCompletePopup::OnContinueClicked() {
    // A second press while the popup fades out would go back a second time.
    if (CurrentState() == State::Hidding || CurrentState() == State::Hidden) {
        return;
    }
    // Going back, telling the prompt and hiding are independent: without a screen manager or a
    // prompt, the popup still hides.
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Back();
    }
    if (RatePrompt* prompt = FindRatePrompt(GetScene())) {
        prompt->ReportCustomEvent();
    }
    Hide(false);
}

void LevelCompletePopup::OnTwitterButtonClicked() {
    // What is shared is read from completedImage at the moment of the press, not from the picture
    // pointer. Messages come back through the callback into this popup's own strip.
    LevelPopupSharing::ShareToTwitter(LevelPopupSharing::SharedPicture(completedImage),
                                      [this](const std::string& message) { ShowNotification(message); });
}

void LevelCompletePopup::OnInstagramButtonClicked() {
    LevelPopupSharing::ShareToInstagram(LevelPopupSharing::SharedPicture(completedImage),
                                        [this](const std::string& message) { ShowNotification(message); });
}

void LevelCompletePopup::OnShareOtherButtonClicked() {
    // Takes no callback, so this popup shows nothing about how the general share ended.
    LevelPopupSharing::ShareToOther(LevelPopupSharing::SharedPicture(completedImage));
}

void LevelCompletePopup::OnSaveToDevice() {
    LevelPopupSharing::SaveToDevice(LevelPopupSharing::SharedPicture(completedImage),
                                    [this](bool success) { OnSaveToPhotosResponse(success); });
}

void LevelCompletePopup::OnSaveReplay() {
    // Works from the picture's data rather than the shown image, because a replay needs the order
    // in which it was coloured.
    LevelPopupFiles::SaveReplay(picture, [this](bool success) { OnSaveToPhotosResponse(success); });
}

void LevelCompletePopup::OnPrintSheet() {
    // Checked before any work starts, so the player reads why there is no sheet. A plain false
    // answer would go to OnSaveToPhotosResponse, which treats failure as a missing permission.
    if (!LevelPopupFiles::CanPrintSheets()) {
        ShowNotification(LevelPopupFiles::PrintSheetUnavailableMessage);
        return;
    }
    LevelPopupFiles::SavePrintSheet(picture, [this](bool success) { OnSaveToPhotosResponse(success); });
}

void LevelCompletePopup::ShowNotification(const std::string& message) {
    // The popup hands over its own strip and text on each call, so a clone reports in its remapped
    // strip and not in the template's.
    notification.ShowNotification(*this, notificationContainer, notificationText, message);
}

void LevelCompletePopup::OnSaveToPhotosResponse(bool success) {
    notification.OnSaveToPhotosResponse(*this, notificationContainer, notificationText, success);
}

void LevelCompletePopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    // A copied popup still points at the objects of the one it was copied from until these lines
    // run, so a new scene link needs its own line here. The picture pointer is left out because it
    // is no scene object and OnShowing sets it anew.
    completedImage = map.Remap(completedImage);
    saveReplayButton = map.Remap(saveReplayButton);
    awardAmountContainer = map.Remap(awardAmountContainer);
    awardAmountText = map.Remap(awardAmountText);
    notificationContainer = map.Remap(notificationContainer);
    notificationText = map.Remap(notificationText);
    coinFlight = map.Remap(coinFlight);
}

} // namespace Tovan::Hueset
