// The camera service and the shared feed: device choice, starting and stopping, the new-frame flag,
// a camera that fails, and feeds that outlive the service. A scripted backend stands in for a camera.
#include "platform/camera/Cameras.h"

#include "platform/core/Log.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>

using namespace Tovan;

namespace {

// Every poll answers with the next scripted result; NoFrame once the script is used up.
struct ScriptedCamera : ICameraBackend {
    // A stream holds no script of its own: it draws on its owner's queue and counters, so tests
    // can queue results before or after a feed starts. Its destructor lowers the count that Open
    // raised, which is how the tests see that a camera was really closed.
    struct Stream : ICameraStream {
        explicit Stream(ScriptedCamera& owner) : owner(owner) {}
        ~Stream() override { --owner.openStreams; }
        // Takes one result off the queue per call and ignores the time. `frame` is written for
        // NewFrame alone; NoFrame and Failed leave it as it was.
        CameraPoll Poll(double, CameraFrame& frame) override {
            if (owner.polls.empty()) {
                return CameraPoll::NoFrame;
            }
            CameraPoll poll = owner.polls.front();
            owner.polls.pop_front();
            if (poll == CameraPoll::NewFrame) {
                ++owner.framesMade;
                frame.width = 2;
                frame.height = 1;
                frame.rotationAngle = 90;
                // The red value of the first pixel is the running number of the frame, so a test
                // can tell which frame a feed holds. The second pixel stays the same.
                frame.pixels = {{std::uint8_t(owner.framesMade), 0, 0, 255}, {0, 0, 200, 255}};
            }
            return poll;
        }
        ScriptedCamera& owner;
    };

    std::vector<CameraDevice> ListDevices() override { return devices; }
    std::unique_ptr<ICameraStream> Open(const CameraDevice& device, float framesPerSecond) override {
        // Name and rate are noted before the refusal, so `opened` and `rates` list attempts,
        // including those that give no stream.
        opened.push_back(device.name);
        rates.push_back(framesPerSecond);
        if (device.name == refused) {
            return nullptr;
        }
        ++openStreams;
        return std::make_unique<Stream>(*this);
    }

    // The order matters: a feed made without a name is expected to take "Front", the first entry.
    std::vector<CameraDevice> devices = {{"Front", "f"}, {"Back", "b"}};
    std::string refused;
    std::deque<CameraPoll> polls;
    std::vector<std::string> opened;
    std::vector<float> rates;
    int openStreams = 0;
    int framesMade = 0;
};

// The backend's ownership moves into the service, and `camera` is kept as a plain pointer for
// scripting it. Treat that pointer as valid only while `cameras` lives; a test that resets the
// service must not use it afterwards.
struct CamerasTest : ::testing::Test {
    CamerasTest() {
        auto owned = std::make_unique<ScriptedCamera>();
        camera = owned.get();
        cameras = std::make_unique<Cameras>(std::move(owned));
    }
    ScriptedCamera* camera;
    std::unique_ptr<Cameras> cameras;
};

} // namespace

