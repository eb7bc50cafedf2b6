// The device bridge's static calls, forwarded to the scene's device service.
#include "device/NativePlugin.h"

#include "device/INativePlugin.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace Tovan::Hueset {

namespace {

INativePlugin* Device(const char* call) {
    Scene* scene = Scene::Current();
    INativePlugin* device = scene != nullptr ? scene->Service<INativePlugin>() : nullptr;
    if (device == nullptr) {
        Log::Warning("[NativePlugin] {}: there is no device service in this scene", call);
    }
    return device;
}

} // namespace

bool NativePlugin::HasCameraPermission() {
    INativePlugin* device = Device("HasCameraPermission");
    return device != nullptr && device->HasCameraPermission();
}

bool NativePlugin::HasReadExternalStoragePermission() {
    INativePlugin* device = Device("HasReadExternalStoragePermission");
    return device != nullptr && device->HasReadExternalStoragePermission();
}

void NativePlugin::ShowImagePicker(const std::string& callbackObjectName,
                                   const std::string& callbackMethodName,
                                   const std::string& androidDeviceImagePath) {
    if (INativePlugin* device = Device("ShowImagePicker")) {
        device->ShowImagePicker(callbackObjectName, callbackMethodName, androidDeviceImagePath);
    }
}

void NativePlugin::RequestCameraPermission(const std::string&, const std::string&) {}

} // namespace Tovan::Hueset
