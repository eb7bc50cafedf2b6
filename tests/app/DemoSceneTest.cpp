// Runs the real frame loop headless on the demo scene, driven by a script, and checks what it drew.
#include "app/DemoScene.h"

#include "app/GameLook.h"
#include "platform/files/FileSystem.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

namespace Look = Hueset::GameLook;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

using Testing::PixelFromTop;

// How far each channel of a shot may be from the colour the scene drew.
constexpr int kTolerance = 2;

void ExpectColor(const Texture& image, int x, int yFromTop, Color expected, const char* what) {
    Testing::ExpectPixelColor(image, x, yFromTop, expected, kTolerance, what);
}

class DemoSceneTest : public ::testing::Test {
protected:
    Testing::HeadlessRun run{"demo-" + Testing::HeadlessRun::CurrentTestName(), kWidth, kHeight};

    int RunScript(const std::string& script, const std::string& recordPath = {}) {
        run.options.demo = true;
        run.options.recordPath = recordPath;
        return run.Run(script, DemoScene::Build);
    }

    TexturePtr Screenshot(const char* name) { return run.Screenshot(name); }
};

TEST_F(DemoSceneTest, DrawsPanelMaskAndListAndTheButtonRecolours) {
    int exitCode =
        // Tap the button, then drag the list up by two rows, hold still so no fling follows, and let go.
        RunScript("frames 2\nscreenshot before.png\nframes 1\ntap 540 440\nframes 2\nscreenshot after.png\n"
                  "down 0 360 1100\nmove 0 360 1089\nmove 0 360 1000\nmove 0 360 897\nframes 30\n"
                  "up 0 360 897\nwait 2\nscreenshot scrolled.png\nquit\n");
    ASSERT_EQ(exitCode, 0) << "the headless run could not start or a screenshot failed";
    TexturePtr before = Screenshot("before.png");
    TexturePtr after = Screenshot("after.png");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->Width(), kWidth);
    ASSERT_EQ(before->Height(), kHeight);

    ExpectColor(*before, 10, 10, Look::kToolkitHeader, "header");
    ExpectColor(*before, 360, 570, Look::kPaper, "background");
    ExpectColor(*before, 600, 300, Look::kSampleColors[0], "swatch before the tap");
    ExpectColor(*before, 430, 400, Look::kInk, "button keeps its own colour");
    ExpectColor(*after, 600, 300, Look::kPrimary, "swatch after the tap");
    // The disc mask hides the picture's corner but not its middle.
    ExpectColor(*before, 70, 230, Look::kPaper, "masked-out corner");
    Color32 middle = PixelFromTop(*before, 165, 325);
    EXPECT_EQ(middle.a, 255);
    EXPECT_NE(middle, Look::kPaper.ToColor32());
    // First list row, right of its label, and the second row's shade.
    ExpectColor(*before, 600, 660, Look::kCard, "first row");
    ExpectColor(*before, 600, 760, Look::kDemoRowOdd, "second row");
    // The drag begins past the threshold, at 1089; 192 more pixels are two rows of 92 plus spacing 4,
    // so row 3 (an even one) now starts at the top of the list and row 4 below it.
    TexturePtr scrolled = Screenshot("scrolled.png");
    ASSERT_TRUE(scrolled);
    ExpectColor(*scrolled, 600, 660, Look::kCard, "row 3 at the top of the list");
    ExpectColor(*scrolled, 600, 760, Look::kDemoRowOdd, "row 4 below it");

    // The title's white glyphs sit on the header.
    bool titleInk = false;
    for (int x = 100; x < 620 && !titleInk; ++x) {
        titleInk = PixelFromTop(*before, x, 80) == Color32{255, 255, 255, 255};
    }
    EXPECT_TRUE(titleInk);
}

TEST_F(DemoSceneTest, RecordedSessionReplaysToTheSamePicture) {
    std::string record = (run.folder / "session.script").string();
    ASSERT_EQ(RunScript("frames 3\ntap 540 440\nframes 3\nscreenshot first.png\nquit\n", record), 0);
    std::optional<std::string> recorded = FileSystem::ReadText(record);
    ASSERT_TRUE(recorded);
    // The recording holds the press and release; replaying it and shooting at the end gives the same frame.
    EXPECT_NE(recorded->find("down 0 540 440"), std::string::npos) << *recorded;
    std::string replay = *recorded;
    size_t quit = replay.rfind("quit");
    if (quit != std::string::npos) {
        replay.erase(quit);
    }
    ASSERT_EQ(RunScript(replay + "screenshot second.png\nquit\n"), 0);
    TexturePtr first = Screenshot("first.png");
    TexturePtr second = Screenshot("second.png");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Pixels32(), second->Pixels32());
}

TEST_F(DemoSceneTest, MalformedScriptStopsBeforeRunning) {
    EXPECT_EQ(RunScript("frames 2\nwiggle 3 4\n"), -1);
}

} // namespace
} // namespace Tovan
