// A device bridge for tests: answers as told and remembers every call it was given.
#pragma once

#include "device/INativePlugin.h"

#include <string>
#include <vector>

namespace Tovan::Hueset::Testing {

// Takes the device's place behind INativePlugin: a test sets the answer fields, runs the code, and
// compares the recorded lines with those it expects. Operations are recorded before they answer,
// so a refused one leaves the same line as an accepted one. Lines gather in call order until the
// test clears them.
class RecordingNativePlugin : public INativePlugin {
public:
    // What the bridge answers.
    bool cameraPermission = true;
    bool storagePermission = true;
    // The sharing apps are absent unless a test installs them, while permissions and the gallery
    // say yes from the start.
    bool twitterInstalled = false;
    bool instagramInstalled = false;
    bool photosPermission = true;
    bool galleryAccepts = true;
    std::string place;

    // One line per call: the operation and its arguments.
    std::vector<std::string> calls;

    bool HasCameraPermission() override {
        calls.push_back("HasCameraPermission");
        return cameraPermission;
    }
    bool HasReadExternalStoragePermission() override {
        calls.push_back("HasReadExternalStoragePermission");
        return storagePermission;
    }
    bool HasPhotosPermission() override {
        calls.push_back("HasPhotosPermission");
        return photosPermission;
    }
    // The request is only recorded; nothing is sent to the named object. A test of what follows
    // the permission must deliver that message itself.
    void RequestCameraPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override {
        calls.push_back("RequestCameraPermission " + callbackObjectName + " " + callbackMethodName);
    }
    void RequestPhotosPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override {
        calls.push_back("RequestPhotosPermission " + callbackObjectName + " " + callbackMethodName);
    }
    // No picture is chosen and no answer is sent. The arguments are joined by single spaces, in
    // the order they were given.
    void ShowImagePicker(const std::string& callbackObjectName, const std::string& callbackMethodName,
                         const std::string& androidDeviceImagePath) override {
        calls.push_back("ShowImagePicker " + callbackObjectName + " " + callbackMethodName + " " +
                        androidDeviceImagePath);
    }
    bool TryShareToTwitter(const std::string& imagePath) override {
        calls.push_back("TryShareToTwitter " + imagePath);
        return twitterInstalled;
    }
    bool TryShareToInstagram(const std::string& imagePath) override {
        calls.push_back("TryShareToInstagram " + imagePath);
        return instagramInstalled;
    }
    void ShareToOther(const std::string& imagePath) override { calls.push_back("ShareToOther " + imagePath); }
    bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                           const std::string& imageDescription) override {
        // Titles and descriptions may contain spaces, so bars mark where each argument ends.
        calls.push_back("SaveImageToPhotos " + imagePath + " | " + imageName + " | " + imageDescription);
        return galleryAccepts;
    }
    // Leaves no line in calls, so asking for the place does not disturb a test's expected list.
    std::string SavedPicturesPlace() const override { return place; }
};

} // namespace Tovan::Hueset::Testing
