// The image-file camera and its stream, which paces one picture by the frame loop's time.
#include "platform/camera/ImageFileCamera.h"

#include "platform/core/Log.h"

#include <cmath>
#include <fmt/format.h>

namespace Tovan {

namespace {

class ImageFileStream final : public ICameraStream {
public:
    ImageFileStream(std::shared_ptr<const CameraFrame> picture, float framesPerSecond)
        : picture(std::move(picture)), period(1.0 / framesPerSecond) {}

    // The first poll delivers at once; frame k is due k periods after it. A late frame loop gets one
    // frame, not a backlog, and the schedule stays on its grid.
    CameraPoll Poll(double time, CameraFrame& frame) override {
        if (!started) {
            started = true;
            startTime = time;
        }
        // Frame times are sums of float deltas; a microsecond of slack keeps a frame that falls on a
        // period boundary from slipping to the next frame.
        constexpr double kSlack = 1e-6;
        if (time - startTime + kSlack < static_cast<double>(delivered) * period) {
            return CameraPoll::NoFrame;
        }
        delivered = static_cast<std::uint64_t>(std::floor((time - startTime + kSlack) / period)) + 1;
        frame = *picture;
        return CameraPoll::NewFrame;
    }

private:
    std::shared_ptr<const CameraFrame> picture;
    double period;
    bool started = false;
    double startTime = 0;
    std::uint64_t delivered = 0;
};

} // namespace

std::unique_ptr<ImageFileCamera> ImageFileCamera::Load(const std::filesystem::path& path, std::string& error,
                                                       const DecodeLimits& limits) {
    DecodeResult decoded = ImageCodec::DecodeFileUpright(path, limits);
    if (!decoded) {
        error = fmt::format("[ImageFileCamera] The camera image {} cannot be used: {}", path.string(),
                            decoded.error);
        return nullptr;
    }
    return std::make_unique<ImageFileCamera>("Image file " + path.filename().string(), *decoded.texture);
}

ImageFileCamera::ImageFileCamera(std::string name, const Texture& image) : device{std::move(name), {}} {
    auto frame = std::make_shared<CameraFrame>();
    frame->width = image.Width();
    frame->height = image.Height();
    frame->pixels = image.Pixels32();
    // A camera has no transparency.
    for (Color32& pixel : frame->pixels) {
        pixel.a = 255;
    }
    picture = std::move(frame);
}

std::vector<CameraDevice> ImageFileCamera::ListDevices() {
    return {device};
}

std::unique_ptr<ICameraStream> ImageFileCamera::Open(const CameraDevice& wanted, float framesPerSecond) {
    if (wanted.name != device.name) {
        Log::Warning("[ImageFileCamera] Open: there is no camera {}", wanted.name);
        return nullptr;
    }
    float rate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    return std::make_unique<ImageFileStream>(picture, rate);
}

} // namespace Tovan
