// Runs the real frame loop headless on the framework showcase, driven by a script that navigates
// forward, opens a popup from a list row, closes it with the back key, goes back, opens a section
// of the expandable list, and checks what was drawn at each step.
#include "app/ShowcaseScene.h"

#include "app/GameLook.h"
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

bool Near(Color32 a, Color b) {
    return Testing::NearColor(a, b, kTolerance);
}

// The colour seen through the dim layer of an open popup.
Color Dimmed(Color below) {
    return Testing::SeenThrough(Look::kShowcaseDim, below);
}

class ShowcaseSceneTest : public ::testing::Test {
protected:
    Testing::HeadlessRun run{"showcase-" + Testing::HeadlessRun::CurrentTestName(), kWidth, kHeight};

    int RunScript(const std::string& script) {
        run.options.showcase = true;
        return run.Run(script, ShowcaseScene::Build);
    }

    TexturePtr Screenshot(const char* name) { return run.Screenshot(name); }
};

TEST_F(ShowcaseSceneTest, NavigatesForwardOpensAPopupClosesItWithTheBackKeyAndGoesBack) {
    // Each screenshot is followed by a frame, so that the next press is not drawn in it.
    int exitCode = RunScript("frames 3\nscreenshot home.png\nframes 1\n"
                             "tap 360 330\nframes 8\nscreenshot swipe.png\n"
                             "wait 0.6\nscreenshot list.png\nframes 1\n"
                             "tap 360 700\nwait 0.6\nscreenshot popup.png\nframes 1\n"
                             "key back\nwait 0.6\nscreenshot closed.png\nframes 1\n"
                             "key back\nwait 0.6\nscreenshot home-again.png\nframes 1\n"
                             "tap 360 510\nwait 0.6\nscreenshot sections.png\nframes 1\n"
                             "tap 360 255\nwait 0.6\nscreenshot expanded.png\nframes 1\n"
                             "tap 64 80\nwait 0.6\nscreenshot final.png\nquit\n");
    ASSERT_EQ(exitCode, 0) << "the headless run could not start or a screenshot failed";

    TexturePtr home = Screenshot("home.png");
    ASSERT_TRUE(home);
    ASSERT_EQ(home->Width(), kWidth);
    ASSERT_EQ(home->Height(), kHeight);
    ExpectColor(*home, 700, 20, Look::kToolkitHeader, "home header");
    ExpectColor(*home, 64, 80, Look::kToolkitHeader, "no back button at home");
    ExpectColor(*home, 660, 300, Look::kCard, "first card");
    ExpectColor(*home, 360, 1000, Look::kPaper, "background below the cards");

    // Half way through the swipe the list has come in from the right over part of home.
    TexturePtr swipe = Screenshot("swipe.png");
    ASSERT_TRUE(swipe);
    ExpectColor(*swipe, 10, 20, Look::kToolkitHeader, "home still at the left");
    ExpectColor(*swipe, 710, 20, Look::kListHeader, "list entering at the right");

    TexturePtr list = Screenshot("list.png");
    ASSERT_TRUE(list);
    ExpectColor(*list, 700, 20, Look::kListHeader, "list header");
    EXPECT_FALSE(Near(PixelFromTop(*list, 30, 80), Look::kListHeader)) << "the back button shows";
    ExpectColor(*list, 560, 215, Look::kCard, "first row");
    ExpectColor(*list, 560, 320, Look::kShowcaseRowOdd, "second row");

    // A row opened the popup: its panel over a dimmed list.
    TexturePtr popup = Screenshot("popup.png");
    ASSERT_TRUE(popup);
    ExpectColor(*popup, 120, 800, Look::kCard, "popup panel");
    ExpectColor(*popup, 700, 1272, Dimmed(Look::kPaper), "dimmed background");
    ExpectColor(*popup, 700, 20, Dimmed(Look::kListHeader), "dimmed header");

    // The back key closed only the popup.
    TexturePtr closed = Screenshot("closed.png");
    ASSERT_TRUE(closed);
    ExpectColor(*closed, 700, 20, Look::kListHeader, "still the list");
    ExpectColor(*closed, 700, 1272, Look::kPaper, "no dim layer");

    // The second press went back, and the back button faded out.
    TexturePtr homeAgain = Screenshot("home-again.png");
    ASSERT_TRUE(homeAgain);
    ExpectColor(*homeAgain, 700, 20, Look::kToolkitHeader, "home again");
    ExpectColor(*homeAgain, 64, 80, Look::kToolkitHeader, "back button gone");

    TexturePtr sections = Screenshot("sections.png");
    ASSERT_TRUE(sections);
    ExpectColor(*sections, 700, 20, Look::kSectionsHeader, "faded to the sections");
    ExpectColor(*sections, 126, 420, Look::kCard, "the second section, closed");

    // The first section grew and pushed the others down: its palette shows where the second was.
    TexturePtr expanded = Screenshot("expanded.png");
    ASSERT_TRUE(expanded);
    ExpectColor(*expanded, 126, 420, Look::kSampleColors[0], "the first section's palette");

    // The back button went home, to the same picture as the back key did.
    TexturePtr final = Screenshot("final.png");
    ASSERT_TRUE(final);
    EXPECT_TRUE(final->Pixels32() == homeAgain->Pixels32());
    ExpectColor(*final, 700, 20, Look::kToolkitHeader, "home at the end");
}

} // namespace
} // namespace Tovan
