// The picture a level popup shows: the texture from the popup's data, fitted undistorted into
// its square frame. Shared by the popups that show a thumbnail or the finished picture.
#pragma once

#include "ui/Popup.h"

#include <string_view>

namespace Tovan {
class UIImage;
}

namespace Tovan::Hueset {

class LevelPopupPicture {
public:
    // Shows the texture at data[0] in `image`. Logs, naming the popup and the picture, when the
    // data holds no texture or there is no image, and shows nothing.
    static void Show(std::string_view popupName, std::string_view pictureName, UIImage* image,
                     const PopupData& inData);
};

} // namespace Tovan::Hueset
