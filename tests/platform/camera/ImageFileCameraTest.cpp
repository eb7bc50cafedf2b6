// The image-file camera through the camera service: its device list, its frames and their pixel
// order, the pace of new frames under a fixed frame clock, stopping and starting, and bad files.
#include "platform/camera/ImageFileCamera.h"

#include "platform/camera/Cameras.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/scene/Scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Tovan;

namespace {

// Writes a small known picture to disk, loads it as a camera and lets tests watch what a feed
// delivers. The folder's name carries the process id, so test processes running side by side do
// not share it; tests within one process reuse the name, as the destructor clears it after each.
// `folder` is declared last but is still set before the constructor's body creates it.
struct ImageFileCameraTest : ::testing::Test {
    ImageFileCameraTest() { std::filesystem::create_directories(folder); }
    ~ImageFileCameraTest() override { std::filesystem::remove_all(folder); }

    // A 3 x 2 picture whose pixels all differ, the bottom-left one half transparent.
    std::filesystem::path WritePicture() {
        Texture picture(3, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Red tells the column (10, 50, 90) and green the row (20, 120), with y 0 as the
                // bottom row. A flipped or mirrored picture would therefore show up in the pixel
                // checks.
                picture.SetPixel32(x, y, {std::uint8_t(40 * x + 10), std::uint8_t(100 * y + 20), 7, 255});
            }
        }
        // Same colour as the loop gave this pixel, with just the alpha changed, so a feed that
        // blends or darkens it instead of making it opaque is noticed.
        picture.SetPixel32(0, 0, {10, 20, 7, 128});
        std::filesystem::path path = folder / "still.png";
        EXPECT_TRUE(ImageCodec::WritePng(picture, path));
        return path;
    }

    // Cameras on the picture, or none with a test failure.
    std::unique_ptr<Cameras> Load(const std::filesystem::path& path) {
        std::string error;
        std::unique_ptr<ImageFileCamera> camera = ImageFileCamera::Load(path, error);
        EXPECT_TRUE(camera) << error;
        // Null follows a failed load, so callers assert on the result before using it.
        return camera ? std::make_unique<Cameras>(std::move(camera)) : nullptr;
    }

    // Which of `frames` frames of the scene, run at 60 per second, brought a new camera frame.
    static std::vector<int> FramesWithNewPictures(Scene& scene, Cameras& cameras, ICameraFeed& feed,
                                                  int frames) {
        std::vector<int> updated;
        for (int frame = 0; frame < frames; ++frame) {
            // The poll runs inside the frame and is given the scene's own time, which makes the
            // pace depend on the frame count and not on how fast the test runs. The flag is read
            // after the frame and before the next poll changes it.
            scene.RunFrame(1.0f / 60.0f, [&] { cameras.PollFeeds(scene.Time()); });
            if (feed.DidUpdateThisFrame()) {
                updated.push_back(frame);
            }
        }
        return updated;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hueset-image-camera-" + std::to_string(::getpid()));
};

} // namespace

TEST_F(ImageFileCameraTest, IsTheOnlyCameraAndDeliversThePictureBottomRowFirst) {
    std::unique_ptr<Cameras> cameras = Load(WritePicture());
    ASSERT_TRUE(cameras);
    std::vector<CameraDevice> devices = cameras->Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Image file still.png");

    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    EXPECT_EQ(feed->DeviceName(), "Image file still.png");
    ASSERT_TRUE(feed->Start());
    cameras->PollFeeds(0);
    ASSERT_TRUE(feed->DidUpdateThisFrame());
    EXPECT_EQ(feed->Width(), 3);
    EXPECT_EQ(feed->Height(), 2);
    EXPECT_EQ(feed->RotationAngle(), 0);
    ASSERT_EQ(feed->Pixels().size(), 6u);
    // Pixels are stored row by row from the bottom, at index y * 3 + x. Index 2 is thus (2, 0)
    // with red 40 * 2 + 10 = 90, and index 3 is (0, 1) with green 100 * 1 + 20 = 120.
    EXPECT_EQ(feed->Pixels()[0], (Color32{10, 20, 7, 255})) << "bottom-left, made opaque";
    EXPECT_EQ(feed->Pixels()[2], (Color32{90, 20, 7, 255})) << "bottom-right";
    EXPECT_EQ(feed->Pixels()[3], (Color32{10, 120, 7, 255})) << "top-left";
    EXPECT_EQ(feed->GetPixel32(2, 1), (Color32{90, 120, 7, 255}));
}

