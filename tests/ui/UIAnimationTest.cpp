// Tests of UI animations: easing, custom curves, delays, repeats, stopping and retargeting.
#include "ui/UIAnimation.h"

#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

using Type = UIAnimation::Type;
using Style = UIAnimation::Style;
using LoopType = UIAnimation::LoopType;

// Frames of a quarter second keep every expected value exact.
constexpr float kFrame = 0.25f;

// Gives each test a fresh scene with one box, whose x position of 100 serves as the untouched
// value in many checks. Tests set up an animation, call Play and then step frames by hand, reading
// the element after each one. Finished elements are collected in order, which shows both how often
// an animation reported and for which element.
class UIAnimationTest : public ::testing::Test {
protected:
    Testing::UITestScene ui;
    SceneObject& box = ui.Box("box", 100, 100, 50, 50);
    UIRect& rect = box.Rect();
    Graphic& graphic = *box.GetComponent<Graphic>();
    std::vector<SceneObject*> finished;

    void Frame() { ui.Frame(kFrame); }
    float X() const { return rect.AnchoredPosition().x; }
    // Replaces the handler on this one animation. Storing the element instead of a count lets a
    // test check who was reported too.
    void RecordFinish(UIAnimation& animation) {
        animation.OnAnimationFinished = [this](SceneObject& element) { finished.push_back(&element); };
    }
};

// Here `t` is the fraction of the run, from 0 to 1, which the test turns into seconds before the
// call.
struct EasingCase {
    Style style;
    float t;
    float expected;
};

TEST_F(UIAnimationTest, EasingCurves) {
    const EasingCase cases[] = {
        {Style::Linear, 0, 0},
        {Style::Linear, 0.25f, 0.25f},
        {Style::Linear, 1, 1},
        {Style::EaseIn, 0.5f, 0.125f},
        {Style::EaseIn, 0.25f, 0.015625f},
        {Style::EaseIn, 1, 1},
        {Style::EaseOut, 0.5f, 0.875f},
        {Style::EaseOut, 0.25f, 0.578125f},
        {Style::EaseOut, 1, 1},
        {Style::Custom, 0.25f, 0.15625f},
        {Style::Custom, 0.5f, 0.5f},
    };
    UIAnimation& animation = *box.AddComponent<UIAnimation>();
    // A duration other than 1 shows that GetLerpT takes elapsed time and divides by the duration
    // itself: the case at 0.25 passes 0.5 seconds.
    animation.duration = 2;
    // Used by the Custom cases alone. The curve is 3t² − 2t³, so 0.25 gives 0.1875 − 0.03125 =
    // 0.15625.
    animation.animationCurve = AnimationCurve::EaseInOut();
    for (const EasingCase& c : cases) {
        animation.style = c.style;
        EXPECT_NEAR(animation.GetLerpT(c.t * 2), c.expected, 1e-6f)
            << "style " << static_cast<int>(c.style) << " at " << c.t;
    }
    animation.style = Style::Linear;
    // Unlike the factor of a Tween, this one stops at the end of the run.
    EXPECT_EQ(animation.GetLerpT(5), 1) << "time past the duration is the end";
    animation.duration = 0;
    EXPECT_EQ(animation.GetLerpT(0), 1) << "a zero duration is already over";
}

TEST_F(UIAnimationTest, CustomCurveMayOvershootTheTarget) {
    UIAnimation& animation = UIAnimation::ScaleX(rect, 0, 1, 1);
    animation.style = Style::Custom;
    animation.animationCurve = AnimationCurve::BackOut(0.2f);
    // The curve peaks at 1.2 when t is 0.7. Neither GetLerpT nor GetValue may cut this back to 1,
    // or the overshoot would be lost.
    EXPECT_FLOAT_EQ(animation.GetValue(animation.GetLerpT(0.7f)), 1.2f);
}

TEST_F(UIAnimationTest, CustomStyleWithoutACurvePlaysLinearWithAWarning) {
    LogCapture log;
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 1);
    // The style is set with no curve to go with it. Play warns and the run goes on as Linear, so a
    // quarter of the way is 25.
    animation.style = Style::Custom;
    animation.Play();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[UIAnimation] PositionX animation on box has the Custom style"));
    Frame();
    EXPECT_FLOAT_EQ(X(), 25);
}

