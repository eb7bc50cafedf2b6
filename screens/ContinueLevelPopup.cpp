// Showing a started picture and the player's choice of going on with it, starting it over or
// deleting it.
#include "screens/ContinueLevelPopup.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "screens/LevelPopupPicture.h"

#include <any>
#include <vector>

namespace Tovan::Hueset {

void ContinueLevelPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    LevelPopupPicture::Show("ContinueLevelPopup", "grey thumbnail", grayscaleImage, inData);
}

void ContinueLevelPopup::OnContinueClicked() {
    Close("continue");
}

void ContinueLevelPopup::OnRestartClicked() {
    Close("restart");
}

void ContinueLevelPopup::OnDeleteClicked() {
    Close("delete");
}

void ContinueLevelPopup::Close(const std::string& action) {
    Hide(false, std::vector<std::any>{action});
}

void ContinueLevelPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    grayscaleImage = map.Remap(grayscaleImage);
}

} // namespace Tovan::Hueset
