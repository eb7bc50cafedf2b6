// The device bridge on a desktop: permissions answered from the machine's real state, and the
// image picker as the game's own popup over the player's folders.
#pragma once

#include "device/INativePlugin.h"
#include "screens/DesktopImagePicker.h"
#include "screens/ImagePickerPlaces.h"

#include <filesystem>

namespace Tovan {
class Scene;
}

namespace Tovan::Hueset {

class DesktopNativePlugin : public INativePlugin {
public:
    // Offers the player's pictures and home folders, and looks for camera nodes in /dev.
    explicit DesktopNativePlugin(Scene& scene);
    // Offers the given folders and looks for camera nodes ("video*") in `videoNodeFolder`.
    DesktopNativePlugin(Scene& scene, ImagePickerPlaces places, std::filesystem::path videoNodeFolder);

    // Granted when the scene's cameras list a camera that can be used, and when the machine has no
    // camera node at all (nothing is refused; the create screen then says there is no camera).
    // Refused when camera nodes exist but none can be opened: the player may not use them.
    bool HasCameraPermission() override;
    // Whether the pictures folder or the home folder can be read.
    bool HasReadExternalStoragePermission() override;
    // The game's image picker popup (DesktopImagePicker).
    void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                         const std::string& androidDeviceImagePath) override;

private:
    Scene& scene;
    ImagePickerPlaces places;
    std::filesystem::path videoNodeFolder;
    DesktopImagePicker picker;
};

} // namespace Tovan::Hueset
