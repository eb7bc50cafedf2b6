// The feed that every backend shares: the chosen camera, the requested rate, the playing state and
// the last frame, over a stream opened from the backend. Made by Cameras, polled by it each frame.
#pragma once

#include "platform/camera/ICameraBackend.h"
#include "platform/camera/ICameraFeed.h"

#include <memory>
#include <string>

namespace Tovan {

class Cameras;

class CameraFeed final : public ICameraFeed {
public:
    CameraFeed(Cameras& cameras, ICameraBackend* backend, std::string deviceName);
    ~CameraFeed() override;
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    const std::string& DeviceName() const override { return deviceName; }
    void SetDeviceName(const std::string& name) override;
    void SetRequestedFrameRate(float framesPerSecond) override;
    float RequestedFrameRate() const override { return requestedFrameRate; }

    bool Start() override;
    void Stop() override;
    bool IsPlaying() const override { return stream != nullptr; }
    bool DidUpdateThisFrame() const override { return updatedThisFrame; }

    int Width() const override { return frame.width; }
    int Height() const override { return frame.height; }
    int RotationAngle() const override { return frame.rotationAngle; }
    const std::vector<Color32>& Pixels() const override { return frame.pixels; }
    Color32 GetPixel32(int x, int y) const override;

    // For Cameras: one poll per frame.
    void Poll(double time);
    // For Cameras going away: stops and cuts the feed off from the backend for good.
    void Detach();

private:
    Cameras* cameras;
    ICameraBackend* backend;
    std::string deviceName;
    float requestedFrameRate = 0;
    std::unique_ptr<ICameraStream> stream;
    CameraFrame frame;
    bool updatedThisFrame = false;
};

} // namespace Tovan
