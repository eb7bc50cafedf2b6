// What the create tests share: images whose pixels tell where they came from, a device with as
// many cameras as images (which fail when told), a device bridge that answers as told, and the permissions
// popup.
#pragma once

#include "platform/camera/Cameras.h"
#include "platform/camera/ImageFileCamera.h"
#include "platform/files/DataPaths.h"
#include "tests/device/RecordingNativePlugin.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tovan::Hueset::Testing {

// Every pixel of a test image tells where it came from: red and green are the low bytes of its
// column and row, blue holds their high bits.
inline Color32 Marker(int x, int y) {
    return {static_cast<uint8_t>(x & 255), static_cast<uint8_t>(y & 255),
            static_cast<uint8_t>((x >> 8) * 16 + (y >> 8)), 255};
}
inline std::pair<int, int> Where(const Color& color) {
    Color32 c = color.ToColor32();
    return {c.r + 256 * (c.b / 16), c.g + 256 * (c.b % 16)};
}
inline TexturePtr MarkedImage(int width, int height) {
    auto image = std::make_shared<Texture>(width, height, FilterMode::Point);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image->SetPixel32(x, y, Marker(x, y));
        }
    }
    return image;
}

// A camera's stream that reports the camera failed at every poll while `failing` reads true, as a
// camera refused after the ask or unplugged while it plays does; otherwise the camera's own.
class FailingCameraStream final : public ICameraStream {
public:
    FailingCameraStream(std::unique_ptr<ICameraStream> camera, const bool& failing)
        : camera(std::move(camera)), failing(&failing) {}
    CameraPoll Poll(double time, CameraFrame& frame) override {
        return *failing ? CameraPoll::Failed : camera->Poll(time, frame);
    }

private:
    std::unique_ptr<ICameraStream> camera;
    const bool* failing;
};

// The cameras of a device with as many cameras as images. While `failing` reads true every open
// stream fails at its next poll; opening still succeeds, as it does before the player's answer.
class TestCameras : public ICameraBackend {
public:
    TestCameras(const std::vector<TexturePtr>& images, const bool& failing) : failing(&failing) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            cameras.push_back(std::make_unique<ImageFileCamera>("camera " + std::to_string(i), *images[i]));
        }
    }
    std::vector<CameraDevice> ListDevices() override {
        std::vector<CameraDevice> devices;
        for (auto& camera : cameras) {
            devices.push_back(camera->ListDevices().front());
        }
        return devices;
    }
    std::unique_ptr<ICameraStream> Open(const CameraDevice& device, float framesPerSecond) override {
        for (auto& camera : cameras) {
            if (camera->ListDevices().front().name == device.name) {
                return std::make_unique<FailingCameraStream>(
                    camera->Open(camera->ListDevices().front(), framesPerSecond), *failing);
            }
        }
        return nullptr;
    }
    std::vector<std::unique_ptr<ImageFileCamera>> cameras;

private:
    const bool* failing;
};

// A device bridge whose permissions answer as told and which records the picker's calls; the rest
// answer as the recording bridge does.
class TestDevice final : public RecordingNativePlugin {
public:
    bool camera = true;
    bool storage = true;
    std::vector<std::vector<std::string>> pickerCalls;
    bool HasCameraPermission() override { return camera; }
    bool HasReadExternalStoragePermission() override { return storage; }
    void ShowImagePicker(const std::string& objectName, const std::string& methodName,
                         const std::string& path) override {
        pickerCalls.push_back({objectName, methodName, path});
    }
};

// A recording "permissions_popup" added to the scene's popup manager.
inline RecordingPopup& AddPermissionsPopup(GameTestScene& scene) {
    auto* popup = scene.ui.Root().CreateChild("permissions_popup").AddComponent<RecordingPopup>();
    popup->animDuration = 0.1f;
    scene.ui.scene.FindObjectOfType<PopupManager>()->popupInfos.push_back({"permissions_popup", popup});
    popup->Initialize();
    return *popup;
}

// The game controller's test scene with cameras on `cameraImages`, the player's data folder, a
// device bridge that answers as told and the permissions popup; frames poll the cameras first, as
// the frame loop does.
class CreateTestWorld {
public:
    CreateTestWorld(const std::vector<TexturePtr>& cameraImages, GameTestOptions options)
        : cameras(std::make_unique<TestCameras>(cameraImages, camerasFail)) {
        options.paths = &paths;
        scene = std::make_unique<GameTestScene>(options);
        scene->ui.scene.SetService<Cameras>(&cameras);
        scene->ui.scene.SetService<INativePlugin>(&device);
        permissions = &AddPermissionsPopup(*scene);
    }

    // One frame of 0.1 s.
    void Frame() {
        time += GameTestScene::kFrame;
        cameras.PollFeeds(time);
        scene->Frame();
    }

    Tovan::Testing::TempFolder data{"create"};
    DataPaths paths{data.path, {}};
    // Set to make every camera fail (refused or unplugged) from the next frame on.
    bool camerasFail = false;
    Cameras cameras;
    TestDevice device;
    std::unique_ptr<GameTestScene> scene;
    RecordingPopup* permissions = nullptr;
    double time = 0;
};

} // namespace Tovan::Hueset::Testing
