// A camera that plays one image file: the same picture delivered as a new frame at the requested
// rate. It stands in for a webcam on machines without one and makes camera runs repeatable.
#pragma once

#include "platform/camera/ICameraBackend.h"
#include "platform/render/ImageCodec.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Tovan {

class ImageFileCamera final : public ICameraBackend {
public:
    // Frames per second when the feed asks for the camera's own rate.
    static constexpr float kDefaultFrameRate = 30;

    // Reads the PNG or JPEG (turned upright by its orientation tag) within `limits`. Null, with
    // `error` set to a text naming the file, when it cannot be read or decoded.
    static std::unique_ptr<ImageFileCamera> Load(const std::filesystem::path& path, std::string& error,
                                                 const DecodeLimits& limits = {});
    // A camera on an image already decoded, listed under `name`.
    ImageFileCamera(std::string name, const Texture& image);

    // The one camera, named "Image file <file name>".
    std::vector<CameraDevice> ListDevices() override;
    std::unique_ptr<ICameraStream> Open(const CameraDevice& device, float framesPerSecond) override;

private:
    CameraDevice device;
    // Shared with every open stream, which copies it into its feed's frame.
    std::shared_ptr<const CameraFrame> picture;
};

} // namespace Tovan
