// The desktop's answers to the device bridge: permission checks, its image picker and sharing.
#include "device/DesktopNativePlugin.h"

#include "platform/camera/Cameras.h"
#include "platform/core/Log.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"

#include <system_error>
#include <unistd.h>

namespace Tovan::Hueset {

namespace {

// Answers the camera and storage questions from the scene's cameras and the file system, working
// them out anew at each call, and passes picking and sharing on to the picker and share members.
// The shorter constructors fill in defaults and delegate to the last one, which stores everything.
bool HasVideoNodes(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code forms do not throw for a folder that is missing or cannot be opened; the
    // error ends the loop and the answer is false.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // The start of the name is enough, as in "video0"; the node itself is not opened.
        if (it->path().filename().string().starts_with("video")) {
            return true;
        }
    }
    return false;
}

bool CanRead(const std::filesystem::path& folder) {
    // Both rights are needed: reading lists the folder's names, and the execute right lets its
    // files be reached. An empty path counts as unreadable.
    return !folder.empty() && ::access(folder.c_str(), R_OK | X_OK) == 0;
}

} // namespace

DesktopNativePlugin::DesktopNativePlugin(Scene& scene, std::unique_ptr<IImagePicker> picker)
    : DesktopNativePlugin(scene, ImagePickerPlaces::Locate(), "/dev", std::move(picker)) {}

DesktopNativePlugin::DesktopNativePlugin(Scene& scene, ImagePickerPlaces places,
                                         std::filesystem::path videoNodeFolder,
                                         std::unique_ptr<IImagePicker> picker)
    : DesktopNativePlugin(
          scene, std::move(places), std::move(videoNodeFolder), std::move(picker),
          DesktopShareBridge(DesktopPicturesFolder::Resolve(), scene.Service<IPlatformBackend>())) {}

// Takes ownership of the picker but keeps only a reference to the scene, which must therefore
// outlive the plugin.
DesktopNativePlugin::DesktopNativePlugin(Scene& scene, ImagePickerPlaces places,
                                         std::filesystem::path videoNodeFolder,
                                         std::unique_ptr<IImagePicker> picker, DesktopShareBridge share)
    : scene(scene), places(std::move(places)), videoNodeFolder(std::move(videoNodeFolder)),
      picker(std::move(picker)), share(std::move(share)) {}

bool DesktopNativePlugin::HasCameraPermission() {
    auto* cameras = scene.Service<Cameras>();
    // A listed camera settles the question before any folder is searched. A scene without the
    // Cameras service is treated like one with an empty list.
    if (cameras != nullptr && !cameras->Devices().empty()) {
        return true;
    }
    // Tells a refusal from a lack of hardware: with no listed camera, a "video0" node gives false,
    // while a folder without such nodes gives true.
    if (HasVideoNodes(videoNodeFolder)) {
        Log::Warning("[DesktopNativePlugin] There are camera nodes in {}, but none can be opened",
                     videoNodeFolder.string());
        return false;
    }
    return true;
}

bool DesktopNativePlugin::HasReadExternalStoragePermission() {
    // One readable folder is enough; the home folder is tried only when the pictures folder fails.
    return CanRead(places.picturesFolder) || CanRead(places.homeFolder);
}

void DesktopNativePlugin::ShowImagePicker(const std::string& callbackObjectName,
                                          const std::string& callbackMethodName,
                                          const std::string& androidDeviceImagePath) {
    if (picker == nullptr) {
        Log::Error("[DesktopNativePlugin] ShowImagePicker: there is no image picker to open");
        return;
    }
    picker->ShowImagePicker(callbackObjectName, callbackMethodName, androidDeviceImagePath);
}

bool DesktopNativePlugin::HasPhotosPermission() {
    return share.HasPhotosPermission();
}

// Both names go unused, so a caller must not wait for a reply; HasCameraPermission gives the
// current state.
void DesktopNativePlugin::RequestCameraPermission(const std::string& /*callbackObjectName*/,
                                                  const std::string& /*callbackMethodName*/) {}

void DesktopNativePlugin::RequestPhotosPermission(const std::string& callbackObjectName,
                                                  const std::string& callbackMethodName) {
    share.RequestPhotosPermission(callbackObjectName, callbackMethodName);
}

bool DesktopNativePlugin::TryShareToTwitter(const std::string& imagePath) {
    return share.TryShareToTwitter(imagePath);
}

bool DesktopNativePlugin::TryShareToInstagram(const std::string& imagePath) {
    return share.TryShareToInstagram(imagePath);
}

void DesktopNativePlugin::ShareToOther(const std::string& imagePath) {
    share.ShareToOther(imagePath);
}

bool DesktopNativePlugin::SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                            const std::string& imageDescription) {
    return share.SaveImageToPhotos(imagePath, imageName, imageDescription);
}

// Asks the same object that SaveImageToPhotos saves through, so a share bridge handed to the
// constructor decides both.
std::string DesktopNativePlugin::SavedPicturesPlace() const {
    return share.SavedPicturesPlace();
}

} // namespace Tovan::Hueset
