// The desktop's answers to the device bridge: the camera permission from the cameras and camera
// nodes there are, the storage permission from the folders the picker offers, and every call of the
// bridge with a writable and an unwritable pictures folder.
#include "device/DesktopNativePlugin.h"

#include "device/NativePlugin.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/ImageFileCamera.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "tests/device/LocalTime.h"
#include "tests/support/RecordingBackend.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Tovan::Testing::TempFolder;

TEST(DesktopNativePlugin, TheCameraPermissionFollowsTheCamerasThereAre) {
    struct Case {
        const char* what;
        // Whether the Cameras service has a camera to offer; it is played from an image, so the
        // test needs no hardware.
        bool cameraListed;
        // Whether the folder that stands for the device folder holds a camera node.
        bool videoNode;
        bool granted;
    };
    // Permission is refused only in the last case, where nodes exist but no camera could be
    // opened. Without any node there is nothing that could have been refused.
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
            // An empty file is enough, because the node counts by being there under this name.
            dev.Put("video0", "");
        }
        // Present in every case: a node that is not a camera must not count as one. In the third
        // case it is the only entry, and the permission is still granted.
        dev.Put("null", "");
        Texture image(2, 2);
        Cameras cameras(c.cameraListed ? std::make_unique<ImageFileCamera>("Image file a.png", image)
                                       : nullptr);
        Scene scene;
        // The device is given the scene and not the cameras, so the service has to be registered
        // before the permission is asked for.
        scene.SetService<Cameras>(&cameras);
        DesktopNativePlugin device(scene, {dev.path, dev.path}, dev.path, nullptr);
        EXPECT_EQ(device.HasCameraPermission(), c.granted);
    }
}

TEST(DesktopNativePlugin, TheStoragePermissionNeedsAReadableFolder) {
    TempFolder home("home");
    Scene scene;
    // Pictures was never created in this home, so the answer rests on the second folder: one
    // readable folder is enough.
    EXPECT_TRUE(DesktopNativePlugin(scene, {home.Join("Pictures"), home.path}, home.path, nullptr)
                    .HasReadExternalStoragePermission());
    // Neither folder exists here, and the home folder passed separately does not make up for them.
    EXPECT_FALSE(DesktopNativePlugin(scene, {home.Join("none"), home.Join("gone")}, home.path, nullptr)
                     .HasReadExternalStoragePermission());
}

TEST(DesktopNativePlugin, EveryCallAnswersFromTheDesktopAndNothingPretendsToSucceed) {
    struct Case {
        const char* call;
        // Makes the call on the device; its answer, or "" for a call without one.
        std::function<std::string(DesktopNativePlugin&, const std::string& image)> make;
        // The answer, and the addresses opened, with a writable pictures folder and with one that
        // cannot be made (a file stands where it would go).
        const char* writable;
        // How many addresses the call may hand to the desktop to open. It exposes a call that
        // answers false but opens something all the same.
        int openedWritable;
        const char* blocked;
        int openedBlocked;
    };
    auto yesNo = [](bool answer) { return std::string(answer ? "true" : "false"); };
    // Each row lists the answer and the count for the writable folder, then the same pair for the
    // blocked one. The two pairs differ only for HasPhotosPermission and SaveImageToPhotos, the
    // calls that depend on writing there.
    const Case cases[] = {
        {"HasCameraPermission: no camera nodes, nothing refused",
         [&](DesktopNativePlugin& d, const std::string&) { return yesNo(d.HasCameraPermission()); }, "true",
         0, "true", 0},
        {"HasReadExternalStoragePermission: the home folder reads",
         [&](DesktopNativePlugin& d, const std::string&) {
             // The picker's folders are both the home folder in this test, so a blocked Pictures
             // does not change the answer.
             return yesNo(d.HasReadExternalStoragePermission());
         },
         "true", 0, "true", 0},
        {"HasPhotosPermission: the pictures folder writes",
         [&](DesktopNativePlugin& d, const std::string&) { return yesNo(d.HasPhotosPermission()); }, "true",
         0, "false", 0},
        {"TryShareToTwitter: not installed",
         [&](DesktopNativePlugin& d, const std::string& image) { return yesNo(d.TryShareToTwitter(image)); },
         "false", 0, "false", 0},
        {"TryShareToInstagram: not installed",
         [&](DesktopNativePlugin& d, const std::string& image) {
             return yesNo(d.TryShareToInstagram(image));
         },
         "false", 0, "false", 0},
        {"ShareToOther: opened either way",
         [](DesktopNativePlugin& d, const std::string& image) {
             // There is no answer to compare, so the single opened address is the evidence that
             // the call did something, even when the folder is blocked.
             d.ShareToOther(image);
             return std::string();
         },
         "", 1, "", 1},
        {"SaveImageToPhotos: a copy in the folder",
         [&](DesktopNativePlugin& d, const std::string& image) {
             // Must report false when the folder cannot be made, since no copy was written then.
             return yesNo(d.SaveImageToPhotos(image, "Title", "Description"));
         },
         "true", 0, "false", 0},
        {"RequestCameraPermission: never asks",
         [](DesktopNativePlugin& d, const std::string&) {
             // The names of an object and a method are passed for an answer, but no such object
             // exists in the scene. The checks are that the call returns and opens nothing.
             d.RequestCameraPermission("main", "OnRequestCameraPermissionFinished");
             return std::string();
         },
         "", 0, "", 0},
        {"RequestPhotosPermission: never asks",
         [](DesktopNativePlugin& d, const std::string&) {
             d.RequestPhotosPermission("sharing_controller", "OnPhotosPermissionGranted");
             return std::string();
         },
         "", 0, "", 0},
    };
    for (const Case& c : cases) {
        for (bool blocked : {false, true}) {
            SCOPED_TRACE(std::string(c.call) + (blocked ? ", blocked folder" : ", writable folder"));
            // A new home for each of the eighteen runs, so that a picture saved by one call cannot
            // influence the next.
            TempFolder home("home");
            std::string image = home.Put("data/images/share_image.png", "png bytes").string();
            if (blocked) {
                // With a file at Pictures, the folder Pictures/Hueset below it cannot be created.
                // This blocks writing without relying on file permissions.
                home.Put("Pictures", "a file, not a folder");
            }
            ::Tovan::Testing::RecordingBackend desktop;
            Scene scene;
            // The dev folder is only named, never created, which gives the case of no camera
            // nodes. The share bridge gets a recording desktop and a fixed clock, so nothing is
            // really opened and the result does not depend on when the test runs.
            DesktopNativePlugin device(
                scene, {home.path, home.path}, home.Join("dev"), nullptr,
                DesktopShareBridge(DesktopPicturesFolder(home.Join("Pictures/Hueset"), home.path), &desktop,
                                   [] { return Testing::LocalTime(2026, 12, 25, 5, 0, 0); }));
            EXPECT_EQ(c.make(device, image), blocked ? c.blocked : c.writable);
            // The size is unsigned and the expected counts are int, hence the cast.
            EXPECT_EQ(static_cast<int>(desktop.openedUrls.size()),
                      blocked ? c.openedBlocked : c.openedWritable);
            // The place is named even when the folder is blocked, with the path of the home folder
            // shortened to a tilde.
            EXPECT_EQ(device.SavedPicturesPlace(), "~/Pictures/Hueset");
        }
    }
}

