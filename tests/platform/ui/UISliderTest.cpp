// Tests of the slider driven by real pointer events.
#include "platform/ui/UISlider.h"

#include "platform/core/Log.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/UITestScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

using Testing::UITestScene;
using Direction = UISlider::Direction;

// Presses and drags sliders of all four directions and checks the value, the reports and the
// placement of the fill and the handle. MakeSlider builds the parts around screen point (200,
// 200), with a track from 100 to 300 along its axis, so a pointer at 150 stands for a quarter of
// the range. The listener it connects gathers changes in the shared `reports`, which tests clear
// after their own setup. Tests that loop over directions destroy the slider and run a frame before
// building the next one in the same place.
bool IsVertical(Direction direction) {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

class UISliderTest : public ::testing::Test {
protected:
    UITestScene ui;
    std::vector<float> reports;

    // A slider centred on (200, 200): 200 x 20 (screen x 100..300) or, vertical, 20 x 200 (y 100..300),
    // with a stretched fill and a 20-unit handle.
    UISlider* MakeSlider(Direction direction, SceneObject* parent = nullptr) {
        bool vertical = IsVertical(direction);
        Vector2 size = vertical ? Vector2{20, 200} : Vector2{200, 20};
        SceneObject& track = ui.Box("slider", 200, 200, size.x, size.y, parent);
        auto* slider = track.AddComponent<UISlider>();
        slider->direction = direction;
        SceneObject& fill = track.CreateChild("fill");
        // No size of its own, so the fill spans exactly the area between the anchors that the
        // slider moves.
        fill.Rect().SetSizeDelta({0, 0});
        SceneObject& handle = track.CreateChild("handle");
        // 20 units along the track and nothing extra across it, where the anchors give the size.
        handle.Rect().SetSizeDelta(vertical ? Vector2{0, 20} : Vector2{20, 0});
        handle.AddComponent<UIImage>();
        slider->fillRect = &fill;
        slider->handleRect = &handle;
        slider->onValueChanged.Connect([this](float value) { reports.push_back(value); });
        ui.Frame();
        return slider;
    }

    void Tap(Vector2 point) {
        ui.Down(0, point);
        ui.Up(0, point);
    }
};

TEST_F(UISliderTest, PressSetsTheValueUnderThePointer) {
    struct Case {
        const char* name;
        Direction direction;
        float min, max;
        bool whole;
        Vector2 press;
        float expected;
    };
    // The press is turned into a share of the track: (163 - 100) / 200 * 10 = 3.15 rounds to 3,
    // and 171 gives 3.55, which rounds to 4. Reversed directions take one minus the share, and the
    // position across the track has no effect, as with y 195.
    const Case cases[] = {
        {"left to right", Direction::LeftToRight, 0, 1, false, {150, 200}, 0.25f},
        {"a wider range", Direction::LeftToRight, 0, 100, false, {250, 195}, 75},
        {"an offset range at the right end", Direction::LeftToRight, 10, 20, false, {300, 200}, 20},
        {"whole numbers round down", Direction::LeftToRight, 0, 10, true, {163, 200}, 3},
        {"whole numbers round up", Direction::LeftToRight, 0, 10, true, {171, 200}, 4},
        {"right to left", Direction::RightToLeft, 0, 1, false, {150, 200}, 0.75f},
        {"bottom to top", Direction::BottomToTop, 0, 1, false, {200, 150}, 0.25f},
        {"top to bottom", Direction::TopToBottom, 0, 1, false, {200, 150}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISlider* slider = MakeSlider(c.direction);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Puts the handle at the low end, away from the pressed points, because a press on the
        // handle would hold the value instead of jumping to the pointer.
        slider->SetValueWithoutNotify(c.min);
        reports.clear();
        Tap(c.press);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
        // One report for the whole tap: the press sets the value and the release must not repeat
        // it.
        EXPECT_EQ(reports, (std::vector<float>{c.expected}));
        ui.scene.Destroy(slider->Object());
        ui.Frame();
    }
}

TEST_F(UISliderTest, DragFollowsThePointerAndStopsAtTheEnds) {
    UISlider* slider = MakeSlider(Direction::LeftToRight);
    ui.Down(0, {150, 200});
    ui.Move(0, {250, 200});
    ui.Move(0, {400, 260});
    ui.Move(0, {20, 200});
    ui.Up(0, {20, 200});
    // Past either end the value stops at the limit, so x 400 gives 1 and x 20 gives 0. Leaving the
    // track sideways, at y 260, does not end the drag, and the release adds no report.
    EXPECT_EQ(reports, (std::vector<float>{0.25f, 0.75f, 1, 0}));
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(UISliderTest, FillAndHandleFollowTheValue) {
    struct Case {
        const char* name;
        Direction direction;
        Vector2 fillMin, fillMax, handleAnchor;
        Vector2 handleCentre;
    };
    // Value 0.3 of the range.
    const Case cases[] = {
        {"left to right", Direction::LeftToRight, {0, 0}, {0.3f, 1}, {0.3f, 0}, {160, 200}},
        {"right to left", Direction::RightToLeft, {0.7f, 0}, {1, 1}, {0.7f, 0}, {240, 200}},
        {"bottom to top", Direction::BottomToTop, {0, 0}, {1, 0.3f}, {0, 0.3f}, {200, 160}},
        {"top to bottom", Direction::TopToBottom, {0, 0.7f}, {1, 1}, {0, 0.7f}, {200, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISlider* slider = MakeSlider(c.direction);
        slider->SetValue(0.3f);
        UIRect& fill = slider->fillRect->Rect();
        UIRect& handle = slider->handleRect->Rect();
        EXPECT_EQ(fill.AnchorMin(), c.fillMin);
        EXPECT_EQ(fill.AnchorMax(), c.fillMax);
        EXPECT_EQ(handle.AnchorMin(), c.handleAnchor);
        Vector2 centre = handle.WorldPosition();
        EXPECT_NEAR(centre.x, c.handleCentre.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.handleCentre.y, 1e-3f);
        ui.scene.Destroy(slider->Object());
        ui.Frame();
    }
}

TEST_F(UISliderTest, PressOnTheHandleKeepsItUnderThePointer) {
    UISlider* slider = MakeSlider(Direction::LeftToRight);
    slider->SetValue(0.5f); // the handle covers x 190..210
    reports.clear();
    ui.Down(0, {205, 200});
    // The press is 5 units right of the handle's centre. Jumping to the pointer would give 0.525;
    // keeping the grip leaves 0.5, and the move to 255 puts the centre at 250, which is 0.75.
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    ui.Move(0, {255, 200});
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    ui.Up(0, {255, 200});
    // A later press beside the handle jumps again.
    Tap({120, 200});
    // The handle now covers 240 to 260, so this press misses it. The earlier grip of 5 units must
    // be forgotten, or the result would be 0.075.
    EXPECT_FLOAT_EQ(slider->Value(), 0.1f);
}

TEST_F(UISliderTest, SetValueClampsAndNotifiesOnlyChanges) {
    UISlider* slider = MakeSlider(Direction::LeftToRight);
    slider->maxValue = 10;
    ui.Frame();
    reports.clear();
    struct Step {
        float value;
        bool notify;
        float expected;
        std::vector<float> reports;
    };
    // The order matters, since each step starts from the value the last one left. The second 4 is
    // silent because nothing changes, and 25 is reported as the clamped 10.
    const Step steps[] = {
        {4, true, 4, {4}}, {4, true, 4, {}}, {6, false, 6, {}}, {25, true, 10, {10}}, {-3, true, 0, {0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        reports.clear();
        if (step.notify) {
            slider->SetValue(step.value);
        } else {
            slider->SetValueWithoutNotify(step.value);
        }
        EXPECT_EQ(slider->Value(), step.expected);
        EXPECT_EQ(reports, step.reports);
    }
    LogCapture log;
    slider->SetValue(std::nanf(""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[UISlider]"));
    // NaN would slip through a clamp made of plain comparisons, so it must be refused and the
    // previous value kept.
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(UISliderTest, RangeChangedAtRunTimeClampsTheValue) {
    UISlider* slider = MakeSlider(Direction::LeftToRight);
    slider->SetValue(0.8f);
    reports.clear();
    slider->maxValue = 0.5f;
    // The range is a plain field, so the new limit is expected to take effect in the next frame,
    // with one report for the clamped value.
    ui.Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(reports, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(slider->fillRect->Rect().AnchorMax().x, 1);
    slider->maxValue = 1;
    ui.Frame();
    // The value stays at 0.5, half of the restored range; the earlier 0.8 does not come back.
    EXPECT_FLOAT_EQ(slider->fillRect->Rect().AnchorMax().x, 0.5f);
}

TEST_F(UISliderTest, NonInteractableSliderIgnoresThePointer) {
    UISlider* slider = MakeSlider(Direction::LeftToRight);
    slider->interactable = false;
    // On an interactable slider this tap would set 0.75.
    Tap({250, 200});
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UISliderTest, DraggingASliderInsideAScrollViewDoesNotScroll) {
    SceneObject& view = ui.Box("viewport", 200, 200, 400, 400);
    auto* scroll = view.AddComponent<ScrollView>();
    SceneObject& content = view.CreateChild("content");
    content.Rect().SetAnchors({0, 1}, {0, 1});
    content.Rect().SetPivot({0, 1});
    content.Rect().SetSizeDelta({400, 2000});
    scroll->content = &content;
    UISlider* slider = MakeSlider(Direction::LeftToRight, &content);
    ui.Down(0, {150, 200});
    // The first move is straight up, the way the list scrolls, so the view would start a drag here
    // if the slider did not keep the gesture. The value then follows x alone: (250 - 100) / 200 =
    // 0.75.
    ui.Move(0, {150, 230});
    ui.Move(0, {250, 260});
    ui.Up(0, {250, 260});
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 0}));
}

} // namespace
} // namespace Tovan
