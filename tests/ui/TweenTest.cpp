// Tests of the tween engine on the injectable wall clock: styles, curves, loops, retargeting and
// removal.
#include "ui/Tween.h"

#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "tests/platform/UITestScene.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Tovan {
namespace {

using TweenType = Tween::TweenType;
using TweenStyle = Tween::TweenStyle;
using LoopType = Tween::LoopType;
using std::chrono::milliseconds;

// Timing tests on a wall clock that moves only when told; the frame time is deliberately unrelated.
class TweenTest : public ::testing::Test {
protected:
    // Declared first because box and group below are built from it, and members are initialised in
    // the order of their declaration.
    Testing::UITestScene ui;
    // Times of this size need double precision. Near 1.7e12 neighbouring floats lie 131072 apart,
    // so a window of 100 ms kept in floats would vanish in rounding.
    std::chrono::system_clock::time_point now{milliseconds(1'700'000'000'000)};
    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>(now);
    SceneObject& box = ui.Box("box", 100, 100, 50, 50);
    GroupAlpha& group = *box.AddComponent<GroupAlpha>();
    int finishedCount = 0;

    // Runs before each test body, so tweens made there already read this clock. The fixture keeps
    // its own pointer to it and moves time through that.
    void SetUp() override { ui.scene.SetWallClock(clock); }
    // Moves the wall clock on, then runs a frame of an unrelated length. The clock is set rather
    // than advanced so that whole milliseconds stay exact.
    void After(int ms) {
        now += milliseconds(ms);
        // The clock has to move before the frame runs, since a tween samples it during its update.
        clock->Set(now);
        ui.Frame(1.0f);
    }
    // Counts into one shared total, so a test that attaches this to several tweens would see their
    // sum. The callback also checks that the element reported is the one that carries the tween.
    void CountFinishes(Tween& tween) {
        tween.SetFinishCallback([this](SceneObject& element) {
            EXPECT_EQ(&element, &box);
            ++finishedCount;
        });
    }
};

TEST_F(TweenTest, TimeBaseIsMillisecondsSinceTheEpochOnTheScenesClock) {
    EXPECT_EQ(Tween::SystemTimeInMilliseconds(*clock), 1'700'000'000'000.0);
    Tween& tween = Tween::ScaleX(box, TweenStyle::Linear, 0, 1, 10);
    // No frame runs here: the tween must read the scene's clock at the moment of the call, not a
    // value kept from the last update.
    clock->Set(now + milliseconds(3));
    EXPECT_EQ(tween.SystemTimeInMilliseconds(), 1'700'000'000'003.0);
}

TEST_F(TweenTest, NotificationFadeReachesItsEndExactlyAndReportsOnce) {
    Tween& tween = Tween::GroupFade(group, TweenStyle::EaseOut, 0, 1, 350);
    CountFinishes(tween);
    After(0); // the window opens before the first frame
    EXPECT_EQ(tween.endTime - tween.startTime, 350);
    EXPECT_EQ(group.alpha, 0);
    After(175);
    // Half of the window has passed, and EaseOut gives 1 − (1 − 0.5)³ = 0.875.
    EXPECT_FLOAT_EQ(group.alpha, 0.875f);
    EXPECT_EQ(finishedCount, 0);
    After(175);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_EQ(finishedCount, 1);
    // The lookup stops returning the tween within the frame that finishes it. The extra frame
    // below shows that no second report follows and that the component is gone.
    EXPECT_EQ(Tween::GetTween(&box, TweenType::GroupFade), nullptr);
    After(100);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(box.GetComponents<Tween>().empty());
}

TEST_F(TweenTest, RetargetingKeepsTheRemainingTimeOfTheRun) {
    Tween& show = Tween::GroupFade(group, TweenStyle::Linear, 0, 1, 400);
    After(0);
    After(100);
    ASSERT_FLOAT_EQ(group.alpha, 0.25f);
    // The second call hands back the live tween with new end values but leaves its time window
    // alone. At the next step t is 200 / 400 = 0.5, so alpha is 0.25 × 0.5 = 0.125. A fresh window
    // would give 0.25 × 0.75 = 0.1875 instead.
    Tween& hide = Tween::GroupFade(group, TweenStyle::Linear, group.alpha, 0, 400);
    EXPECT_EQ(&hide, &show);
    After(100); // half of the shared window has gone
    EXPECT_FLOAT_EQ(group.alpha, 0.125f);
    // 100 + 100 + 200 ms complete the 400 ms counted from the first run, so the retargeted tween
    // ends here.
    After(200);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(Tween::GetTween(&box, TweenType::GroupFade), nullptr);
}

// One sample of a 100 ms run: `at` is in milliseconds from the start. As the run goes from 0 to 1,
// `expected` is the eased factor itself.
struct StyleCase {
    TweenStyle style;
    int at;
    float expected;
};

TEST_F(TweenTest, StylesOnTheWallClock) {
    // EaseIn is t³ and EaseOut is 1 − (1 − t)³. At 25 ms that makes 0.25³ = 0.015625 and 1 − 0.75³
    // = 0.578125.
    const StyleCase cases[] = {{TweenStyle::Linear, 25, 0.25f},   {TweenStyle::Linear, 50, 0.5f},
                               {TweenStyle::EaseIn, 50, 0.125f},  {TweenStyle::EaseIn, 25, 0.015625f},
                               {TweenStyle::EaseOut, 50, 0.875f}, {TweenStyle::EaseOut, 25, 0.578125f}};
    for (const StyleCase& c : cases) {
        Tween& tween = Tween::ScaleY(box, c.style, 0, 1, 100);
        After(0);
        After(c.at);
        EXPECT_FLOAT_EQ(box.Rect().LocalScale().y, c.expected) << static_cast<int>(c.style) << " at " << c.at;
        // 200 ms into a 100 ms window t is 2: Linear gives 2, EaseIn 2³ = 8 and EaseOut 1 − (1 −
        // 2)³ = 2. Callers of GetLerpT must therefore expect factors above 1.
        EXPECT_FLOAT_EQ(tween.GetLerpT(tween.startTime + 200), c.style == TweenStyle::Linear   ? 2.0f
                                                               : c.style == TweenStyle::EaseIn ? 8.0f
                                                                                               : 2.0f)
            << "the factor itself is not clamped";
        // A tween left alive would be retargeted by the next case and keep its old window, so that
        // case would begin part-way through.
        tween.DestroyTween();
        ui.Frame();
    }
}

TEST_F(TweenTest, CurveOverridesTheStyle) {
    for (TweenStyle style : {TweenStyle::EaseIn, TweenStyle::EaseOut}) {
        Tween& tween = Tween::ScaleX(box, style, 0, 1, 100);
        // At 30 ms EaseIn would give 0.027 and EaseOut 0.657. Reaching 0.3 with both shows that
        // the curve replaces the style rather than being applied on top of it.
        tween.SetAnimationCurve(AnimationCurve::Linear());
        After(0);
        After(30);
        EXPECT_FLOAT_EQ(box.Rect().LocalScale().x, 0.3f);
        tween.DestroyTween();
        ui.Frame();
    }
}

TEST_F(TweenTest, ReverseLoopAlternatesAndReportsEveryRun) {
    Tween& tween = Tween::ScaleX(box, TweenStyle::Linear, 0, 2, 100, LoopType::Reverse);
    CountFinishes(tween);
    std::vector<float> seen;
    std::vector<int> finishes;
    After(0);
    for (int i = 0; i < 8; ++i) {
        After(50);
        seen.push_back(box.Rect().LocalScale().x);
        finishes.push_back(finishedCount);
    }
    // Each run takes two steps of 50 ms, and the ends swap after it: up through 1 to 2, then down
    // through 1 to 0.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 1, 0, 1, 2, 1, 0}));
    // The count rises on the steps that complete a run, in both directions, while the tween itself
    // stays on the element.
    EXPECT_EQ(finishes, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
    EXPECT_EQ(Tween::GetTween(&box, TweenType::ScaleX), &tween);
}

TEST_F(TweenTest, ResetLoopJumpsBackToTheStart) {
    Tween& tween = Tween::ScaleX(box, TweenStyle::Linear, 0, 2, 100, LoopType::Reset);
    CountFinishes(tween);
    std::vector<float> seen;
    After(0);
    for (int i = 0; i < 4; ++i) {
        After(50);
        seen.push_back(box.Rect().LocalScale().x);
    }
    // The step that completes a run already shows the start value 0, so the end value 2 is not
    // seen when a frame lands exactly on the end. The finish is still reported for both runs.
    EXPECT_EQ(seen, (std::vector<float>{1, 0, 1, 0}));
    EXPECT_EQ(finishedCount, 2);
}

TEST_F(TweenTest, FrameTimeDoesNotMoveATween) {
    Tween::ScaleX(box, TweenStyle::Linear, 0, 1, 100);
    After(0);
    // Fifty units of frame time pass while the wall clock stands still, so the scale must stay at
    // its start value.
    for (int i = 0; i < 5; ++i) {
        ui.Frame(10.0f);
    }
    EXPECT_EQ(box.Rect().LocalScale().x, 0);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstFrame) {
    Tween& tween = Tween::RectWidth(box.Rect(), TweenStyle::EaseIn, 10, 80, 0);
    CountFinishes(tween);
    // No time has to pass: with a zero duration the first update writes the end value, reports and
    // removes the tween.
    After(0);
    EXPECT_EQ(box.Rect().Width(), 80);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(box.GetComponents<Tween>().empty());
}

TEST_F(TweenTest, RetargetedToZeroDurationFinishesInsteadOfDividingByZero) {
    Tween& tween = Tween::ScaleX(box, TweenStyle::Linear, 0, 1, 100);
    After(0);
    // Shortens the live tween to nothing after its window has opened, so the factor would be 0 / 0
    // if computed plainly. It is taken as 1, which puts the scale on the new target 3.
    Tween::ScaleX(box, TweenStyle::Linear, 0, 3, 0);
    EXPECT_EQ(tween.GetLerpT(tween.startTime), 1);
    After(0);
    EXPECT_EQ(box.Rect().LocalScale().x, 3);
}

TEST_F(TweenTest, RemovalOfOneOrAll) {
    Tween& scale = Tween::ScaleX(box, TweenStyle::Linear, 0, 1, 100);
    Tween& fade = Tween::GroupFade(group, TweenStyle::Linear, 0, 1, 100);
    EXPECT_EQ(Tween::GetTween(&box, TweenType::ScaleX), &scale);
    EXPECT_EQ(Tween::GetTween(nullptr, TweenType::ScaleX), nullptr);
    Tween::RemoveTween(&box, TweenType::ScaleX);
    // Removal marks the tween at once, while the component leaves the element with the next frame.
    // Code that holds a reference can check isDestroyed until then.
    EXPECT_TRUE(scale.isDestroyed);
    EXPECT_FALSE(fade.isDestroyed);
    // This call also adds a third tween, which RemoveAllTweens has to clear along with the fade.
    EXPECT_NE(&Tween::ScaleX(box, TweenStyle::Linear, 0, 1, 100), &scale) << "a removed tween is not reused";
    Tween::RemoveAllTweens(&box);
    // A null element is accepted and does nothing, just as GetTween returns null for one.
    Tween::RemoveAllTweens(nullptr);
    EXPECT_TRUE(fade.isDestroyed);
    ui.Frame();
    EXPECT_TRUE(box.GetComponents<Tween>().empty());
}

TEST_F(TweenTest, RotationPointWithoutARotationRemovesItself) {
    Tween& pivot = Tween::CreateTween(box, TweenType::RotationPoint, TweenStyle::Linear, 0, 0, 100, false,
                                      LoopType::Reset);
    CountFinishes(pivot);
    // A RotationPoint tween moves the pivot of a rotation. With no rotation on the element the
    // first update removes it, and this does not count as a finish.
    After(0);
    EXPECT_TRUE(box.GetComponents<Tween>().empty());
    EXPECT_EQ(finishedCount, 0);
}

TEST_F(TweenTest, RotationPointOnlyFromARotationTween) {
    LogCapture log;
    Tween& scale = Tween::ScaleX(box, TweenStyle::Linear, 0, 1, 100);
    // A scale tween has no pivot to move, so the call returns null and adds no component. Callers
    // must check the result.
    EXPECT_EQ(scale.TweenRotationPoint(TweenStyle::Linear, {}, {1, 1, 0}, 100), nullptr);
    EXPECT_EQ(box.GetComponents<Tween>().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tween] TweenRotationPoint on box"));

    Tween& turn = Tween::RotateAround(box, TweenStyle::Linear, Vector3{0, 0, 0}, {0, 0, 1}, 90, 100);
    Tween* pivot = turn.TweenRotationPoint(TweenStyle::Linear, {0, 0, 0}, {100, 0, 0}, 100);
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->tweenType, TweenType::RotationPoint);
    // Reuse overwrites the pivot tween with the arguments of this call. The next three lines put
    // back its target, style and duration; the start point is zero in both calls.
    EXPECT_EQ(turn.TweenRotationPoint(TweenStyle::EaseIn, {}, {}, 5), pivot) << "reused";
    pivot->toPoint = {100, 0, 0};
    pivot->tweenStyle = TweenStyle::Linear;
    pivot->duration = 100;
    After(0);
    After(50);
    // Half of the 100 ms has passed, so the pivot is half way from 0 to 100 on x.
    EXPECT_EQ(turn.Point(), Vector3(50, 0, 0));
}

} // namespace
} // namespace Tovan
