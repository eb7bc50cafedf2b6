// Showing a started picture and the player's choice of going on with it, starting it over or
// deleting it.
#include "screens/ContinueLevelPopup.h"

#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"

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

void ContinueLevelPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    const TexturePtr* texture = ItemAt<TexturePtr>(inData, 0);
    if (texture == nullptr || *texture == nullptr) {
        Log::Error("[ContinueLevelPopup] Opened without the picture's grey thumbnail");
        return;
    }
    if (grayscaleImage == nullptr) {
        Log::Error("[ContinueLevelPopup] There is no image to show the grey thumbnail in");
        return;
    }
    grayscaleImage->SetTexture(*texture);
    TextureUtilities::ScaleForTexture(**texture, grayscaleImage->Rect());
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
