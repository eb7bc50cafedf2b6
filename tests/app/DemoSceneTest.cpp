// Runs the real frame loop headless on the demo scene, driven by a script, and checks what it drew.
#include "app/DemoScene.h"

#include "app/GameLook.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "tests/app/DemoShotChecks.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan {
namespace {

constexpr int kWidth = Testing::kDemoShotWidth;
constexpr int kHeight = Testing::kDemoShotHeight;

using Testing::PixelFromTop;

void ExpectColor(const Texture& image, int x, int yFromTop, Color expected, const char* what) {
    Testing::ExpectDemoColor(image, x, yFromTop, expected, what);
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
    Testing::ExpectDemoAsBuilt(*before);
    Testing::ExpectDemoRecoloured(*after);
    // The drag begins past the threshold, at 1089; 192 more pixels are two rows of 92 plus spacing 4,
    // so row 3 (an even one) now starts at the top of the list and row 4 below it.
    TexturePtr scrolled = Screenshot("scrolled.png");
    ASSERT_TRUE(scrolled);
    ExpectColor(*scrolled, 600, 660, Hueset::GameLook::kCard, "row 3 at the top of the list");
    ExpectColor(*scrolled, 600, 760, Hueset::GameLook::kDemoRowOdd, "row 4 below it");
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

TEST_F(DemoSceneTest, PressTapsTheNamedButtonThroughTheEventSystem) {
    ASSERT_EQ(RunScript("frames 2\npress button\nframes 2\nscreenshot by-name.png\nquit\n"), 0);
    TexturePtr byName = Screenshot("by-name.png");
    ASSERT_TRUE(byName);
    Testing::ExpectDemoRecoloured(*byName);
    ASSERT_EQ(RunScript("frames 2\npress demo_canvas/button\nframes 2\nscreenshot by-path.png\nquit\n"), 0);
    TexturePtr byPath = Screenshot("by-path.png");
    ASSERT_TRUE(byPath);
    Testing::ExpectDemoRecoloured(*byPath);
}

TEST_F(DemoSceneTest, PressOfAMissingOrInactiveNameStopsTheRunNamingTheLine) {
    struct Case {
        const char* name;
        bool deactivateButton;
    };
    for (const Case c : {Case{"no_such_button", false}, Case{"button", true}}) {
        LogCapture capture;
        run.options.demo = true;
        int exitCode = run.Run(fmt::format("frames 2\n# the swatch's button\npress {}\nframes 2\n"
                                           "screenshot never.png\n",
                                           c.name),
                               [&](Scene& scene) {
                                   DemoScene::Build(scene);
                                   if (c.deactivateButton) {
                                       scene.Find("button")->SetActive(false);
                                   }
                               });
        EXPECT_EQ(exitCode, 1) << c.name;
        EXPECT_TRUE(capture.Contains(
            LogLevel::Error,
            fmt::format("line 3: press \"{}\": no active, visible object has that name", c.name)))
            << c.name;
        EXPECT_FALSE(std::filesystem::exists(run.folder / "never.png")) << "the run goes no further";
    }
}

TEST_F(DemoSceneTest, MalformedScriptStopsBeforeRunning) {
    EXPECT_EQ(RunScript("frames 2\nwiggle 3 4\n"), -1);
}

} // namespace
} // namespace Tovan
