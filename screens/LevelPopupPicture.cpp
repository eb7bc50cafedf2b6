// Showing a level popup's picture undistorted in its square frame.
#include "screens/LevelPopupPicture.h"

#include "create/TextureUtilities.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIImage.h"

namespace Tovan::Hueset {

// Sets the texture on the image element, then has the element's rect scaled for that texture's
// shape.
void LevelPopupPicture::Show(std::string_view popupName, std::string_view pictureName, UIImage* image,
                             const TexturePtr& texture) {
    // Both checks come before anything is touched, so a failed call leaves the element with
    // whatever it showed before.
    if (texture == nullptr) {
        Log::Error("[{}] Opened without the {}", popupName, pictureName);
        return;
    }
    if (image == nullptr) {
        Log::Error("[{}] There is no image to show the {} in", popupName, pictureName);
        return;
    }
    image->SetTexture(texture);
    TextureUtilities::ScaleForTexture(*texture, image->Rect());
}

} // namespace Tovan::Hueset
