// The desktop's answers to the device bridge: the camera permission from the cameras and camera
// nodes there are, the storage permission from the folders the picker offers.
#include "device/DesktopNativePlugin.h"

#include "device/NativePlugin.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/ImageFileCamera.h"
#include "platform/scene/Scene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Tovan::Testing::TempFolder;

TEST(DesktopNativePlugin, TheCameraPermissionFollowsTheCamerasThereAre) {
    struct Case {
        const char* what;
        bool cameraListed;
        bool videoNode;
        bool granted;
    };
    const Case cases[] = {
        {"a camera that opens", true, true, true},
        {"an image file played as the camera", true, false, true},
        {"no camera at all: nothing refused", false, false, true},
        {"camera nodes, none of which opens", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dev("dev");
        if (c.videoNode) {
            dev.Put("video0", "");
        }
        dev.Put("null", "");
        Texture image(2, 2);
        Cameras cameras(c.cameraListed ? std::make_unique<ImageFileCamera>("Image file a.png", image)
                                       : nullptr);
        Scene scene;
        scene.SetService<Cameras>(&cameras);
        DesktopNativePlugin device(scene, {dev.path, dev.path}, dev.path);
        EXPECT_EQ(device.HasCameraPermission(), c.granted);
    }
}

TEST(DesktopNativePlugin, TheStoragePermissionNeedsAReadableFolder) {
    TempFolder home("home");
    Scene scene;
    EXPECT_TRUE(DesktopNativePlugin(scene, {home.Join("Pictures"), home.path}, home.path)
                    .HasReadExternalStoragePermission());
    EXPECT_FALSE(DesktopNativePlugin(scene, {home.Join("none"), home.Join("gone")}, home.path)
                     .HasReadExternalStoragePermission());
}

TEST(NativePlugin, WithoutADeviceServiceEveryPermissionIsRefused) {
    Scene scene;
    EXPECT_FALSE(NativePlugin::HasCameraPermission());
    EXPECT_FALSE(NativePlugin::HasReadExternalStoragePermission());
    TempFolder home("home");
    DesktopNativePlugin device(scene, {home.path, home.path}, home.path);
    scene.SetService<INativePlugin>(&device);
    EXPECT_TRUE(NativePlugin::HasCameraPermission());
    EXPECT_TRUE(NativePlugin::HasReadExternalStoragePermission());
}

} // namespace
} // namespace Tovan::Hueset
