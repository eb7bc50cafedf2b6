/*
 * Shows one picture of a recycled list: its thumbnail, lock, price and progress icons. Setup does
 * the whole binding anew each time, so Initialize and Removed have nothing to do, and
 * RemapReferences points a cloned row at its own parts.
 */
#include "app/PictureListRow.h"

#include "create/TextureUtilities.h"
#include "game/TextureControllerComponent.h"
#include "picture/PictureInformation.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan::Hueset {

void PictureListRow::Initialize(PictureInformation* const& /*dataObject*/, const std::any& /*globalData*/) {}

void PictureListRow::Removed() {}

void PictureListRow::Setup(int /*index*/, PictureInformation* const& dataObject,
                           const std::any& /*globalData*/) {
    // The null test comes first, and later uses of dataObject depend on `loaded`. A null or
    // unreadable picture hides the icons and the image; the price keeps its old text.
    bool loaded = dataObject != nullptr && dataObject->LoadPictureFile();
    bool completed = loaded && dataObject->Completed();
    if (lockedIndicator != nullptr) {
        lockedIndicator->SetActive(loaded && dataObject->IsLocked());
    }
    if (unlockAmountText != nullptr && loaded) {
        unlockAmountText->SetText(std::to_string(dataObject->UnlockAmount()));
    }
    if (completedIcon != nullptr) {
        completedIcon->SetActive(completed);
    }
    if (continueIcon != nullptr) {
        continueIcon->SetActive(loaded && !completed && dataObject->HasProgress());
    }
    if (textureImage == nullptr) {
        return;
    }
    TexturePtr thumbnail;
    if (loaded && TextureControllerComponent::Exists()) {
        TextureController& textures = TextureControllerComponent::Instance()->Controller();
        thumbnail =
            completed ? textures.LoadCompletedTexture(*dataObject) : textures.LoadGrayscale(*dataObject);
    }
    // Set even when null, so a reused row drops the previous picture; the image is then disabled.
    textureImage->SetTexture(thumbnail);
    textureImage->SetEnabled(thumbnail != nullptr);
    if (thumbnail != nullptr) {
        TextureUtilities::ScaleForTexture(*thumbnail, textureImage->Rect());
    }
}

void PictureListRow::RemapReferences(const CloneMap& map) {
    // The base class remaps its own references first; a pointer field added to this class needs a
    // line here too.
    RecyclableListItem<PictureInformation*>::RemapReferences(map);
    textureImage = map.Remap(textureImage);
    lockedIndicator = map.Remap(lockedIndicator);
    unlockAmountText = map.Remap(unlockAmountText);
    continueIcon = map.Remap(continueIcon);
    completedIcon = map.Remap(completedIcon);
}

} // namespace Tovan::Hueset
