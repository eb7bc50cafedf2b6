// Webcams through Video4Linux: every capture device node named video* in a folder (/dev on a real
// machine). Frames arrive as RGB24 through libv4l2, which converts the YUYV and MJPEG most webcams
// send; reading never waits. The camera reports rotation 0 and is never mirrored.
#pragma once

#include "platform/camera/ICameraBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Tovan {

class V4l2Camera final : public ICameraBackend {
public:
    // Size asked of the camera; it answers with the nearest it has.
    static constexpr int kRequestedWidth = 640;
    static constexpr int kRequestedHeight = 480;

    explicit V4l2Camera(std::filesystem::path deviceFolder = "/dev");

    // The capture devices among the folder's video* entries, in node order, named by the driver's
    // card name ("#2", "#3" after repeats). Entries that are not devices, cannot be opened or do
    // not capture video are skipped with a log line. Empty without a camera.
    std::vector<CameraDevice> ListDevices() override;
    // Opens the node, asks for RGB24 at the requested size and rate, maps its buffers and starts
    // streaming. Null, with a log line naming the node, on any failure.
    std::unique_ptr<ICameraStream> Open(const CameraDevice& device, float framesPerSecond) override;

    // One RGB24 picture as the driver hands it over (rows top first, `stride` bytes apart, R, G, B
    // per pixel) into `frame`, bottom row first and opaque. False, leaving `frame` as it was, when
    // `data` is too short for the size (a frame cut off) or the size makes no sense.
    static bool ReadRgb24(std::span<const std::uint8_t> data, int width, int height, int stride,
                          CameraFrame& frame);

private:
    std::filesystem::path deviceFolder;
    // Nodes already said to be skipped, with the reason, so that a list asked for again stays quiet.
    std::set<std::string> reported;
};

} // namespace Tovan
