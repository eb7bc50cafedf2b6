// Showing a finished picture again, and the player's choice between colouring it anew and
// deleting it.
#include "screens/CompletedLevelPopup.h"

#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/PopupManager.h"

#include <any>
#include <vector>

namespace Tovan::Hueset {

namespace {

// The item of type T at `index` of the data, or null when there is none of that type there.
template <typename T> const T* ItemAt(const PopupData& inData, size_t index) {
    if (!inData || index >= inData->size()) {
        return nullptr;
    }
    return std::any_cast<T>(&(*inData)[index]);
}

} // namespace

void CompletedLevelPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    notification.Clear(*this, notificationContainer);
    const TexturePtr* texture = ItemAt<TexturePtr>(inData, 0);
    if (texture == nullptr || *texture == nullptr) {
        Log::Error("[CompletedLevelPopup] Opened without the finished picture's texture");
        return;
    }
    if (completedImage == nullptr) {
        Log::Error("[CompletedLevelPopup] There is no image to show the finished picture in");
        return;
    }
    completedImage->SetTexture(*texture);
    TextureUtilities::ScaleForTexture(**texture, completedImage->Rect());
}

void CompletedLevelPopup::OnPlayAgain() {
    Close("restart");
}

void CompletedLevelPopup::OnDeleteClicked() {
    Close("delete");
}

void CompletedLevelPopup::Close(const std::string& action) {
    Hide(false, std::vector<std::any>{action});
}

void CompletedLevelPopup::ShowNotification(const std::string& message) {
    notification.ShowNotification(*this, notificationContainer, notificationText, message);
}

void CompletedLevelPopup::OnSaveToPhotosResponse(bool success) {
    if (success) {
        ShowNotification(LevelPopupNotification::SavedToDeviceMessage);
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("permissions_popup", std::vector<std::any>{std::string("Storage")});
    }
}

void CompletedLevelPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    completedImage = map.Remap(completedImage);
    notificationContainer = map.Remap(notificationContainer);
    notificationText = map.Remap(notificationText);
}

} // namespace Tovan::Hueset