TEST_F(UIAnimationTest, RunEndsOnItsTargetThenRemovesItselfAndReportsOnce) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 1);
    RecordFinish(animation);
    animation.Play();
    EXPECT_TRUE(animation.IsPlaying());
    // Three of the four quarter-second frames. The finish must not be reported before the fourth,
    // which lands exactly on 100.
    for (float expected : {25.0f, 50.0f, 75.0f}) {
        Frame();
        EXPECT_FLOAT_EQ(X(), expected);
    }
    EXPECT_TRUE(finished.empty());
    Frame();
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(finished, std::vector<SceneObject*>{&box});
    // The finished animation is already hidden from the lookup in the frame that ends it. One more
    // frame shows that it neither reports again nor stays on the element.
    EXPECT_EQ(UIAnimation::GetAnimation(box, Type::PositionX), nullptr);
    Frame();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(box.GetComponents<UIAnimation>().empty());
}

TEST_F(UIAnimationTest, ZeroDurationAppliesTheEndAtTheFirstUpdate) {
    UIAnimation& animation = UIAnimation::PositionY(rect, 5, 40, 0);
    RecordFinish(animation);
    // Play alone writes neither the start value 5 nor the end value 40, so y keeps the box's own
    // 100 until a frame runs.
    animation.Play();
    EXPECT_EQ(rect.AnchoredPosition().y, 100) << "nothing moves before the first update";
    Frame();
    EXPECT_EQ(rect.AnchoredPosition().y, 40);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(box.GetComponents<UIAnimation>().empty());
}

TEST_F(UIAnimationTest, PlacedAnimationStaysAfterItsRunAndCanPlayAgain) {
    // Added directly instead of through a factory such as PositionX, and so it is not removed when
    // its run ends. Its type is left at the default, which the lookup below shows to be PositionX.
    UIAnimation& animation = *box.AddComponent<UIAnimation>();
    animation.toValue = 10;
    animation.duration = 0.5f;
    animation.playOnStart = true;
    Frame();
    Frame();
    EXPECT_EQ(X(), 10);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(UIAnimation::GetAnimation(box, Type::PositionX), &animation);
}

TEST_F(UIAnimationTest, RepeatRestartsFromTheFirstStartValueAndNeverFinishes) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 200, 0.5f); // from the element's 100
    animation.loopType = LoopType::Repeat;
    RecordFinish(animation);
    animation.Play();
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(X());
    }
    // Each cycle begins again from the 100 read at the first start. Reading the element anew would
    // start the second cycle at 200, and nothing would move from then on.
    EXPECT_EQ(seen, (std::vector<float>{150, 200, 150, 200, 150, 200}));
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(UIAnimation::GetAnimation(box, Type::PositionX), &animation);
}

TEST_F(UIAnimationTest, ReverseGoesBackAndForthAndNeverFinishes) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.5f);
    animation.loopType = LoopType::Reverse;
    RecordFinish(animation);
    animation.Play();
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(X());
    }
    // Two frames make one run, and the ends are swapped after each run, so the element turns round
    // without a jump.
    EXPECT_EQ(seen, (std::vector<float>{50, 100, 50, 0, 50, 100}));
    EXPECT_TRUE(finished.empty());
    // Three runs have ended and swapped the ends three times, which leaves 0 and 100 exchanged.
    // Code that reads fromValue or toValue of a reversing animation sees the current direction,
    // not the one it was made with.
    EXPECT_EQ(animation.fromValue, 100) << "the next run goes back";
    EXPECT_EQ(animation.toValue, 0);
}

TEST_F(UIAnimationTest, StartDelayWaitsInGameTimeOutsideTheElapsedTime) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.5f);
    animation.startDelay = 0.5f;
    animation.Play();
    // A waiting animation does not count as playing, and it leaves the element at its own 100
    // rather than the start value 0.
    EXPECT_FALSE(animation.IsPlaying());
    Frame();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(X(), 100);
    Frame(); // the delay is over after this frame's updates
    EXPECT_TRUE(animation.IsPlaying());
    // The frame that ends the delay adds nothing to the run. The next one is its first step: 0.25
    // / 0.5 of the way, or 50.
    EXPECT_EQ(animation.elapsedTime, 0);
    Frame();
    EXPECT_EQ(X(), 50);
    Frame();
    EXPECT_EQ(X(), 100);
}

