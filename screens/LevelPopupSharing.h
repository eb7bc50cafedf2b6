// What the share and save buttons of the level popups do, the same in every popup that shows a
// finished picture: hand the picture to the sharing controller and turn its answers into the
// popup's notifications.
#pragma once

#include "platform/render/Texture.h"

#include <functional>
#include <string>

namespace Tovan {
class UIImage;
} // namespace Tovan

namespace Tovan::Hueset {

class LevelPopupSharing {
public:
    // The notifications of a sharing target that is not on the device.
    static constexpr const char* TwitterNotInstalledMessage = "Twitter is not installed";
    static constexpr const char* InstagramNotInstalledMessage = "Instagram is not installed";

    // Shows a message in the popup's notification strip.
    using Notify = std::function<void(const std::string& message)>;

    // The texture a popup's picture element shows, to share; null without the element.
    static TexturePtr SharedPicture(const UIImage* image);

    // Each shares `picture`, the texture the popup shows. Without a sharing controller in the
    // scene nothing is shared (logged) and the named-app shares report their app as missing.
    static void ShareToTwitter(const TexturePtr& picture, const Notify& notify);
    static void ShareToInstagram(const TexturePtr& picture, const Notify& notify);
    static void ShareToOther(const TexturePtr& picture);
    // Saves `picture` to the device and calls `onResponse` with whether it was saved (false
    // without a sharing controller).
    static void SaveToDevice(const TexturePtr& picture, const std::function<void(bool)>& onResponse);
};

} // namespace Tovan::Hueset
