// The Video4Linux camera: listing capture nodes, and a memory-mapped stream polled without waiting.
//
// Sections: ioctls and device capabilities; finding capture nodes; the stream (start, frames,
// failure); listing devices; opening a camera.
#include "platform/camera/v4l2/V4l2Camera.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <map>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tovan {

namespace {

// Retries calls that a signal interrupted.
int Ioctl(int fd, unsigned long request, void* argument) {
    int result;
    do {
        // This goes through libv4l2, so it is for descriptors already given to v4l2_fd_open.
        // OpenCaptureNode runs before that and has its own retry loop on the plain ioctl.
        result = v4l2_ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

// One device can have several nodes. The capabilities field covers the whole device, while
// device_caps, filled only when the flag is set, covers this node. Without the choice a webcam's
// metadata node would pass for a capture node.
std::uint32_t CapabilitiesOf(const v4l2_capability& capability) {
    return (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? capability.device_caps
                                                                 : capability.capabilities;
}

// video0 before video10: by the number after the prefix.
int NodeNumber(const std::string& name) {
    // The prefix takes 5 characters, which leaves 1 to 7 digits, at most 9999999, so the number
    // fits an int. The prefix itself is not compared here; ListDevices does that first.
    if (name.size() <= 5 || name.size() > 12) {
        return -1;
    }
    int number = 0;
    for (char c : name.substr(5)) {
        if (c < '0' || c > '9') {
            return -1;
        }
        // For video10 the number goes from 0 to 1 and then to 10.
        number = number * 10 + (c - '0');
    }
    return number;
}

// Opens the node and checks that it captures video by streaming, with the driver itself (libv4l2
// would print its own complaints about nodes that are no cameras). The open descriptor, or -1 with
// the reason in `reason`.
int OpenCaptureNode(const std::filesystem::path& node, v4l2_capability& capability, std::string& reason) {
    struct stat status {};
    if (::stat(node.c_str(), &status) != 0) {
        // ListDevices picks its log level by the opening words "cannot open", so this text and the
        // one after open must keep them.
        reason = std::string("cannot open it: ") + std::strerror(errno);
        return -1;
    }
    if (!S_ISCHR(status.st_mode)) {
        reason = "not a device node";
        return -1;
    }
    // Without O_NONBLOCK, taking a buffer in Poll would wait for the camera instead of reporting
    // EAGAIN. O_CLOEXEC keeps the descriptor out of programs this process starts.
    int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) {
        reason = std::string("cannot open it: ") + std::strerror(errno);
        return -1;
    }
    int asked;
    do {
        asked = ::ioctl(fd, VIDIOC_QUERYCAP, &capability);
    } while (asked == -1 && errno == EINTR);
    if (asked == -1) {
        reason = "not a video device";
        ::close(fd);
        return -1;
    }
    std::uint32_t caps = CapabilitiesOf(capability);
    // Both are needed: capture for the pictures, streaming for the mapped buffers that Begin asks
    // for.
    if ((caps & V4L2_CAP_VIDEO_CAPTURE) == 0 || (caps & V4L2_CAP_STREAMING) == 0) {
        reason = "it does not capture video";
        ::close(fd);
        return -1;
    }
    // The caller now owns the descriptor and must close it.
    return fd;
}

// Owns the descriptor and the buffer mappings from construction on, so a Begin that fails halfway
// is cleaned up by the destructor. Poll is for use after Begin has succeeded. Buffers go round in
// a circle: queued to the driver, filled, taken out by Poll, copied and queued again.
class V4l2Stream final : public ICameraStream {
public:
    struct Buffer {
        // Mapping reports failure with MAP_FAILED and not with null, so that value marks a buffer
        // with nothing to unmap.
        void* start = MAP_FAILED;
        std::size_t length = 0;
    };

    V4l2Stream(std::string node, int fd, int width, int height, int stride)
        : node(std::move(node)), fd(fd), width(width), height(height), stride(stride) {}

    ~V4l2Stream() override {
        // Order matters: the driver stops writing, then the buffers are unmapped, and the
        // descriptor both steps depend on closes last.
        if (streaming) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(fd, VIDIOC_STREAMOFF, &type);
        }
        for (const Buffer& buffer : buffers) {
            if (buffer.start != MAP_FAILED) {
                v4l2_munmap(buffer.start, buffer.length);
            }
        }
        v4l2_close(fd);
    }
    // A copy would unmap the same buffers and close the same descriptor a second time.
    V4l2Stream(const V4l2Stream&) = delete;
    V4l2Stream& operator=(const V4l2Stream&) = delete;

    // Maps the driver's buffers, queues them and starts streaming; false with a log line.
    bool Begin() {
        v4l2_requestbuffers request{};
        // Four is only a wish. The driver writes back the number it grants, and the loop below
        // goes by that.
        request.count = 4;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd, VIDIOC_REQBUFS, &request) == -1 || request.count == 0) {
            return Fail("cannot have buffers for streaming");
        }
        for (std::uint32_t i = 0; i < request.count; ++i) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            // The query fills in the buffer's length and the offset that mapping it requires.
            if (Ioctl(fd, VIDIOC_QUERYBUF, &buffer) == -1) {
                return Fail("cannot find a streaming buffer");
            }
            Buffer mapped;
            mapped.length = buffer.length;
            mapped.start =
                v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
            // Stored before the check, which is harmless because the destructor skips failed
            // mappings. Adding them in index order lets Poll use the driver's index directly on
            // this list.
            buffers.push_back(mapped);
            if (mapped.start == MAP_FAILED) {
                return Fail("cannot map a streaming buffer");
            }
            // The buffers are queued before streaming starts, so the driver has somewhere to put
            // its first frames.
            if (Ioctl(fd, VIDIOC_QBUF, &buffer) == -1) {
                return Fail("cannot queue a streaming buffer");
            }
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(fd, VIDIOC_STREAMON, &type) == -1) {
            return Fail("cannot start streaming");
        }
        streaming = true;
        return true;
    }

    // Takes every frame that is ready and keeps the newest, so a slow frame loop shows the present
    // rather than a queue of the past.
    CameraPoll Poll(double, CameraFrame& frame) override {
        bool newFrame = false;
        // The bound keeps a camera that refills buffers as fast as they are emptied from holding
        // the frame loop here. With 4 buffers at most 5 are taken in one poll.
        for (std::size_t taken = 0; taken <= buffers.size(); ++taken) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (Ioctl(fd, VIDIOC_DQBUF, &buffer) == -1) {
                // No filled buffer is waiting, which is the normal way out. Other errors end the
                // stream, and CameraFeed then destroys it.
                if (errno == EAGAIN) {
                    break;
                }
                Log::Warning("[V4l2Camera] {} stopped: {}", node, std::strerror(errno));
                return CameraPoll::Failed;
            }
            // A frame the driver marks as damaged is not copied, but its buffer is still queued
            // again below; otherwise the driver would slowly run out of buffers.
            if (buffer.index < buffers.size() && (buffer.flags & V4L2_BUF_FLAG_ERROR) == 0) {
                // CopyFrame stands on the left so that it runs for each good buffer. Behind a true
                // newFrame it would be skipped, and the oldest picture would win instead of the
                // newest.
                newFrame = CopyFrame(buffers[buffer.index], buffer.bytesused, frame) || newFrame;
            }
            if (Ioctl(fd, VIDIOC_QBUF, &buffer) == -1) {
                Log::Warning("[V4l2Camera] {} stopped: {}", node, std::strerror(errno));
                return CameraPoll::Failed;
            }
        }
        return newFrame ? CameraPoll::NewFrame : CameraPoll::NoFrame;
    }

