// Showing a started picture and the player's choice of going on with it, starting it over or
// deleting it.
#include "screens/ContinueLevelPopup.h"

#include "game/LevelPopupData.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "screens/LevelPopupPicture.h"

namespace Tovan::Hueset {

// Each button handler passes its LevelPopupAnswer constant to Close, which hides the popup with
// that answer, so this class only reports the choice and changes no progress itself. OnShowing
// unpacks the popup data and leaves the drawing to LevelPopupPicture.
void ContinueLevelPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    const auto* data = DataAs<LevelPicturePopupData>(inData, "ContinueLevelPopup");
    // A null result from DataAs is passed on as a null picture, so LevelPopupPicture::Show is
    // reached in that case too.
    LevelPopupPicture::Show("ContinueLevelPopup", "grey thumbnail", grayscaleImage,
                            data != nullptr ? data->picture : nullptr);
}

void ContinueLevelPopup::OnContinueClicked() {
    Close(LevelPopupAnswer::Continue);
}

void ContinueLevelPopup::OnRestartClicked() {
    Close(LevelPopupAnswer::Restart);
}

void ContinueLevelPopup::OnDeleteClicked() {
    Close(LevelPopupAnswer::Delete);
}

void ContinueLevelPopup::Close(const std::string& action) {
    Hide(false, LevelPopupAnswer{action});
}

void ContinueLevelPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    grayscaleImage = map.Remap(grayscaleImage);
}

} // namespace Tovan::Hueset
