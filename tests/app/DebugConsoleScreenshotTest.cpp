// Draws the game with the debug console up, headless, in a portrait and a landscape window: the
// dark overlay over the home screen, the selected "Logs" tab, the clear and close buttons inside
// the window, and log lines of every level in their colours, newest on top; F12 and the back key
// hide it.
// With HUESET_SCREENSHOT_DIR set, the shots are kept there for looking at.
#include "app/DebugConsoleBuilder.h"
#include "app/GameLook.h"
#include "app/GameScene.h"
#include "debug/GameDebugManager.h"
#include "tests/platform/HeadlessRun.h"
#include "tests/platform/ScreenshotPixels.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Tovan::Hueset {
namespace {

using B = DebugConsoleBuilder;
using Fieldkit::GameDebugManager;
constexpr int kTolerance = 3;

class DebugConsoleScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    int width = GetParam().first;
    int height = GetParam().second;
    // The console's canvas keeps the design's 1080-unit short side.
    float scale = static_cast<float>(std::min(width, height)) / 1080.0f;
    Tovan::Testing::HeadlessRun run{fmt::format("debug-console-{}x{}", width, height), width, height};

    void TearDown() override { run.KeepShots(fmt::format("{}x{}", width, height)); }
    void ExpectColor(const Texture& image, float x, float yFromTop, Color expected, const char* what) {
        Tovan::Testing::ExpectPixelColor(image, x, yFromTop, expected, kTolerance, what);
    }
    // Whether some pixel of the row of log lines `row` (0 on top) has this colour.
    bool RowHas(const Texture& image, int row, Color ink) const {
        float top = (B::kBarHeight + 12 + GameLook::kDebugRowHeight * static_cast<float>(row)) * scale;
        for (int y = static_cast<int>(top); y < static_cast<int>(top + GameLook::kDebugRowHeight * scale);
             ++y) {
            for (int x = static_cast<int>(40 * scale); x < static_cast<int>(700 * scale); ++x) {
                if (Tovan::Testing::NearColor(
                        Tovan::Testing::PixelFromTop(image, static_cast<float>(x), static_cast<float>(y)),
                        ink, 8)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_P(DebugConsoleScreenshotTest, TheConsoleCoversTheGameWithItsTabsButtonsAndColouredLines) {
    std::unique_ptr<Application> app =
        run.Open("frames 3\nscreenshot console.png\nkey debug\nframes 2\n"
                 "screenshot hidden.png\nkey debug\nframes 2\nkey back\nframes 2\n"
                 "screenshot back.png\nquit\n");
    ASSERT_TRUE(app);
    GameSceneOptions options;
    options.debug = true;
    GameScene::Build(app->GetScene(), options);
    GameDebugManager::Log("MobileAdsManager", "Initializing the ads with the local network");
    GameDebugManager::LogWarning("AdMob", "Banner Ad failed to load: no fill");
    Log::Exception(std::runtime_error("the ad view went away"), "AdMob");
    GameDebugManager::Log("AdMob", "Banner Ad loaded");
    ASSERT_EQ(app->Run(), 0);

    TexturePtr shot = run.Screenshot("console.png");
    ASSERT_TRUE(shot);
    ExpectColor(*shot, 4, 4, GameLook::kDebugBackdrop, "the backdrop");
    ExpectColor(*shot, (B::kMargin + 12) * scale, B::kBarHeight / 2 * scale, GameLook::kDebugTabSelected,
                "the Logs tab, selected");
    ExpectColor(*shot, static_cast<float>(width) - (B::kMargin + 8) * scale, (B::kBarHeight / 2 + 30) * scale,
                GameLook::kDebugButton, "the close button, inside the window");
    ExpectColor(*shot, static_cast<float>(width) / 2, static_cast<float>(height) - (B::kMargin + 8) * scale,
                GameLook::kDebugPanel, "the log's panel, down to the window's foot");
    // Newest first, in the order they were logged. The ads manager starts in the first frame, after
    // the lines above: a headless run has no web client, so it logs that it waits for a connection,
    // that there is no client, and the network error. Then the last line, the exception, the
    // warning, the first line.
    EXPECT_TRUE(RowHas(*shot, 0, GameLook::kDebugErrorInk)) << "the ads manager's network error";
    EXPECT_TRUE(RowHas(*shot, 1, GameLook::kDebugWarningInk)) << "the ads manager's missing client";
    EXPECT_FALSE(RowHas(*shot, 2, GameLook::kDebugErrorInk)) << "the ads manager's wait, plain";
    EXPECT_TRUE(RowHas(*shot, 3, GameLook::kDebugInk)) << "the newest line";
    EXPECT_TRUE(RowHas(*shot, 4, GameLook::kDebugErrorInk)) << "the exception in the error colour";
    EXPECT_TRUE(RowHas(*shot, 5, GameLook::kDebugWarningInk)) << "the warning in its colour";
    EXPECT_FALSE(RowHas(*shot, 6, GameLook::kDebugErrorInk)) << "the first line, plain";

    TexturePtr hidden = run.Screenshot("hidden.png");
    ASSERT_TRUE(hidden);
    ExpectColor(*hidden, 4, 4, GameLook::kPaper, "the home screen after F12");
    // The back key closes the console, shown again, and leaves the game running on its home screen.
    TexturePtr back = run.Screenshot("back.png");
    ASSERT_TRUE(back);
    ExpectColor(*back, 4, 4, GameLook::kPaper, "the home screen after the back key");
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, DebugConsoleScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace Tovan::Hueset
