// The camera service: the device list, the feeds it made and their once-a-frame poll.
#include "platform/camera/Cameras.h"

#include "platform/camera/CameraFeed.h"

#include <algorithm>

namespace Tovan {

Cameras::Cameras(std::unique_ptr<ICameraBackend> backend) : backend(std::move(backend)) {}

Cameras::~Cameras() {
    for (CameraFeed* feed : feeds) {
        feed->Detach();
    }
}

std::vector<CameraDevice> Cameras::Devices() {
    return backend ? backend->ListDevices() : std::vector<CameraDevice>{};
}

std::unique_ptr<ICameraFeed> Cameras::CreateFeed(const std::string& deviceName) {
    std::string name = deviceName;
    if (name.empty()) {
        std::vector<CameraDevice> devices = Devices();
        if (!devices.empty()) {
            name = devices.front().name;
        }
    }
    auto feed = std::make_unique<CameraFeed>(*this, backend.get(), std::move(name));
    feeds.push_back(feed.get());
    return feed;
}

void Cameras::PollFeeds(double time) {
    // A feed's poll may stop it, never destroy it, so the list holds still while it runs.
    for (CameraFeed* feed : feeds) {
        feed->Poll(time);
    }
}

void Cameras::Forget(CameraFeed& feed) {
    std::erase(feeds, &feed);
}

} // namespace Tovan
