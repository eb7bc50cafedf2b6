// What the game asks of the device it runs on: permission checks and the image picker. The
// desktop answers from the machine's real state (DesktopNativePlugin); a phone's form talks to its
// plugin. The app puts one into the scene as a service, where NativePlugin finds it.
#pragma once

#include <string>

namespace Tovan::Hueset {

class INativePlugin {
public:
    virtual ~INativePlugin() = default;

    // Whether the camera may be used, asked afresh each time.
    virtual bool HasCameraPermission() = 0;
    // Whether the player's photos may be read, asked afresh each time.
    virtual bool HasReadExternalStoragePermission() = 0;
    // Lets the player choose a photo. Later, in a later frame, exactly one text message goes to the
    // named scene object and method: the path of a readable PNG or JPEG, an empty text when the
    // player cancelled, or a text beginning with "ERROR" when the pick failed. The phone's picker
    // may copy the photo to `androidDeviceImagePath`.
    virtual void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                                 const std::string& androidDeviceImagePath) = 0;
};

} // namespace Tovan::Hueset