TEST_F(UIAnimationTest, StartOnFirstFrameShowsTheStartValueDuringTheDelay) {
    UIAnimation& animation = UIAnimation::ScaleX(rect, 0.5f, 1, 0.5f);
    animation.startDelay = 1;
    // Makes Play write the start value itself, so the element does not show its old scale during
    // the delay.
    animation.startOnFirstFrame = true;
    animation.Play();
    EXPECT_EQ(rect.LocalScale().x, 0.5f);
}

TEST_F(UIAnimationTest, RepeatWaitsOutTheDelayBeforeEveryCycle) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.25f);
    // Delay and run last one frame each. Frame 1 ends the wait, frame 2 completes the run and
    // begins the next wait, frame 3 ends that one, and so on.
    animation.startDelay = 0.25f;
    animation.loopType = LoopType::Repeat;
    animation.Play();
    std::vector<bool> playing;
    for (int i = 0; i < 4; ++i) {
        Frame();
        playing.push_back(animation.IsPlaying());
    }
    // Waiting, started, ran (and waits again), started again.
    EXPECT_EQ(playing, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UIAnimationTest, StopFreezesTheElementAndCancelsAWaitingStart) {
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 1);
    animation.Play();
    Frame();
    // Stopping keeps the value reached and leaves the animation on the element, where it can be
    // played again.
    animation.Stop();
    Frame();
    EXPECT_EQ(X(), 25);
    EXPECT_EQ(UIAnimation::GetAnimation(box, Type::PositionX), &animation);

    animation.startDelay = 0.25f;
    animation.Play();
    // Stop must also cancel a start that is still waiting. IsPlaying is what tells the cases
    // apart: a start that survived would be running after two frames, with x again at 25 after its
    // first step.
    animation.Stop();
    Frame();
    Frame();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(X(), 25);
}

TEST_F(UIAnimationTest, DelayedStartOfAnInactiveElementWaitsOnceItIsShown) {
    // The wait makes no progress while the element is inactive. Two frames would otherwise cover
    // the delay of 0.25.
    box.SetActive(false);
    UIAnimation& animation = UIAnimation::PositionX(rect, 0, 100, 0.25f);
    animation.startDelay = 0.25f;
    animation.Play();
    Frame();
    Frame();
    EXPECT_FALSE(animation.IsPlaying());
    box.SetActive(true);
    // The whole delay is waited out now that the element is active, and the following frame
    // completes the run.
    Frame();
    EXPECT_TRUE(animation.IsPlaying());
    Frame();
    EXPECT_EQ(X(), 100);
}

TEST_F(UIAnimationTest, LiveAnimationOfTheSameTypeIsRetargeted) {
    UIAnimation& first = UIAnimation::PositionX(rect, 0, 100, 1);
    first.Play();
    Frame();
    Frame();
    ASSERT_EQ(X(), 50);
    // The factory without a start value returns the live animation with a new target, and Play
    // then restarts it from the element's present value.
    UIAnimation& second = UIAnimation::PositionX(rect, 0, 1);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.toValue, 0);
    second.Play();
    // Here retargeting starts the time afresh, where a Tween keeps its window. A quarter of a new
    // second takes x from 50 to 50 × 0.75 = 37.5.
    EXPECT_EQ(second.elapsedTime, 0);
    EXPECT_EQ(second.fromValue, 50) << "from where the element is";
    Frame();
    EXPECT_FLOAT_EQ(X(), 37.5f);
    EXPECT_EQ(box.GetComponents<UIAnimation>().size(), 1u);
    // Another type gets its own animation.
    EXPECT_NE(&UIAnimation::PositionY(rect, 0, 1), &first);
}

TEST_F(UIAnimationTest, DestroyedAnimationMakesWayForANewOneInTheSameFrame) {
    UIAnimation& old = UIAnimation::Width(rect, 10, 1);
    // Destruction is marked at once, but the component stays until the next frame. The factory has
    // to skip marked animations, or the new target would go to one that is about to vanish.
    old.DestroyAnimation();
    EXPECT_TRUE(old.isDestroyed);
    UIAnimation& fresh = UIAnimation::Width(rect, 20, 1);
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.toValue, 20);
    Frame();
    EXPECT_EQ(box.GetComponents<UIAnimation>(), std::vector<UIAnimation*>{&fresh});
}

// The message is the text looked for in the log once Play has been refused.
struct MissingPartCase {
    Type type;
    const char* message;
};

