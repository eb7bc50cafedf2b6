// The level popups' sharing buttons, on the sharing controller.
#include "screens/LevelPopupSharing.h"

#include "device/SharingController.h"
#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"

namespace Tovan::Hueset {

namespace {

// The sharing actions all find the scene's controller through this one lookup, which logs the
// operation's name when there is none, so a caller only has to handle null. What the controller
// answers then becomes either a "not installed" message for the popup or a yes or no for the save
// callback.
SharingController* Sharing(const char* operation) {
    if (SharingController* found = SharingController::Instance()) {
        return found;
    }
    Log::Error("[LevelPopupSharing] {}: the scene has no sharing controller", operation);
    return nullptr;
}

} // namespace

TexturePtr LevelPopupSharing::SharedPicture(const UIImage* image) {
    return image != nullptr ? image->GetTexture() : nullptr;
}

void LevelPopupSharing::ShareToTwitter(const TexturePtr& picture, const Notify& notify) {
    SharingController* sharing = Sharing("ShareToTwitter");
    // The order matters: the null test guards the call, and `notify` is tested last so that the
    // share is attempted even when nobody listens for its failure.
    if ((sharing == nullptr || !sharing->ShareToTwitter(picture)) && notify) {
        notify(TwitterNotInstalledMessage);
    }
}

void LevelPopupSharing::ShareToInstagram(const TexturePtr& picture, const Notify& notify) {
    SharingController* sharing = Sharing("ShareToInstagram");
    if ((sharing == nullptr || !sharing->ShareToInstagram(picture)) && notify) {
        notify(InstagramNotInstalledMessage);
    }
}

void LevelPopupSharing::ShareToOther(const TexturePtr& picture) {
    if (SharingController* sharing = Sharing("ShareToOther")) {
        sharing->ShareToOther(picture);
    }
}

void LevelPopupSharing::SaveToDevice(const TexturePtr& picture, const std::function<void(bool)>& onResponse) {
    if (SharingController* sharing = Sharing("SaveToDevice")) {
        // From here the controller has the callback, so this function answers only when there is
        // no controller.
        sharing->SaveImageToPhotos(picture, onResponse);
    } else if (onResponse) {
        onResponse(false);
    }
}

} // namespace Tovan::Hueset