private:
    bool Fail(const char* what) {
        Log::Warning("[V4l2Camera] {} {}: {}", node, what, std::strerror(errno));
        return false;
    }

    bool CopyFrame(const Buffer& buffer, std::uint32_t bytesUsed, CameraFrame& frame) const {
        // The driver's byte count is capped at the mapped length, so the span cannot reach past
        // the mapping.
        const std::size_t used = std::min<std::size_t>(bytesUsed, buffer.length);
        return V4l2Camera::ReadRgb24({static_cast<const std::uint8_t*>(buffer.start), used}, width, height,
                                     stride, frame);
    }

    std::string node;
    int fd;
    int width;
    int height;
    int stride;
    std::vector<Buffer> buffers;
    bool streaming = false;
};

} // namespace

// Turns packed RGB rows into the engine's layout. The checks all come before the first write, so
// data that is refused leaves the previous picture whole.
bool V4l2Camera::ReadRgb24(std::span<const std::uint8_t> data, int width, int height, int stride,
                           CameraFrame& frame) {
    if (width <= 0 || height <= 0 || stride < width * 3) {
        return false;
    }
    // The last row may lack its padding. For 2x2 pixels with a stride of 8 this gives 8 * 1 + 6 =
    // 14 bytes, not 16.
    const std::size_t needed =
        static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width) * 3;
    if (data.size() < needed) {
        return false;
    }
    frame.width = width;
    frame.height = height;
    frame.rotationAngle = 0;
    frame.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = data.data() + static_cast<std::size_t>(row) * stride;
        // The data starts with the top row while row 0 of a frame is the bottom one, so rows are
        // flipped: at height 480, source row 0 lands in row 479.
        Color32* to = frame.pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
        for (int x = 0; x < width; ++x) {
            to[x] = {from[x * 3], from[x * 3 + 1], from[x * 3 + 2], 255};
        }
    }
    return true;
}

V4l2Camera::V4l2Camera(std::filesystem::path deviceFolder) : deviceFolder(std::move(deviceFolder)) {}

