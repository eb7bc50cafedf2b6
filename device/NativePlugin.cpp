// The device bridge's static calls, forwarded to the scene's device service.
#include "device/NativePlugin.h"

#include "device/INativePlugin.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace Tovan::Hueset {

namespace {

// Looks up the device service of the current scene on each call and passes the arguments on to it
// unchanged. Every public method goes through Device, giving its own name so that the warning
// tells which request found no service. No pointer is kept between calls, since NativePluginHost
// can replace the service, or withdraw it when its object is destroyed. A null result turns into
// false, an empty string or no action, so callers need no check of their own for a missing device.
INativePlugin* Device(const char* call) {
    Scene* scene = Scene::Current();
    // The scene is tested before its service is asked for, as there may be no current scene; both
    // cases leave the pointer null and end in the same warning.
    INativePlugin* device = scene != nullptr ? scene->Service<INativePlugin>() : nullptr;
    if (device == nullptr) {
        Log::Warning("[NativePlugin] {}: there is no device service in this scene", call);
    }
    return device;
}

} // namespace

bool NativePlugin::HasCameraPermission() {
    INativePlugin* device = Device("HasCameraPermission");
    // The null test has to come first: && stops there, so a missing service answers false and is
    // never dereferenced. The other calls with a bool answer rely on the same order.
    return device != nullptr && device->HasCameraPermission();
}

bool NativePlugin::HasReadExternalStoragePermission() {
    INativePlugin* device = Device("HasReadExternalStoragePermission");
    return device != nullptr && device->HasReadExternalStoragePermission();
}

bool NativePlugin::HasPhotosPermission() {
    INativePlugin* device = Device("HasPhotosPermission");
    return device != nullptr && device->HasPhotosPermission();
}

bool NativePlugin::TryShareToTwitter(const std::string& imagePath) {
    Log::Info("Sharing image: {}", imagePath);
    INativePlugin* device = Device("TryShareToTwitter");
    return device != nullptr && device->TryShareToTwitter(imagePath);
}

bool NativePlugin::TryShareToInstagram(const std::string& imagePath) {
    INativePlugin* device = Device("TryShareToInstagram");
    return device != nullptr && device->TryShareToInstagram(imagePath);
}

void NativePlugin::ShareToOther(const std::string& imagePath) {
    if (INativePlugin* device = Device("ShareToOther")) {
        device->ShareToOther(imagePath);
    }
}

void NativePlugin::ShowImagePicker(const std::string& callbackObjectName,
                                   const std::string& callbackMethodName,
                                   const std::string& androidDeviceImagePath) {
    if (INativePlugin* device = Device("ShowImagePicker")) {
        device->ShowImagePicker(callbackObjectName, callbackMethodName, androidDeviceImagePath);
    }
}

bool NativePlugin::SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                                     const std::string& imageDescription) {
    INativePlugin* device = Device("SaveImageToPhotos");
    // The permission is not checked here; SharingController asks HasPhotosPermission before it
    // calls this.
    return device != nullptr && device->SaveImageToPhotos(imagePath, imageName, imageDescription);
}

void NativePlugin::RequestCameraPermission(const std::string& callbackObjectName,
                                           const std::string& callbackMethodName) {
    if (INativePlugin* device = Device("RequestCameraPermission")) {
        device->RequestCameraPermission(callbackObjectName, callbackMethodName);
    }
}

void NativePlugin::RequestPhotosPermission(const std::string& callbackObjectName,
                                           const std::string& callbackMethodName) {
    if (INativePlugin* device = Device("RequestPhotosPermission")) {
        device->RequestPhotosPermission(callbackObjectName, callbackMethodName);
    }
}

std::string NativePlugin::SavedPicturesPlace() {
    INativePlugin* device = Device("SavedPicturesPlace");
    return device != nullptr ? device->SavedPicturesPlace() : std::string();
}

} // namespace Tovan::Hueset