TEST_F(ImageFileCameraTest, NewFramesComeAtTheRequestedRateOfTheFrameClock) {
    std::unique_ptr<Cameras> cameras = Load(WritePicture());
    ASSERT_TRUE(cameras);
    // `firstFrames` holds the opening frame numbers and `perSecond` the count over 60 frames. At
    // 24 the due times in loop frames are 0, 2.5, 5, 7.5 and 10, which round up to 0, 3, 5, 8 and
    // 10. At 120 two pictures fall due per loop frame, but one poll brings at most one, so 60
    // remain.
    struct Case {
        float requested;
        std::vector<int> firstFrames;
        std::size_t perSecond;
    };
    // 24 a second on a 60 Hz loop: a frame every 2.5 loop frames, on the first frame that reaches
    // each one's time; 0 takes the camera's own 30.
    const Case cases[] = {
        {24, {0, 3, 5, 8, 10, 13, 15}, 24},
        {0, {0, 2, 4, 6, 8, 10, 12}, 30},
        {60, {0, 1, 2, 3, 4, 5, 6}, 60},
        {120, {0, 1, 2, 3, 4, 5, 6}, 60},
    };
    for (const Case& c : cases) {
        // A new scene per case starts its clock afresh, so no case depends on how long the one
        // before it ran.
        Scene scene;
        std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
        feed->SetRequestedFrameRate(c.requested);
        ASSERT_TRUE(feed->Start());
        std::vector<int> updated = FramesWithNewPictures(scene, *cameras, *feed, 60);
        EXPECT_EQ(updated.size(), c.perSecond) << c.requested << " fps";
        // Cuts the list to the length of the expected start. The min keeps a list that is too
        // short from being padded with zeros, which would read as extra pictures on frame 0.
        updated.resize(std::min(updated.size(), c.firstFrames.size()));
        EXPECT_EQ(updated, c.firstFrames) << c.requested << " fps";
    }
}

TEST_F(ImageFileCameraTest, StoppingEndsTheFramesAndStartingDeliversAtOnce) {
    std::unique_ptr<Cameras> cameras = Load(WritePicture());
    ASSERT_TRUE(cameras);
    Scene scene;
    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    feed->SetRequestedFrameRate(24);
    ASSERT_TRUE(feed->Start());
    FramesWithNewPictures(scene, *cameras, *feed, 4);
    feed->Stop();
    EXPECT_FALSE(feed->IsPlaying());
    EXPECT_TRUE(FramesWithNewPictures(scene, *cameras, *feed, 30).empty());
    EXPECT_EQ(feed->Width(), 3) << "the last frame stays readable";

    ASSERT_TRUE(feed->Start());
    // The scene has run 34 frames by now. On the first start's 2.5-frame grid the next pictures
    // would be due at 35 and 37.5, giving {1, 4}; {0, 3, 5} shows that the pace begins anew at the
    // restart.
    EXPECT_EQ(FramesWithNewPictures(scene, *cameras, *feed, 6), (std::vector<int>{0, 3, 5}))
        << "a restarted feed paces from its first frame again";
}

TEST_F(ImageFileCameraTest, FilesThatAreNoPicturesAreRefusedWithTheirName) {
    // The name ends in .png but the content is text, so the refusal has to come from looking at
    // the content.
    FileSystem::WriteText(folder / "notes.png", "not a picture");
    struct Case {
        std::filesystem::path path;
        std::string expected;
    };
    const Case cases[] = {
        {folder / "missing.jpg", "Could not read the image"},
        {folder / "notes.png", "neither a PNG nor a JPEG"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ImageFileCamera::Load(c.path, error)) << c.path;
        EXPECT_NE(error.find("[ImageFileCamera] The camera image " + c.path.string()), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // The same picture loads in the other tests; here its width of 3 exceeds the limit of 2, so
    // the limit alone causes the refusal.
    EXPECT_FALSE(ImageFileCamera::Load(WritePicture(), error, {.maxWidth = 2}));
    EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
}
