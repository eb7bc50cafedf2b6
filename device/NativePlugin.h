// The game's side of the device bridge: static calls that reach the current scene's device
// service (INativePlugin). Main thread only.
#pragma once

#include <string>

namespace Tovan::Hueset {

class NativePlugin {
public:
    NativePlugin() = delete;

    // False (logged) without a device service.
    static bool HasCameraPermission();
    static bool HasReadExternalStoragePermission();
    // See INativePlugin::ShowImagePicker. Without a device service nothing is opened and no answer
    // comes (logged); the gallery is then refused by HasReadExternalStoragePermission first.
    static void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                                const std::string& androidDeviceImagePath);
    // Nothing: permissions are only checked, and the permissions popup sends the player to the
    // device's settings.
    static void RequestCameraPermission(const std::string& callbackObjectName,
                                        const std::string& callbackMethodName);
};

} // namespace Tovan::Hueset
