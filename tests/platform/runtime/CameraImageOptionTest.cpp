// --camera-image: parsed as a file name, and a run refuses to start on a file that is missing or
// is no picture, saying which and why; a good picture becomes the scene's only camera.
#include "platform/camera/Cameras.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/CommandLine.h"
#include "tests/platform/HeadlessRun.h"

#include <gtest/gtest.h>

using namespace Tovan;
using Tovan::Testing::HeadlessRun;

TEST(CameraImageOption, IsParsedAsAFileNameAndNeedsOne) {
    CommandLineResult given = CommandLine::Parse({"--headless", "--camera-image", "shots/desk.jpg"});
    EXPECT_EQ(given.error, "");
    EXPECT_EQ(given.options.cameraImage, "shots/desk.jpg");
    EXPECT_EQ(CommandLine::Parse({"--headless"}).options.cameraImage, "");
    EXPECT_EQ(CommandLine::Parse({"--camera-image"}).error, "--camera-image needs a value");
    EXPECT_NE(CommandLine::Usage().find("--camera-image FILE"), std::string::npos);
}

TEST(CameraImageOption, ARunDoesNotOpenOnAPictureItCannotUse) {
    HeadlessRun run(HeadlessRun::CurrentTestName(), 200, 300);
    FileSystem::WriteText(run.folder / "broken.jpg", "\xFF\xD8\xFF this is no JPEG");
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", (run.folder / "absent.png").string(), "Could not read the image"},
        {"unreadable picture", (run.folder / "broken.jpg").string(), "Broken JPEG"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        run.options.cameraImage = c.file;
        EXPECT_EQ(run.Open("quit\n"), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[ImageFileCamera] The camera image " + c.file)) << c.name;
        EXPECT_TRUE(log.ContainsText(c.reason)) << c.name;
    }
}

TEST(CameraImageOption, AGoodPictureIsTheOnlyCameraAndPlaysInTheFrameLoop) {
    HeadlessRun run(HeadlessRun::CurrentTestName(), 200, 300);
    Texture picture(4, 4);
    picture.Fill({30, 60, 90, 255});
    ASSERT_TRUE(ImageCodec::WritePng(picture, run.folder / "desk.png"));
    run.options.cameraImage = (run.folder / "desk.png").string();
    std::unique_ptr<Application> app = run.Open("frames 3\nquit\n");
    ASSERT_TRUE(app);
    Cameras* cameras = app->GetScene().Service<Cameras>();
    ASSERT_EQ(cameras, &app->GetCameras());
    std::vector<CameraDevice> devices = cameras->Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Image file desk.png");

    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    ASSERT_TRUE(feed->Start());
    EXPECT_FALSE(feed->DidUpdateThisFrame());
    ASSERT_TRUE(app->RunFrame());
    EXPECT_TRUE(feed->DidUpdateThisFrame()) << "the frame loop polled the feed";
    EXPECT_EQ(feed->GetPixel32(3, 3), (Color32{30, 60, 90, 255}));
}
