// The live picture of one camera, as game code sees it. A feed is made by Cameras::CreateFeed and
// is advanced by the frame loop, which polls it once a frame before the components' updates: a
// frame read during a frame is the same for every reader in it, and polling never waits.
#pragma once

#include "platform/core/Color.h"

#include <string>
#include <vector>

namespace Tovan {

class ICameraFeed {
public:
    virtual ~ICameraFeed() = default;

    // Device
    // The camera this feed plays; the device list's first camera when made without a name.
    virtual const std::string& DeviceName() const = 0;
    // Chooses another camera of the device list. Only while stopped (a playing feed logs and keeps
    // its camera); the name is checked by the next Start.
    virtual void SetDeviceName(const std::string& name) = 0;
    // Frames per second asked of the camera at the next Start; 0 (the default) takes the camera's
    // own rate. Negative or non-finite rates are logged and ignored. The camera may deliver fewer.
    virtual void SetRequestedFrameRate(float framesPerSecond) = 0;
    virtual float RequestedFrameRate() const = 0;

    // Playing
    // Opens the camera and starts delivering frames. False, with a log line, when the camera is not
    // in the device list or cannot be opened; the feed then stays stopped. True at once when the
    // feed already plays.
    virtual bool Start() = 0;
    // Closes the camera. The last frame stays readable. Nothing when the feed is stopped.
    virtual void Stop() = 0;
    // True from a successful Start until Stop, or until the camera fails or vanishes (logged).
    virtual bool IsPlaying() const = 0;
    // True during exactly the frames in which a new camera frame arrived.
    virtual bool DidUpdateThisFrame() const = 0;

    // The last frame (all zero and empty before the first one)
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Degrees clockwise by which the picture must be turned to stand upright; 0 for webcams.
    virtual int RotationAngle() const = 0;
    // Width() * Height() RGBA pixels, pixel (x, y) at x + y * Width(), row 0 the bottom row, as in
    // a Texture: pixel (0, 0), the frame's origin corner, is its bottom-left. Opaque.
    virtual const std::vector<Color32>& Pixels() const = 0;
    // One pixel of the last frame; coordinates outside it are clamped to its edge, and an empty
    // frame reads as transparent black.
    virtual Color32 GetPixel32(int x, int y) const = 0;
};

} // namespace Tovan