TEST_F(UIAnimationTest, MissingPartIsAnErrorAndChangesNothing) {
    const MissingPartCase cases[] = {
        {Type::Color, "[UIAnimation] Cannot play Color animation: the element bare has no coloured graphic"},
        {Type::Alpha, "[UIAnimation] Cannot play Alpha animation: the element bare has no group alpha"},
    };
    // Created without a graphic or group alpha, so both cases lack the component they would write
    // to.
    SceneObject& bare = ui.Root().CreateChild("bare");
    for (const MissingPartCase& c : cases) {
        // A new capture for each case keeps the message of one from satisfying the check of the
        // next.
        LogCapture log;
        UIAnimation& animation = UIAnimation::CreateAnimation(c.type, bare, false, 0, 1, 1);
        // Asks Play to write a value immediately, which is the earliest point at which a missing
        // component could do harm.
        animation.startOnFirstFrame = true;
        animation.Play();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_FALSE(animation.IsPlaying());
        Frame();
        // The missing component must not be added quietly to make the animation work.
        EXPECT_TRUE(bare.GetComponents<Graphic>().empty());
        EXPECT_TRUE(bare.GetComponents<GroupAlpha>().empty());
    }
}

// A value to write through SetValue. It differs from what the test sets beforehand for the same
// property, so the write is visible.
struct WriteCase {
    Type type;
    float value;
};

TEST_F(UIAnimationTest, SetValueWritesOnlyItsOwnComponent) {
    const WriteCase cases[] = {{Type::PositionX, 1}, {Type::PositionY, 2}, {Type::ScaleX, 3},
                               {Type::ScaleY, 4},    {Type::RotationZ, 5}, {Type::Width, 6},
                               {Type::Height, 7},    {Type::Alpha, 0.5f}};
    auto* group = box.AddComponent<GroupAlpha>();
    for (const WriteCase& c : cases) {
        // Every property gets a known value again before each case, so a write to the wrong one
        // shows and nothing carries over from the case before.
        rect.SetAnchoredPosition({10, 20});
        rect.SetLocalScale({2, 3, 4});
        rect.SetLocalRotation({5, 6, 7});
        rect.SetSizeDelta({30, 40});
        group->alpha = 1;
        UIAnimation& animation = UIAnimation::CreateAnimation(c.type, box, true, 0, 0, 1);
        animation.Init();
        animation.SetValue(c.value);
        // Expects the written value for the property under test and the value set above for the
        // rest, so the same checks serve all types.
        auto pick = [&](Type type, float original) { return type == c.type ? c.value : original; };
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(pick(Type::PositionX, 10), pick(Type::PositionY, 20)));
        EXPECT_EQ(rect.LocalScale(), Vector3(pick(Type::ScaleX, 2), pick(Type::ScaleY, 3), 4));
        EXPECT_EQ(rect.LocalRotation(), Vector3(5, 6, pick(Type::RotationZ, 7)));
        EXPECT_EQ(rect.Size(), Vector2(pick(Type::Width, 30), pick(Type::Height, 40)));
        EXPECT_EQ(group->alpha, pick(Type::Alpha, 1));
        EXPECT_EQ(graphic.GetColor(), Color::White());
        animation.DestroyAnimation();
    }
    UIAnimation& colour = UIAnimation::Color(graphic, Color::Black(), 1);
    // Colours go through an overload of their own. The position must still be the one set in the
    // last case.
    colour.SetValue(Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(graphic.GetColor(), Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20));
}

TEST_F(UIAnimationTest, ColorRunClampsAndAlphaRunReadsTheGroup) {
    UIAnimation& colour = UIAnimation::Color(graphic, Color(1, 0, 0, 1), Color(0, 0, 1, 0), 1);
    // Colours stop at the end value, while GetValue lets a number overshoot. Going on to 2 would
    // give red −1 and blue 2.
    EXPECT_EQ(colour.GetColorValue(2), Color(0, 0, 1, 0));
    colour.Play();
    Frame();
    Frame();
    // Half way, all four channels are blended, alpha included.
    EXPECT_EQ(graphic.GetColor(), Color(0.5f, 0, 0.5f, 0.5f));

    auto* group = box.AddComponent<GroupAlpha>();
    group->alpha = 0.2f;
    UIAnimation& alpha = UIAnimation::Alpha(*group, 1, 0.5f);
    alpha.Play();
    // With no start value given, Play reads it from the group. Half of the 0.5 seconds later alpha
    // is 0.2 + 0.8 × 0.5 = 0.6.
    EXPECT_FLOAT_EQ(alpha.fromValue, 0.2f);
    Frame();
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
}

