// The picture a level popup shows: the texture from the popup's data, fitted undistorted into
// its square frame. Shared by the popups that show a thumbnail or the finished picture.
#pragma once

#include "platform/render/Texture.h"

#include <string_view>

namespace Tovan {
class UIImage;
}

namespace Tovan::Hueset {

class LevelPopupPicture {
public:
    // Shows `texture` in `image`. Logs, naming the popup and the picture, when there is no texture
    // or no image, and shows nothing.
    static void Show(std::string_view popupName, std::string_view pictureName, UIImage* image,
                     const TexturePtr& texture);
};

} // namespace Tovan::Hueset
