// The image picker as the device bridge reaches it. On a phone the picker is the plugin's own; on a
// desktop it is the game's popup, which the screens provide, so the bridge holds it through this
// interface and knows nothing of screens.
#pragma once

#include <string>

namespace Tovan::Hueset {

class IImagePicker {
public:
    virtual ~IImagePicker() = default;

    // Opens the picker. Later, in a later frame, exactly one message goes to `callbackObjectName`
    // and `callbackMethodName`: the picked file's path, an empty text when the player cancelled,
    // or "ERROR " and the reason.
    virtual void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                                 const std::string& androidDeviceImagePath) = 0;
};

} // namespace Tovan::Hueset