TEST(DesktopNativePlugin, ThePickerCallGoesToThePickerItWasGiven) {
    struct RecordingPicker final : IImagePicker {
        std::vector<std::string> calls;
        void ShowImagePicker(const std::string& objectName, const std::string& methodName,
                             const std::string& path) override {
            // All three arguments are joined into one string, so a swapped or altered one shows up
            // in a single comparison.
            calls.push_back(objectName + "." + methodName + " " + path);
        }
    };
    TempFolder home("home");
    Scene scene;
    auto picker = std::make_unique<RecordingPicker>();
    // Taken before the pointer is moved away. The picker itself stays where it is on the heap, now
    // owned by the device, so the reference holds as long as the device does.
    RecordingPicker& seen = *picker;
    DesktopNativePlugin device(scene, {home.path, home.path}, home.path, std::move(picker));
    device.ShowImagePicker("create_picture_controller", "OnDeviceImagePicked", "device_image.png");
    // Comparing the whole list also proves that the picker was called exactly once.
    EXPECT_EQ(seen.calls,
              std::vector<std::string>{"create_picture_controller.OnDeviceImagePicked device_image.png"});

    LogCapture log;
    // A device may be built without a picker; the call then logs an error and returns.
    DesktopNativePlugin(scene, {home.path, home.path}, home.path, nullptr).ShowImagePicker("a", "b", "c");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[DesktopNativePlugin] ShowImagePicker: there is no image picker"));
}

TEST(NativePlugin, WithoutADeviceServiceEveryPermissionIsRefused) {
    Scene scene;
    // The static calls are given no device, so with no service registered they must answer false
    // by themselves.
    EXPECT_FALSE(NativePlugin::HasCameraPermission());
    EXPECT_FALSE(NativePlugin::HasReadExternalStoragePermission());
    TempFolder home("home");
    DesktopNativePlugin device(scene, {home.path, home.path}, home.path, nullptr);
    // The same calls now find the device through the scene. Their answers change from false to
    // true, so the earlier refusal was not remembered.
    scene.SetService<INativePlugin>(&device);
    // The empty home folder also serves as the dev folder here: no camera nodes, so nothing is
    // refused.
    EXPECT_TRUE(NativePlugin::HasCameraPermission());
    EXPECT_TRUE(NativePlugin::HasReadExternalStoragePermission());
}

} // namespace
} // namespace Tovan::Hueset
