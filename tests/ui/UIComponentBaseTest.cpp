// Tests of the UI component base: lazy rectangle and group alpha, and the shake, pulse and twist
// effects.
#include "ui/UIComponentBase.h"

#include "platform/ui/GroupAlpha.h"
#include "tests/platform/UITestScene.h"
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

// Adds nothing to the base. It is a plain component to put on an element, through which the tests
// reach the base's effects and routine handles.
class Effects : public Cloneable<Effects, UIComponentBase> {};

constexpr float kFrame = 0.25f;

class UIComponentBaseTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& box = ui.Box("box", 100, 100, 50, 50);
    Effects& effects = *box.AddComponent<Effects>();
    UIRect& rect = box.Rect();

    // Runs `frames` frames, recording `read` after each.
    template <typename Read> std::vector<float> Record(int frames, Read read) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            ui.Frame(kFrame);
            seen.push_back(read());
        }
        return seen;
    }
};

TEST_F(UIComponentBaseTest, GroupAlphaIsFoundOrAddedOnce) {
    GroupAlpha& group = effects.CG();
    EXPECT_EQ(&effects.CG(), &group);
    EXPECT_EQ(box.GetComponents<GroupAlpha>().size(), 1u);
    EXPECT_EQ(&effects.RectT(), &rect);

    SceneObject& other = ui.Root().CreateChild("other");
    auto* existing = other.AddComponent<GroupAlpha>();
    // A group alpha already on the element is used as it is, and no second one is added.
    EXPECT_EQ(&other.AddComponent<Effects>()->CG(), existing);
}

TEST_F(UIComponentBaseTest, ShakeAlternatesAroundTheOriginThenReturns) {
    effects.Shake(100, 3, 10, kFrame);
    EXPECT_TRUE(effects.IsRoutineRunning(effects.shakeRoutine));
    auto x = Record(5, [&] { return rect.AnchoredPosition().x; });
    // Three swings of one frame each, first to 100 − 10, then the return to 100. The handle is
    // cleared once the routine has ended.
    EXPECT_EQ(x, (std::vector<float>{90, 110, 90, 100, 100}));
    EXPECT_FALSE(effects.shakeRoutine.IsSet());
}

TEST_F(UIComponentBaseTest, NewShakeReplacesTheRunningOne) {
    effects.Shake(100, 4, 10, kFrame);
    // The handle is copied because the second Shake stores its own in the same member.
    RoutineHandle first = effects.shakeRoutine;
    ui.Frame(kFrame);
    effects.Shake(100, 1, 20, kFrame);
    EXPECT_FALSE(effects.IsRoutineRunning(first));
    auto x = Record(3, [&] { return rect.AnchoredPosition().x; });
    // The new shake begins with its own first swing, 100 − 20. A leftover of the old one would
    // still mix in offsets of 10.
    EXPECT_EQ(x, (std::vector<float>{80, 100, 100}));
}

TEST_F(UIComponentBaseTest, PulseScalesUpAndBackEachTime) {
    effects.Pulse({1, 1, 1}, 2, 1.5f, 2 * kFrame);
    auto scale = Record(5, [&] { return rect.LocalScale().x; });
    // Each pulse lasts two frames: one to reach 1.5 and one to return to 1.
    EXPECT_EQ(scale, (std::vector<float>{1.5f, 1, 1.5f, 1, 1}));
    EXPECT_EQ(rect.LocalScale().y, 1);
    EXPECT_FALSE(effects.pulseRoutine.IsSet());
}

TEST_F(UIComponentBaseTest, SinglePulseJumpsThenEasesBack) {
    // The z scale differs from the 1 passed in, to show that the pulse changes x and y alone.
    rect.SetLocalScale({1, 1, 3});
    effects.SinglePulse({1, 1, 1}, 1.5f, 2 * kFrame);
    // The jump happens inside the call, before any frame runs.
    EXPECT_EQ(rect.LocalScale(), Vector3(1.5f, 1.5f, 3));
    auto scale = Record(2, [&] { return rect.LocalScale().y; });
    EXPECT_EQ(scale, (std::vector<float>{1.0625f, 1})); // EaseOut at half way: 1.5 − 0.5 × 0.875
}

TEST_F(UIComponentBaseTest, TwistRocksBothWaysThenSettlesAtZero) {
    effects.Twist(2, 10, kFrame);
    auto angle = Record(5, [&] { return rect.LocalRotation().z; });
    // A count of 2 gives the swings −10, 10 and −10, one frame each, before the angle settles at
    // 0.
    EXPECT_EQ(angle, (std::vector<float>{-10, 10, -10, 0, 0}));
    EXPECT_FALSE(effects.twistRoutine.IsSet());
}

TEST_F(UIComponentBaseTest, EffectWithNothingToRepeatIsNotLeftRunning) {
    effects.Pulse({1, 1, 1}, 0, 2, 1);
    // With zero pulses the routine is over before Pulse returns. The handle must not be stored as
    // if it were running, and the scale stays untouched.
    EXPECT_FALSE(effects.pulseRoutine.IsSet());
    EXPECT_EQ(rect.LocalScale().x, 1);
}

} // namespace
} // namespace Tovan