std::vector<CameraDevice> V4l2Camera::ListDevices() {
    std::vector<std::filesystem::path> nodes;
    // With an error code instead of exceptions, a folder that is missing or unreadable just ends
    // the loop.
    std::error_code error;
    for (std::filesystem::directory_iterator it(deviceFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.rfind("video", 0) == 0 && NodeNumber(name) >= 0) {
            nodes.push_back(it->path());
        }
    }
    // A directory is read in no fixed order. Sorting gives a steady order, which matters because
    // the first camera is the default and repeated names are numbered in turn.
    std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
        return NodeNumber(a.filename().string()) < NodeNumber(b.filename().string());
    });

    std::vector<CameraDevice> devices;
    std::map<std::string, int> repeats;
    for (const std::filesystem::path& node : nodes) {
        v4l2_capability capability{};
        std::string reason;
        int fd = OpenCaptureNode(node, capability, reason);
        if (fd == -1) {
            // The list is asked for often (each time the create screen opens); say it once per node.
            // A node that will not open may be a webcam the player may not use (not in the video
            // group): worth a warning. Other video nodes (codecs, metadata) are ordinary.
            if (reported.insert(node.string() + reason).second) {
                bool unopenable = reason.starts_with("cannot open");
                Log::Write(unopenable ? LogLevel::Warning : LogLevel::Information,
                           fmt::format("[V4l2Camera] Skipping {}: {}", node.string(), reason));
            }
            continue;
        }
        ::close(fd);
        // The card name is a fixed-size array, so the length search stops at its end even if no
        // terminator is found.
        std::string card(reinterpret_cast<const char*>(capability.card),
                         strnlen(reinterpret_cast<const char*>(capability.card), sizeof capability.card));
        if (card.empty()) {
            card = node.filename().string();
        }
        // Feeds select a camera by name, so repeats get a number: two cameras called Cam are
        // listed as Cam and Cam #2.
        int seen = ++repeats[card];
        devices.push_back({seen == 1 ? card : card + " #" + std::to_string(seen), node.string()});
    }
    return devices;
}

std::unique_ptr<ICameraStream> V4l2Camera::Open(const CameraDevice& device, float framesPerSecond) {
    const std::string& node = device.address;
    v4l2_capability capability{};
    std::string reason;
    // The node is checked anew, since the device may have changed or gone since it was listed.
    int fd = OpenCaptureNode(node, capability, reason);
    if (fd == -1) {
        Log::Warning("[V4l2Camera] Cannot start {}: {}", node, reason);
        return nullptr;
    }
    // From here on libv4l2 stands between us and the driver, converting what the camera sends.
    if (v4l2_fd_open(fd, 0) == -1) {
        // The error text is read before closing, which could change errno. libv4l2 has not taken
        // the descriptor at this point, so the plain close is the right one; after success it is
        // v4l2_close.
        Log::Warning("[V4l2Camera] Cannot start {}: {}", node, std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = kRequestedWidth;
    format.fmt.pix.height = kRequestedHeight;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // Setting a format is a negotiation: the call can succeed and still write back another format
    // or size. A different size is accepted, another pixel format is not, and the limit of 8192
    // keeps the later int arithmetic small.
    if (Ioctl(fd, VIDIOC_S_FMT, &format) == -1 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 ||
        format.fmt.pix.width == 0 || format.fmt.pix.height == 0 || format.fmt.pix.width > 8192 ||
        format.fmt.pix.height > 8192) {
        Log::Warning("[V4l2Camera] {} gives no picture in a format we can read", node);
        v4l2_close(fd);
        return nullptr;
    }
    if (framesPerSecond > 0 && std::isfinite(framesPerSecond)) {
        v4l2_streamparm parameters{};
        parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The driver wants seconds per frame, so the rate goes into the denominator, scaled by
        // 1000 to keep fractions: 7.5 frames per second becomes 1000/7500.
        parameters.parm.capture.timeperframe.numerator = 1000;
        parameters.parm.capture.timeperframe.denominator =
            static_cast<std::uint32_t>(std::lround(framesPerSecond * 1000));
        // Cameras without a choice of rate refuse this; they keep their own.
        Ioctl(fd, VIDIOC_S_PARM, &parameters);
    }
    const int width = static_cast<int>(format.fmt.pix.width);
    const int height = static_cast<int>(format.fmt.pix.height);
    // A reported row length shorter than the pixels need, such as 0, is raised to the packed size,
    // 1920 bytes at width 640; ReadRgb24 would refuse every frame otherwise.
    const int stride = std::max(static_cast<int>(format.fmt.pix.bytesperline), width * 3);
    // From here the stream owns the descriptor, so the early return below closes it by destroying
    // the stream.
    auto stream = std::make_unique<V4l2Stream>(node, fd, width, height, stride);
    if (!stream->Begin()) {
        return nullptr;
    }
    Log::Info("[V4l2Camera] {} streams {}x{}", device.name, width, height);
    return stream;
}

} // namespace Tovan
