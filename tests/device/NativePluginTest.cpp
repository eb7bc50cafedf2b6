// The device bridge's static calls: every one reaches the scene's device service with its arguments
// in order and passes its answer on, and without a service each refuses and does nothing.
#include "device/NativePlugin.h"

#include "platform/scene/Scene.h"
#include "tests/device/RecordingNativePlugin.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Testing::RecordingNativePlugin;

// Checks the static calls as a table: each row makes one call and gives the log line the device
// should record. A row is run first in a scene without a device service, then with a
// RecordingNativePlugin that answers yes, and again with one that answers no. Answers are turned
// into text so that calls with and without a result fit the same row type.
TEST(NativePlugin, EveryCallReachesTheDeviceWithItsArgumentsAndPassesItsAnswerOn) {
    struct Case {
        const char* call;
        // Makes the call; its answer, or "" for a call without one.
        std::function<std::string()> make;
        // What the device was asked.
        const char* asked;
        // The answer without a device service.
        const char* alone;
    };
    // Text for a yes-or-no answer, comparable with the "false" in the table.
    auto yesNo = [](bool answer) { return std::string(answer ? "true" : "false"); };
    // An empty lone answer also marks a call that returns nothing. The loop relies on this: for
    // such rows it expects "" with a device as well, and "true" or "false" for the others.
    const Case cases[] = {
        {"HasCameraPermission", [&] { return yesNo(NativePlugin::HasCameraPermission()); },
         "HasCameraPermission", "false"},
        {"HasReadExternalStoragePermission",
         [&] { return yesNo(NativePlugin::HasReadExternalStoragePermission()); },
         "HasReadExternalStoragePermission", "false"},
        {"HasPhotosPermission", [&] { return yesNo(NativePlugin::HasPhotosPermission()); },
         "HasPhotosPermission", "false"},
        {"TryShareToTwitter", [&] { return yesNo(NativePlugin::TryShareToTwitter("/d/share_image.png")); },
         "TryShareToTwitter /d/share_image.png", "false"},
        {"TryShareToInstagram",
         [&] { return yesNo(NativePlugin::TryShareToInstagram("/d/share_image.png")); },
         "TryShareToInstagram /d/share_image.png", "false"},
        {"ShareToOther",
         [] {
             NativePlugin::ShareToOther("/d/share_image.png");
             return std::string();
         },
         "ShareToOther /d/share_image.png", ""},
        {"ShowImagePicker",
         [] {
             // All three arguments differ, so two passed in the wrong order would change the
             // recorded line.
             NativePlugin::ShowImagePicker("create_controller", "OnDeviceImagePicked", "/d/device_image.png");
             return std::string();
         },
         "ShowImagePicker create_controller OnDeviceImagePicked /d/device_image.png", ""},
        {"SaveImageToPhotos",
         [&] { return yesNo(NativePlugin::SaveImageToPhotos("/d/share_image.png", "Title", "Description")); },
         "SaveImageToPhotos /d/share_image.png | Title | Description", "false"},
        {"RequestCameraPermission",
         [] {
             NativePlugin::RequestCameraPermission("main", "OnRequestCameraPermissionFinished");
             return std::string();
         },
         "RequestCameraPermission main OnRequestCameraPermissionFinished", ""},
        {"RequestPhotosPermission",
         [] {
             NativePlugin::RequestPhotosPermission("sharing_controller", "OnPhotosPermissionGranted");
             return std::string();
         },
         "RequestPhotosPermission sharing_controller OnPhotosPermissionGranted", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A new scene for each row has no device service yet, so the first call shows the answer
        // given alone.
        Scene scene;
        EXPECT_EQ(c.make(), c.alone);

        RecordingNativePlugin device;
        scene.SetService<INativePlugin>(&device);
        // Both answers are tried, since a call that always said yes or always said no would pass
        // one of them.
        for (bool answer : {true, false}) {
            // Cleared for each round, so that the comparison below also proves the device was
            // asked exactly once.
            device.calls.clear();
            // All the flags are set together because a row does not say which of them its call
            // reads. The price is that a call answering from the wrong flag goes unnoticed here;
            // the recorded line is what tells the operations apart.
            device.cameraPermission = device.storagePermission = device.photosPermission = answer;
            device.twitterInstalled = device.instagramInstalled = device.galleryAccepts = answer;
            // The answer is the device's, passed on unchanged; nothing is cached between calls.
            EXPECT_EQ(c.make(), std::string(c.alone).empty() ? "" : (answer ? "true" : "false"));
            EXPECT_EQ(device.calls, std::vector<std::string>{c.asked});
        }
    }
}

TEST(NativePlugin, WherePicturesGoIsTheDevicesWordsOrNothing) {
    Scene scene;
    // Without a device the place is empty text, not an error, so a caller can ask at any time.
    EXPECT_EQ(NativePlugin::SavedPicturesPlace(), "");
    RecordingNativePlugin device;
    // Set apart from the table because this query is not recorded in the device's calls.
    device.place = "~/Pictures/Hueset";
    scene.SetService<INativePlugin>(&device);
    EXPECT_EQ(NativePlugin::SavedPicturesPlace(), "~/Pictures/Hueset");
}

} // namespace
} // namespace Tovan::Hueset
