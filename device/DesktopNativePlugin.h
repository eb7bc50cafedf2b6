// The device bridge on a desktop: permissions answered from the machine's real state, the image
// picker as the game's own popup over the player's folders, and sharing through the pictures
// folder, the default viewer and the clipboard (DesktopShareBridge).
#pragma once

#include "device/DesktopShareBridge.h"
#include "device/IImagePicker.h"
#include "device/INativePlugin.h"
#include "device/ImagePickerPlaces.h"

#include <filesystem>
#include <memory>

namespace Tovan {
class Scene;
}

namespace Tovan::Hueset {

class DesktopNativePlugin : public INativePlugin {
public:
    // Picks images with `picker` (the game's picker popup, which the scene's wiring hands in),
    // answers the storage permission from the player's pictures and home folders, looks for camera
    // nodes in /dev, and shares through the pictures folder the environment names and the scene's
    // desktop. Without a picker (a wiring mistake) a picker call is logged and answered by nothing.
    DesktopNativePlugin(Scene& scene, std::unique_ptr<IImagePicker> picker);
    // Answers the storage permission from the given folders and looks for camera nodes ("video*")
    // in `videoNodeFolder`; shares as above.
    DesktopNativePlugin(Scene& scene, ImagePickerPlaces places, std::filesystem::path videoNodeFolder,
                        std::unique_ptr<IImagePicker> picker);
    // The same, sharing through `share`.
    DesktopNativePlugin(Scene& scene, ImagePickerPlaces places, std::filesystem::path videoNodeFolder,
                        std::unique_ptr<IImagePicker> picker, DesktopShareBridge share);

    // Granted when the scene's cameras list a camera that can be used, and when the machine has no
    // camera node at all (nothing is refused; the create screen then says there is no camera).
    // Refused when camera nodes exist but none can be opened: the player may not use them.
    bool HasCameraPermission() override;
    // Whether the pictures folder or the home folder can be read.
    bool HasReadExternalStoragePermission() override;
    // The picker handed in.
    void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                         const std::string& androidDeviceImagePath) override;
    // Whether the pictures folder is there (created when missing) and may be written in.
    bool HasPhotosPermission() override;
    // A desktop never asks: the camera and the folder either can be used or not. Nothing is sent.
    void RequestCameraPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override;
    void RequestPhotosPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override;
    // See DesktopShareBridge: the two phone apps are not installed here and answer false.
    bool TryShareToTwitter(const std::string& imagePath) override;
    bool TryShareToInstagram(const std::string& imagePath) override;
    void ShareToOther(const std::string& imagePath) override;
    bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                           const std::string& imageDescription) override;
    std::string SavedPicturesPlace() const override;

    DesktopShareBridge& Share() { return share; }

private:
    Scene& scene;
    ImagePickerPlaces places;
    std::filesystem::path videoNodeFolder;
    std::unique_ptr<IImagePicker> picker;
    DesktopShareBridge share;
};

} // namespace Tovan::Hueset
