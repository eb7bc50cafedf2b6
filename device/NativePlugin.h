// The game's side of the device bridge: static calls that reach the current scene's device
// service (INativePlugin), the one way the game talks to the device. Main thread only.
#pragma once

#include <string>

namespace Tovan::Hueset {

class NativePlugin {
public:
    NativePlugin() = delete;

    // Each answers as INativePlugin says. Without a device service (logged) a call with an answer
    // answers false (or nothing), and nothing else happens.
    static bool HasCameraPermission();
    static bool HasReadExternalStoragePermission();
    static bool HasPhotosPermission();
    // Logs "Sharing image: " and the path first, whatever the device answers.
    static bool TryShareToTwitter(const std::string& imagePath);
    static bool TryShareToInstagram(const std::string& imagePath);
    static void ShareToOther(const std::string& imagePath);
    // Without a device service nothing is opened and no answer comes; the gallery is then refused
    // by HasReadExternalStoragePermission first.
    static void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                                const std::string& androidDeviceImagePath);
    static bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                  const std::string& imageDescription);
    static void RequestCameraPermission(const std::string& callbackObjectName,
                                        const std::string& callbackMethodName);
    static void RequestPhotosPermission(const std::string& callbackObjectName,
                                        const std::string& callbackMethodName);
    // Empty without a device service.
    static std::string SavedPicturesPlace();
};

} // namespace Tovan::Hueset
