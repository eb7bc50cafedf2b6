// A device bridge for tests: answers as told and remembers every call it was given.
#pragma once

#include "device/IShareBridge.h"

#include <string>
#include <vector>

namespace Tovan::Hueset::Testing {

// Answers sharing calls from fields a test can change at any time, and writes each operation down
// before answering. It touches no file and opens no app, so a test learns what was asked for from
// the recorded lines alone. The lines have the same form as those of RecordingNativePlugin.
class RecordingShareBridge final : public IShareBridge {
public:
    // What the bridge answers.
    bool twitterInstalled = false;
    bool instagramInstalled = false;
    bool photosPermission = true;
    // Set to false, a save is refused but still recorded.
    bool galleryAccepts = true;
    std::string place;

    // One line per call: the operation and its arguments.
    std::vector<std::string> calls;

    bool TryShareToTwitter(const std::string& imagePath) override {
        calls.push_back("TryShareToTwitter " + imagePath);
        return twitterInstalled;
    }
    bool TryShareToInstagram(const std::string& imagePath) override {
        calls.push_back("TryShareToInstagram " + imagePath);
        return instagramInstalled;
    }
    void ShareToOther(const std::string& imagePath) override { calls.push_back("ShareToOther " + imagePath); }
    bool HasPhotosPermission() override {
        calls.push_back("HasPhotosPermission");
        return photosPermission;
    }
    bool SaveImageToPhotos(const std::string& imagePath, const std::string& imageName,
                           const std::string& imageDescription) override {
        // Bars rather than spaces part the arguments, since a title can hold spaces itself.
        calls.push_back("SaveImageToPhotos " + imagePath + " | " + imageName + " | " + imageDescription);
        return galleryAccepts;
    }
    // Records the request without calling back, and leaves photosPermission as it was.
    void RequestPhotosPermission(const std::string& callbackObjectName,
                                 const std::string& callbackMethodName) override {
        calls.push_back("RequestPhotosPermission " + callbackObjectName + " " + callbackMethodName);
    }
    // A const query that is not recorded.
    std::string SavedPicturesPlace() const override { return place; }
};

} // namespace Tovan::Hueset::Testing
