// The shared camera feed: starting and stopping a backend's stream and keeping its last frame.
#include "platform/camera/CameraFeed.h"

#include "platform/camera/Cameras.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

// Turns a chosen camera name into an open stream and keeps the newest picture for readers. Start
// looks the name up in a fresh device list, and each Poll lets the stream write into the one
// stored frame. The stream pointer is itself the playing state, so stopping and failing both just
// drop it and leave the frame readable. After Detach the feed has no backend, so Start refuses.
CameraFeed::CameraFeed(Cameras& cameras, ICameraBackend* backend, std::string deviceName)
    : cameras(&cameras), backend(backend), deviceName(std::move(deviceName)) {}

CameraFeed::~CameraFeed() {
    // The camera closes first; then the feed leaves the list, or PollFeeds would call a destroyed
    // object. After Detach there is no list to leave.
    stream.reset();
    if (cameras) {
        cameras->Forget(*this);
    }
}

void CameraFeed::SetDeviceName(const std::string& name) {
    if (IsPlaying()) {
        Log::Warning("[CameraFeed] SetDeviceName: the feed on {} is playing; stop it before choosing {}",
                     deviceName, name);
        return;
    }
    deviceName = name;
}

void CameraFeed::SetRequestedFrameRate(float framesPerSecond) {
    // NaN needs the finite test, since it would pass a plain comparison with 0. A running stream
    // keeps its rate, because only Start reads this value.
    if (!std::isfinite(framesPerSecond) || framesPerSecond < 0) {
        Log::Warning("[CameraFeed] SetRequestedFrameRate: {} is not a frame rate", framesPerSecond);
        return;
    }
    requestedFrameRate = framesPerSecond;
}

bool CameraFeed::Start() {
    if (IsPlaying()) {
        return true;
    }
    if (!backend || !cameras) {
        Log::Warning("[CameraFeed] Start: there is no camera on this device");
        return false;
    }
    std::vector<CameraDevice> devices = backend->ListDevices();
    if (devices.empty()) {
        Log::Warning("[CameraFeed] Start: there is no camera on this device");
        return false;
    }
    auto device = std::find_if(devices.begin(), devices.end(),
                               [&](const CameraDevice& candidate) { return candidate.name == deviceName; });
    if (device == devices.end()) {
        Log::Warning("[CameraFeed] Start: no camera named \"{}\" among the {} camera(s) of this device",
                     deviceName, devices.size());
        return false;
    }
    stream = backend->Open(*device, requestedFrameRate);
    if (!stream) {
        Log::Warning("[CameraFeed] Start: the camera {} could not be opened", deviceName);
        return false;
    }
    updatedThisFrame = false;
    return true;
}

void CameraFeed::Stop() {
    stream.reset();
    updatedThisFrame = false;
}

Color32 CameraFeed::GetPixel32(int x, int y) const {
    // Besides the empty frame this catches a pixel count that does not match the size, so the
    // index below stays inside. In a 640x480 frame (700, -3) reads pixel (639, 0), index 639.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        return {};
    }
    x = std::clamp(x, 0, frame.width - 1);
    y = std::clamp(y, 0, frame.height - 1);
    return frame.pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * frame.width];
}

void CameraFeed::Poll(double time) {
    // Cleared before the stream test, so the flag also drops on a feed that is not playing.
    updatedThisFrame = false;
    if (!stream) {
        return;
    }
    switch (stream->Poll(time, frame)) {
    case CameraPoll::NoFrame:
        break;
    case CameraPoll::NewFrame:
        updatedThisFrame = true;
        break;
    case CameraPoll::Failed:
        Log::Warning("[CameraFeed] The camera {} stopped delivering frames; the feed stops", deviceName);
        // The feed stays registered with Cameras, so a later Start can open the camera again.
        stream.reset();
        break;
    }
}

void CameraFeed::Detach() {
    // Cameras calls this from its destructor body, while it still owns the backend, so the stream
    // closes before the backend goes.
    Stop();
    cameras = nullptr;
    backend = nullptr;
}

} // namespace Tovan
