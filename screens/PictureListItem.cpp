// Filling a picture row from its record: marks first, then the thumbnail from the texture cache.
#include "screens/PictureListItem.h"

#include "create/TextureUtilities.h"
#include "game/TextureControllerComponent.h"
#include "picture/PictureInformation.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace Tovan::Hueset {

namespace {

void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

} // namespace

void PictureListItem::Initialize(const PictureInformation* const&, const std::any&) {}

void PictureListItem::Removed() {}

void PictureListItem::Setup(int, const PictureInformation* const& pictureInfo, const std::any&) {
    if (pictureInfo == nullptr) {
        Log::Error("[PictureListItem] Setup without a picture");
        ShowMarks(false, false, false);
        return;
    }
    if (!pictureInfo->IsFileLoaded() && !pictureInfo->LoadPictureFile()) {
        // The reader has said why; a row that cannot be coloured shows nothing that invites a tap.
        Log::Error("[PictureListItem] The picture {} cannot be read and is shown empty", pictureInfo->Id());
        ShowMarks(false, false, false);
        if (textureImage != nullptr) {
            textureImage->SetTexture(nullptr);
            textureImage->SetEnabled(false);
        }
        return;
    }
    bool completed = pictureInfo->Completed();
    // A finished picture opens without payment even when its file locks it (a file that became
    // locked after the player finished it), so it shows no price.
    ShowMarks(!completed && pictureInfo->IsLocked(), !completed && pictureInfo->HasProgress(), completed);
    if (unlockAmountText != nullptr) {
        unlockAmountText->SetText(std::to_string(pictureInfo->UnlockAmount()));
    }
    ShowThumbnail(*pictureInfo);
}

void PictureListItem::ShowMarks(bool locked, bool started, bool completed) {
    SetShown(lockedIndicator, locked);
    SetShown(continueIcon, started);
    SetShown(completedIcon, completed);
}

void PictureListItem::ShowThumbnail(const PictureInformation& pictureInfo) {
    if (textureImage == nullptr) {
        return;
    }
    TextureControllerComponent* textures = TextureControllerComponent::Instance();
    if (textures == nullptr) {
        Log::Error("[PictureListItem] There is no texture controller; {} is shown without its thumbnail",
                   pictureInfo.Id());
        textureImage->SetTexture(nullptr);
        textureImage->SetEnabled(false);
        return;
    }
    TextureController& controller = textures->Controller();
    TexturePtr texture = pictureInfo.Completed() ? controller.LoadCompletedTexture(pictureInfo)
                                                 : controller.LoadGrayscale(pictureInfo);
    // Without a texture the image would draw a plain white square over the card.
    textureImage->SetEnabled(texture != nullptr);
    if (texture == nullptr) {
        textureImage->SetTexture(nullptr);
        return;
    }
    if (textureImage->GetTexture() != texture) {
        textureImage->SetTexture(texture);
    }
    TextureUtilities::ScaleForTexture(*texture, textureImage->Rect());
}

void PictureListItem::RemapReferences(const CloneMap& map) {
    RecyclableListItem::RemapReferences(map);
    textureImage = map.Remap(textureImage);
    lockedIndicator = map.Remap(lockedIndicator);
    unlockAmountText = map.Remap(unlockAmountText);
    continueIcon = map.Remap(continueIcon);
    completedIcon = map.Remap(completedIcon);
}

} // namespace Tovan::Hueset
