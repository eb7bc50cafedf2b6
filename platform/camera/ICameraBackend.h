// What a camera backend provides to Cameras: the list of cameras and open streams of frames. The
// feeds, their state and their logging are shared by every backend (CameraFeed).
#pragma once

#include "platform/camera/CameraDevice.h"

#include <memory>
#include <vector>

namespace Tovan {

enum class CameraPoll {
    // Nothing new since the last poll.
    NoFrame,
    // The frame given to Poll now holds a new picture.
    NewFrame,
    // The camera stopped working or went away; the stream delivers nothing more.
    Failed,
};

// One open camera. Closed when destroyed.
class ICameraStream {
public:
    virtual ~ICameraStream() = default;
    // Takes the newest picture, if one arrived, into `frame` (left as it was otherwise). Never waits.
    // `time` is the frame loop's time in seconds; streams that make their own pictures pace by it.
    virtual CameraPoll Poll(double time, CameraFrame& frame) = 0;
};

class ICameraBackend {
public:
    virtual ~ICameraBackend() = default;
    // The cameras there are now, with unique names; empty when there are none.
    virtual std::vector<CameraDevice> ListDevices() = 0;
    // Opens the camera asking for `framesPerSecond` (0: the camera's own rate). Null, with a log line,
    // when it cannot be opened.
    virtual std::unique_ptr<ICameraStream> Open(const CameraDevice& device, float framesPerSecond) = 0;
};

} // namespace Tovan
