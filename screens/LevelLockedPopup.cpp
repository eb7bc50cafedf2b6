// Showing a locked picture with its price.
#include "screens/LevelLockedPopup.h"

#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <any>
#include <string>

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

void LevelLockedPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    if (const int* unlockAmount = ItemAt<int>(inData, 1); unlockAmount == nullptr) {
        Log::Error("[LevelLockedPopup] Opened without the unlock amount");
    } else if (unlockAmountText != nullptr) {
        unlockAmountText->SetText(std::to_string(*unlockAmount));
    }
    const TexturePtr* texture = ItemAt<TexturePtr>(inData, 0);
    if (texture == nullptr || *texture == nullptr) {
        Log::Error("[LevelLockedPopup] Opened without the picture's grey thumbnail");
        return;
    }
    if (grayscaleImage == nullptr) {
        Log::Error("[LevelLockedPopup] There is no image to show the grey thumbnail in");
        return;
    }
    grayscaleImage->SetTexture(*texture);
    TextureUtilities::ScaleForTexture(**texture, grayscaleImage->Rect());
}

void LevelLockedPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    grayscaleImage = map.Remap(grayscaleImage);
    unlockAmountText = map.Remap(unlockAmountText);
}

} // namespace Tovan::Hueset
