// The browser's cameras through its media devices: the video inputs the page may know of, opened
// with the browser's own permission request, each frame drawn into a canvas and read back as RGBA,
// bottom row first and opaque. Listing and opening never wait: the list is the one the browser gave
// last (refreshed as devices come and go), and an opened camera delivers nothing until the player
// has allowed it and its first frame has come. A camera the player refused, and every camera once
// one was refused, is not listed again, so the game then shows that there is no camera.
#pragma once

#include "platform/camera/ICameraBackend.h"

#include <memory>
#include <vector>

namespace Tovan {

class WebCamera final : public ICameraBackend {
public:
    // Size asked of the camera; the browser answers with the nearest it has.
    static constexpr int kRequestedWidth = 640;
    static constexpr int kRequestedHeight = 480;

    // Starts listing the page's cameras.
    WebCamera();

    // "Camera", "Camera 2"…, by their place in the browser's list: its labels come only once a
    // camera was allowed, and a name must not change under the feed that opened it. Empty
    // without media devices, without a camera, or once refused.
    std::vector<CameraDevice> ListDevices() override;
    // Asks the browser for the camera; null, logged, when the page has no media devices at all.
    std::unique_ptr<ICameraStream> Open(const CameraDevice& device, float framesPerSecond) override;
};

} // namespace Tovan