TEST_F(CamerasTest, AFeedWithoutANameTakesTheFirstCameraAndSwitchesByName) {
    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    EXPECT_EQ(feed->DeviceName(), "Front");
    feed->SetRequestedFrameRate(24);
    ASSERT_TRUE(feed->Start());
    EXPECT_TRUE(feed->IsPlaying());

    LogCapture log;
    feed->SetDeviceName("Back");
    EXPECT_EQ(feed->DeviceName(), "Front") << "a playing feed keeps its camera";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CameraFeed] SetDeviceName"));

    feed->Stop();
    feed->SetDeviceName(cameras->Devices()[1].name);
    ASSERT_TRUE(feed->Start());
    // Two entries show that the refused SetDeviceName opened nothing. The equal rates below show
    // that the 24 requested once survives both the stop and the change of camera.
    EXPECT_EQ(camera->opened, (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(camera->rates, (std::vector<float>{24, 24}));
    EXPECT_EQ(camera->openStreams, 1) << "stopping closed the first camera";
}

TEST_F(CamerasTest, TheNewFrameFlagHoldsForTheFrameItArrivedInOnly) {
    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    EXPECT_EQ(feed->Width(), 0);
    EXPECT_TRUE(feed->Pixels().empty());
    EXPECT_EQ(feed->GetPixel32(0, 0), Color32{});
    ASSERT_TRUE(feed->Start());
    // Three results for four polls: the queue is empty at the last one, which then answers
    // NoFrame. That gives the flags true, false, true, false.
    camera->polls = {CameraPoll::NewFrame, CameraPoll::NoFrame, CameraPoll::NewFrame};

    std::vector<bool> flags;
    for (int frame = 0; frame < 4; ++frame) {
        cameras->PollFeeds(frame / 60.0);
        flags.push_back(feed->DidUpdateThisFrame());
    }
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(feed->Width(), 2);
    EXPECT_EQ(feed->Height(), 1);
    EXPECT_EQ(feed->RotationAngle(), 90);
    // Red is 2 because this is the second frame the script made; a feed stuck on the first would
    // show 1.
    EXPECT_EQ(feed->GetPixel32(0, 0), (Color32{2, 0, 0, 255}));
    // The frame is 2 x 1, so x 9 becomes 1 and y -3 becomes 0, which is the second pixel.
    EXPECT_EQ(feed->GetPixel32(9, -3), (Color32{0, 0, 200, 255})) << "clamped to the edge";

    // A new frame read, then stopped in the same frame: the flag goes with the camera.
    camera->polls = {CameraPoll::NewFrame};
    cameras->PollFeeds(1);
    feed->Stop();
    EXPECT_FALSE(feed->DidUpdateThisFrame());
    EXPECT_EQ(feed->Width(), 2) << "the last frame stays readable";
    // Polling goes on after the stop, to show that a stopped feed does not raise its flag again.
    cameras->PollFeeds(2);
    EXPECT_FALSE(feed->DidUpdateThisFrame());
}

TEST_F(CamerasTest, StartFailuresAreLoggedAndLeaveTheFeedStopped) {
    struct Case {
        const char* name;
        std::string device;
        std::string expectedLog;
    };
    // "Back" stays in the device list but its Open returns null, which separates a camera that
    // will not open from a name that is not listed.
    camera->refused = "Back";
    const Case cases[] = {
        {"unknown camera", "Side", "no camera named \"Side\""},
        {"camera that will not open", "Back", "the camera Back could not be opened"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed(c.device);
        EXPECT_FALSE(feed->Start()) << c.name;
        EXPECT_FALSE(feed->IsPlaying()) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.expectedLog)) << c.name;
    }

    LogCapture log;
    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    feed->SetRequestedFrameRate(-5);
    // NaN needs its own call: it compares false with everything, so a plain check for values below
    // 0 would let it through. After both calls the rate must still be 0.
    feed->SetRequestedFrameRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(feed->RequestedFrameRate(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CameraFeed] SetRequestedFrameRate"));
}

TEST_F(CamerasTest, ACameraThatFailsStopsTheFeedWithALogLine) {
    std::unique_ptr<ICameraFeed> feed = cameras->CreateFeed();
    ASSERT_TRUE(feed->Start());
    // The first poll delivers a picture and the second fails, so the checks below can tell that
    // the failure stops the feed without wiping the frame it already had.
    camera->polls = {CameraPoll::NewFrame, CameraPoll::Failed};
    cameras->PollFeeds(0);
    LogCapture log;
    cameras->PollFeeds(0.1);
    EXPECT_FALSE(feed->IsPlaying());
    EXPECT_FALSE(feed->DidUpdateThisFrame());
    // The feed must let go of the failed stream itself; without that, the later Start would leave
    // two open.
    EXPECT_EQ(camera->openStreams, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CameraFeed] The camera Front stopped delivering frames"));
    EXPECT_EQ(feed->Width(), 2) << "the frame from before the failure stays";
    EXPECT_TRUE(feed->Start()) << "a camera that comes back can be started again";
}

TEST(Cameras, WithoutABackendThereIsNoCameraAndFeedsNeverStart) {
    Cameras none;
    EXPECT_TRUE(none.Devices().empty());
    std::unique_ptr<ICameraFeed> feed = none.CreateFeed();
    // With no device to choose, the feed is still created, with an empty name, so callers need no
    // null check here; the failure shows at Start.
    EXPECT_EQ(feed->DeviceName(), "");
    LogCapture log;
    EXPECT_FALSE(feed->Start());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CameraFeed] Start"));
    none.PollFeeds(0);
    EXPECT_FALSE(feed->DidUpdateThisFrame());
}

TEST_F(CamerasTest, FeedsMayOutliveTheServiceOrGoFirst) {
    std::unique_ptr<ICameraFeed> first = cameras->CreateFeed();
    std::unique_ptr<ICameraFeed> second = cameras->CreateFeed("Back");
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(second->Start());
    // Destroying a playing feed must close its stream, from two open to one, and must also take it
    // off the service's list, since the next PollFeeds would otherwise reach a dead feed.
    second.reset();
    EXPECT_EQ(camera->openStreams, 1);
    // One result is enough, as only `first` is left to take from the queue.
    camera->polls = {CameraPoll::NewFrame};
    cameras->PollFeeds(0);
    EXPECT_TRUE(first->DidUpdateThisFrame());

    // Destroys the service while a feed is playing. The feed must drop its camera but keep its
    // last picture, and a later Start has to fail instead of reaching for the service that is
    // gone.
    cameras.reset();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(first->Width(), 2);
    EXPECT_FALSE(first->Start());
}