TEST_F(UIAnimationTest, OperationsById) {
    UIAnimation& a = *box.AddComponent<UIAnimation>();
    UIAnimation& b = *box.AddComponent<UIAnimation>();
    UIAnimation& c = *box.AddComponent<UIAnimation>();
    a.id = "intro";
    b.id = "outro";
    // Shares its id with `a` and, below, its type with `b`, so lookups by id and by type give
    // different results.
    c.id = "intro";
    b.type = Type::ScaleX;
    c.type = Type::ScaleX;
    for (UIAnimation* each : {&a, &b, &c}) {
        each->duration = 10;
    }
    EXPECT_EQ(UIAnimation::GetAnimationsById(box, "intro"), (std::vector<UIAnimation*>{&a, &c}));
    // Of two animations of the same type the one added first is returned.
    EXPECT_EQ(UIAnimation::GetAnimation(box, Type::ScaleX), &b);
    UIAnimation::PlayAllById(box, "intro");
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_TRUE(c.IsPlaying());
    UIAnimation::StopAllById(box, "intro");
    EXPECT_FALSE(a.IsPlaying() || c.IsPlaying());
    UIAnimation::DestroyAllAnimations(box);
    EXPECT_TRUE(a.isDestroyed && b.isDestroyed && c.isDestroyed);
    EXPECT_EQ(UIAnimation::GetAnimation(box, Type::PositionX), nullptr);
}

TEST_F(UIAnimationTest, FadesEaseOutAfterTheirDelay) {
    // The fade starts without a call to Play. Its arguments are the duration and then the delay.
    UIAnimation& fadeOut = UIAnimation::FadeOut(graphic, 0.5f, 0.25f);
    EXPECT_EQ(fadeOut.style, Style::EaseOut);
    Frame(); // the delay is over after this frame's updates
    EXPECT_EQ(graphic.GetColor().a, 1);
    Frame();
    // Half way EaseOut has covered 0.875 of the distance, leaving 1 − 0.875 = 0.125.
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.125f);
    Frame();
    EXPECT_EQ(graphic.GetColor(), Color::White().WithAlpha(0));
    // With no delay the first step comes in the next frame, and the same curve gives 0.875 on the
    // way up.
    UIAnimation::FadeIn(graphic, 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.875f);
}

TEST_F(UIAnimationTest, SwapTextFadesOutReplacesAndFadesBackIn) {
    SceneObject& label = ui.Root().CreateChild("label");
    auto* text = label.AddComponent<UIText>();
    text->SetText("old");
    text->SetColor(Color(0, 1, 0, 1));
    // The duration of 1 covers both fades, half a second or two frames for each.
    UIAnimation::SwapText(*text, "new", 1);
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        Frame();
        alphas.push_back(text->GetColor().a);
        // The second frame ends the fade-out. The text must change there, while alpha is 0, so
        // that the swap is not seen.
        if (i == 1) {
            EXPECT_EQ(text->Text(), "new");
        }
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.125f, 0, 0.875f, 1}));
    EXPECT_EQ(text->GetColor(), Color(0, 1, 0, 1));
    EXPECT_TRUE(label.GetComponents<UIAnimation>().empty());
}

TEST_F(UIAnimationTest, FieldkitUsesTheSameComponent) {
    Fieldkit::UIAnimation& animation = Fieldkit::UIAnimation::PositionX(rect, 10, 1);
    // The second call retargets the live animation made through the Fieldkit name. Code using
    // either name therefore shares one PositionX animation per element.
    EXPECT_EQ(&animation, &UIAnimation::PositionX(rect, 20, 1));
}

TEST_F(UIAnimationTest, ClonedElementAnimatesItsOwnParts) {
    UIAnimation& animation = UIAnimation::Color(graphic, Color::Black(), Color::Black(), 0.25f);
    // Run before cloning so that the animation already holds the box's graphic. The clone has to
    // point to its own graphic, or playing it would turn the original black.
    animation.Init();
    SceneObject& copy = box.Clone(&ui.Root(), "copy");
    auto* copied = copy.GetComponent<UIAnimation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->graphic, copy.GetComponent<Graphic>());
    copied->Play();
    Frame();
    EXPECT_EQ(copy.GetComponent<Graphic>()->GetColor(), Color::Black());
    EXPECT_EQ(graphic.GetColor(), Color::White());
}

} // namespace
} // namespace Tovan
