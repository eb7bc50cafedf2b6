// Webcams: a folder of video* entries where none is a camera gives an empty list, each entry
// skipped with a line saying why; opening a node that is not a camera fails with its name; the
// driver's RGB24 pictures become frames bottom row first.
#include "platform/camera/v4l2/V4l2Camera.h"

#include "platform/camera/Cameras.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Tovan;

namespace {

struct V4l2CameraTest : ::testing::Test {
    V4l2CameraTest() { std::filesystem::create_directories(folder); }
    ~V4l2CameraTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hueset-v4l2-" + std::to_string(::getpid()));
};

} // namespace

TEST_F(V4l2CameraTest, AFolderWithoutCamerasListsNone) {
    V4l2Camera camera(folder);
    EXPECT_TRUE(camera.ListDevices().empty());
    V4l2Camera missing(folder / "absent");
    EXPECT_TRUE(missing.ListDevices().empty());
}

TEST_F(V4l2CameraTest, EntriesThatAreNotCaptureDevicesAreSkippedWithALogLine) {
    FileSystem::WriteText(folder / "video0", "a plain file");
    // A character device that every machine has and that is no video device.
    std::filesystem::create_symlink("/dev/null", folder / "video1");
    std::filesystem::create_symlink(folder / "gone", folder / "video2");
    // Not camera nodes by their names: never looked at.
    FileSystem::WriteText(folder / "videoX", "");
    FileSystem::WriteText(folder / "media0", "");

    struct Case {
        const char* entry;
        LogLevel level;
        const char* reason;
    };
    const Case cases[] = {
        {"video0", LogLevel::Information, "not a device node"},
        {"video1", LogLevel::Information, "not a video device"},
        {"video2", LogLevel::Warning, "cannot open it: No such file or directory"},
    };
    LogCapture log;
    Cameras cameras(std::make_unique<V4l2Camera>(folder));
    EXPECT_TRUE(cameras.Devices().empty());
    for (const Case& c : cases) {
        EXPECT_TRUE(log.Contains(
            c.level, fmt::format("[V4l2Camera] Skipping {}: {}", (folder / c.entry).string(), c.reason)))
            << c.entry;
    }
    EXPECT_FALSE(log.ContainsText("videoX"));
    EXPECT_FALSE(log.ContainsText("media0"));

    log.Clear();
    std::unique_ptr<ICameraFeed> feed = cameras.CreateFeed();
    EXPECT_FALSE(feed->Start()) << "no camera to start";
    EXPECT_FALSE(log.ContainsText("Skipping")) << "a node is reported once";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CameraFeed] Start: there is no camera on this device"));
}

TEST_F(V4l2CameraTest, OpeningANodeThatIsNotACameraFailsWithItsName) {
    struct Case {
        const char* name;
        std::filesystem::path node;
        const char* expected;
    };
    const Case cases[] = {
        {"missing node", folder / "video7", "cannot open it: No such file or directory"},
        {"not a camera", "/dev/null", "not a video device"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        V4l2Camera camera(folder);
        EXPECT_EQ(camera.Open({"Webcam", c.node.string()}, 24), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "[V4l2Camera] Cannot start " + c.node.string() + ": " + c.expected))
            << c.name;
    }
}

TEST(V4l2Camera, Rgb24PicturesBecomeFramesBottomRowFirst) {
    // 2 x 2 pixels, rows 8 bytes apart (2 bytes of padding after each).
    const std::vector<std::uint8_t> picture = {
        1, 2, 3, 4,  5,  6,  0xEE, 0xEE, // top row
        7, 8, 9, 10, 11, 12, 0xEE, 0xEE, // bottom row
    };
    CameraFrame frame;
    ASSERT_TRUE(V4l2Camera::ReadRgb24(picture, 2, 2, 8, frame));
    EXPECT_EQ(frame.width, 2);
    EXPECT_EQ(frame.height, 2);
    EXPECT_EQ(frame.rotationAngle, 0);
    EXPECT_EQ(frame.pixels,
              (std::vector<Color32>{{7, 8, 9, 255}, {10, 11, 12, 255}, {1, 2, 3, 255}, {4, 5, 6, 255}}));

    struct Case {
        const char* name;
        std::size_t bytes;
        int width;
        int height;
        int stride;
    };
    const Case refused[] = {
        {"cut off", 13, 2, 2, 8},
        {"stride shorter than a row", picture.size(), 2, 2, 5},
        {"no pixels", picture.size(), 0, 2, 8},
    };
    for (const Case& c : refused) {
        CameraFrame kept = frame;
        EXPECT_FALSE(
            V4l2Camera::ReadRgb24(std::span(picture).first(c.bytes), c.width, c.height, c.stride, kept))
            << c.name;
        EXPECT_EQ(kept.pixels, frame.pixels) << c.name;
    }
    // The last row needs no padding after it.
    EXPECT_TRUE(V4l2Camera::ReadRgb24(std::span(picture).first(14), 2, 2, 8, frame));
}
