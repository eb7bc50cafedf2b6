// Tests of the progress bar's width and its end-of-frame update.
#include "ui/ProgressBar.h"

#include "platform/core/Log.h"
#include "tests/platform/UITestScene.h"
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Checks how a progress value becomes a fill width, and when that width is written. The fixture
// builds a 300-wide track with a 10-wide fill under it and connects both in SetUp. No width
// expected from a request is 10, so reading 10 shows that nothing has been applied yet. Tests
// therefore read the width before and after ui.Frame(), which is where a pending SetProgress takes
// effect.
class ProgressBarTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& track = ui.Box("track", 200, 200, 300, 20);
    SceneObject& fill = ui.Box("fill", 50, 200, 10, 20, &track);
    ProgressBar& progress = *track.AddComponent<ProgressBar>();

    void SetUp() override {
        progress.barFillArea = &track.Rect();
        progress.bar = &fill.Rect();
    }
    float BarWidth() const { return fill.Rect().Width(); }
};

TEST_F(ProgressBarTest, WidthGrowsFromTheMinimumToTheTrack) {
    EXPECT_EQ(progress.MinSize(), 60);
    EXPECT_EQ(progress.GetBarWidth(0), 60);
    // The width runs linearly from 60 to 300: 60 + 0.5 * (300 - 60) = 180.
    EXPECT_EQ(progress.GetBarWidth(0.5f), 180);
    EXPECT_EQ(progress.GetBarWidth(1), 300);
}

TEST_F(ProgressBarTest, ProgressIsAppliedAtTheEndOfTheFrameAndTheLastRequestWins) {
    progress.SetProgress(1);
    progress.SetProgress(0);
    EXPECT_EQ(BarWidth(), 10);
    ui.Frame();
    EXPECT_EQ(BarWidth(), 60);
}

TEST_F(ProgressBarTest, RequestWhileHiddenWaitsForTheFirstUpdate) {
    track.SetActive(false);
    progress.SetProgress(0.5f);
    EXPECT_TRUE(progress.setOnUpdate);
    ui.Frame();
    EXPECT_EQ(BarWidth(), 10);
    track.SetActive(true);
    ui.Frame();
    EXPECT_EQ(BarWidth(), 180);
    EXPECT_FALSE(progress.setOnUpdate);
}

TEST_F(ProgressBarTest, AnimatedProgressStartsAtOnceAndReplacesEarlierWork) {
    UIAnimation::Height(fill.Rect(), 5, 1).Play();
    // Leaves a request pending for the end of the frame. The animated call below must drop it, or
    // the bar would jump to 300 during the delay.
    progress.SetProgress(1);
    progress.SetProgressAnimated(0, 1, 1, 0.25f);
    EXPECT_EQ(BarWidth(), 60);
    UIAnimation* width = UIAnimation::GetAnimation(fill, UIAnimation::Type::Width);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->startDelay, 0.25f);
    EXPECT_EQ(UIAnimation::GetAnimation(fill, UIAnimation::Type::Height), nullptr);
    ui.Frame(0.25f); // the delay
    EXPECT_EQ(BarWidth(), 60) << "the deferred request does not cut in";
    ui.Frame(0.25f);
    // A quarter of the one-second run is done: 60 + 0.25 * 240 = 120.
    EXPECT_EQ(BarWidth(), 120);
    for (int i = 0; i < 3; ++i) {
        ui.Frame(0.25f);
    }
    EXPECT_EQ(BarWidth(), 300);
}

TEST_F(ProgressBarTest, BarWithoutItsPartsWarnsAndDoesNothing) {
    LogCapture log;
    progress.bar = nullptr;
    progress.SetProgress(1);
    progress.SetProgressAnimated(0, 1, 1);
    ui.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ProgressBar] SetProgress: track has no bar or no track"));
    EXPECT_EQ(BarWidth(), 10);
}

} // namespace
} // namespace Tovan
