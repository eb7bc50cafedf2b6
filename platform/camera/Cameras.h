// The device's cameras as a scene service: the device list, feeds on its cameras, and the poll that
// the frame loop runs once a frame. The app owns it and keeps it alive for the scene's whole life.
#pragma once

#include "platform/camera/ICameraBackend.h"
#include "platform/camera/ICameraFeed.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovan {

class CameraFeed;

class Cameras {
public:
    // Without a backend the device has no cameras: the list is empty and feeds never start.
    explicit Cameras(std::unique_ptr<ICameraBackend> backend = nullptr);
    // Feeds still alive are stopped and let go of; they keep their last frame and never start again.
    ~Cameras();
    Cameras(const Cameras&) = delete;
    Cameras& operator=(const Cameras&) = delete;

    // The cameras there are now, in the backend's order (the first is the default camera).
    std::vector<CameraDevice> Devices();
    // A stopped feed on the named camera, or on the first one when the name is empty. The name is
    // checked when the feed starts, so a feed can be made on a device with no camera at all.
    std::unique_ptr<ICameraFeed> CreateFeed(const std::string& deviceName = {});

    // For the frame loop: polls every playing feed at the frame's time (seconds), before the
    // components' updates, and sets each one's new-frame flag for the frame.
    void PollFeeds(double time);

private:
    friend class CameraFeed;
    void Forget(CameraFeed& feed);

    std::unique_ptr<ICameraBackend> backend;
    // Feeds made here and not yet destroyed; they remove themselves as they go.
    std::vector<CameraFeed*> feeds;
};

} // namespace Tovan
