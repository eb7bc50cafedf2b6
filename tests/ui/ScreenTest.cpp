// Tests of screen transitions: fades and swipes.
#include "ui/Screen.h"

#include "platform/ui/GroupAlpha.h"
#include "tests/ui/ScreenTestScene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::RecordingScreen;
using Testing::ScreenTestScene;
using Journal = std::vector<std::string>;

// Two screens, "a" (home) and "b", 400 wide, whose transitions take 0.5 s.
class ScreenTransitionTest : public ::testing::Test {
protected:
    ScreenTransitionTest() : a(s.AddTopLevel("a")), b(s.AddTopLevel("b")) { s.manager->mainScreenId = "a"; }

    // Gives the show and hide transitions of both screens the same kind, so a test that mixes
    // kinds overrides one of them afterwards. With the default offset of 0.3, the screen behind
    // travels 400 - 0.3 * 400 = 280.
    void SetTransitions(TransitionInfo::Type type, float swipeOffset = 0.3f) {
        for (Screen* screen : {static_cast<Screen*>(&a), static_cast<Screen*>(&b)}) {
            for (TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
                info->animationType = type;
                info->swipeOffset = swipeOffset;
                // Linear progress makes half the time half the distance, which the half-way checks
                // rely on.
                info->animationStyle = UIAnimation::Style::Linear;
            }
        }
    }
    // Starts the manager and forgets what the start-up wrote.
    void Start() {
        // The first frame starts the manager, which shows "a" and writes journal entries; clearing
        // them lets each test count only its own.
        s.Frame();
        s.journal->clear();
    }
    static float X(const Screen& screen) { return screen.Object().Rect().AnchoredPosition().x; }
    static float Alpha(Screen& screen) { return screen.CG().alpha; }
    // Compares whole entries, so "b:shown" does not count "b:shown back".
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(s.journal->begin(), s.journal->end(), entry));
    }

    // Must stay declared before a and b, which are references to screens created through it.
    ScreenTestScene s;
    RecordingScreen& a;
    RecordingScreen& b;
};

struct SwipeCase {
    const char* name;
    bool back;
    float enteringFrom; // x of the screen coming into view, when the transition starts
    float leavingTo;    // x of the screen going away, when it ends
    bool leavingInFront;
};

class ScreenSwipeTest : public ScreenTransitionTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ScreenSwipeTest, SlidesByTheWidthAndTheOffset) {
    const SwipeCase& c = GetParam();
    SetTransitions(TransitionInfo::Type::Swipe);
    Start();
    // Backward: first go to b at once, then come back to a with the transition.
    Screen& entering = c.back ? static_cast<Screen&>(a) : b;
    Screen& leaving = c.back ? static_cast<Screen&>(b) : a;
    if (c.back) {
        // No frame runs between this immediate show and Back(), so b stands fully shown at 0 when
        // the return begins.
        s.manager->Show("b", std::nullopt, false, true);
        s.manager->Back();
    } else {
        s.manager->Show("b");
    }
    // The start positions are set inside Show() or Back(); no frame has run yet.
    EXPECT_FLOAT_EQ(X(entering), c.enteringFrom);
    EXPECT_FLOAT_EQ(X(leaving), 0);
    // Both are drawn and take input while they move.
    EXPECT_EQ(Alpha(entering), 1);
    EXPECT_EQ(Alpha(leaving), 1);
    SceneObject& container = *entering.Object().Parent();
    EXPECT_EQ(container.Child(container.ChildCount() - 1),
              c.leavingInFront ? &leaving.Object() : &entering.Object());

    s.Frames(15); // a quarter of a second: half way
    // A 0.5 s transition takes 30 frames, so one frame moves 400 / 30, about 13. A tolerance of 1
    // therefore still catches progress that is a single frame early or late.
    EXPECT_NEAR(X(entering), c.enteringFrom / 2, 1);
    EXPECT_NEAR(X(leaving), c.leavingTo / 2, 1);
    EXPECT_EQ(entering.ScreenState(), Screen::State::Showing);
    EXPECT_EQ(leaving.ScreenState(), Screen::State::Hiding);

    s.Settle();
    EXPECT_FLOAT_EQ(X(entering), 0);
    // The hidden screen stays where its swipe ended; it is alpha 0 and the cleared interactive
    // flag that take it out of use.
    EXPECT_FLOAT_EQ(X(leaving), c.leavingTo);
    EXPECT_EQ(entering.ScreenState(), Screen::State::Shown);
    EXPECT_EQ(leaving.ScreenState(), Screen::State::Hidden);
    EXPECT_EQ(Alpha(leaving), 0);
    EXPECT_FALSE(leaving.CG().interactive);
}

// Back is forward played in reverse: a returns from the -280 it had left to, and b leaves to the
// 400 it had come from. In both directions b is the one in front.
INSTANTIATE_TEST_SUITE_P(Directions, ScreenSwipeTest,
                         ::testing::Values(SwipeCase{"forward", false, 400, -280, false},
                                           SwipeCase{"back", true, -280, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTransitionTest, FadeCrossesAlphaAndCompletesAtItsEnd) {
    SetTransitions(TransitionInfo::Type::Fade);
    Start();
    s.manager->Show("b");
    EXPECT_EQ(Alpha(b), 0);
    EXPECT_EQ(Alpha(a), 1);
    s.Frames(15);
    // One frame changes alpha by 1 / 30, about 0.033, so this tolerance is narrower than one
    // frame.
    EXPECT_NEAR(Alpha(b), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(a), 0.5f, 0.02f);
    EXPECT_EQ(X(b), 0);
    s.Settle();
    EXPECT_EQ(Alpha(b), 1);
    EXPECT_EQ(Alpha(a), 0);
    EXPECT_EQ(b.ScreenState(), Screen::State::Shown);
    EXPECT_EQ(a.ScreenState(), Screen::State::Hidden);
}

TEST_F(ScreenTransitionTest, BothRunsFadeAndSwipeButCompletesOnce) {
    SetTransitions(TransitionInfo::Type::Both);
    int started = 0;
    // Both runs two animations, yet the signal must come once, not once for each of them.
    b.showTransition.onTransition.Connect([&] { ++started; });
    Start();
    s.manager->Show("b");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Alpha(b), 0);
    EXPECT_FLOAT_EQ(X(b), 400);
    s.Settle();
    EXPECT_EQ(Count("b:shown"), 1u);
    EXPECT_EQ(Count("a:hidden"), 1u);
    EXPECT_EQ(Alpha(b), 1);
    EXPECT_FLOAT_EQ(X(b), 0);
    EXPECT_EQ(started, 1);
}

TEST_F(ScreenTransitionTest, TransitionThatDoesNotAnimateCompletesBeforeShowReturns) {
    Start();
    // Set after Start(), so the start-up still used the default transitions.
    b.showTransition.animate = false;
    a.hideTransition.animate = false;
    s.manager->Show("b");
    // The order matters too: a is completely hidden before b begins to show.
    EXPECT_EQ(*s.journal, (Journal{"a:hiding", "a:hidden", "b:showing", "b:shown"}));
    EXPECT_EQ(Alpha(b), 1);
    EXPECT_EQ(Alpha(a), 0);
    // Nothing was left running to change them later.
    s.Settle();
    EXPECT_EQ(s.journal->size(), 4u);
    EXPECT_EQ(Alpha(b), 1);
}

TEST_F(ScreenTransitionTest, LatestTransitionTakesOverARunningOne) {
    SetTransitions(TransitionInfo::Type::Fade);
    Start();
    s.manager->Show("b");
    // Ten of 30 frames: both fades are a third done when Back() reverses them.
    s.Frames(10);
    s.manager->Back();
    s.Settle();
    EXPECT_EQ(s.manager->CurrentScreenId(), "a");
    EXPECT_EQ(a.ScreenState(), Screen::State::Shown);
    EXPECT_EQ(b.ScreenState(), Screen::State::Hidden);
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(Alpha(b), 0);
    // The first transition's completions never ran.
    EXPECT_EQ(Count("a:hidden"), 0u);
    EXPECT_EQ(Count("b:shown"), 0u);
}

TEST_F(ScreenTransitionTest, ImmediateShowStopsAHideStillRunning) {
    SetTransitions(TransitionInfo::Type::Both);
    Start();
    s.manager->Show("b");
    s.Frames(10);
    // Only the return of a is immediate. Its hide, a third done, would otherwise go on to alpha 0
    // and x -280 during Settle().
    a.showTransition.animate = false;
    s.manager->Back();
    s.Settle();
    EXPECT_EQ(a.ScreenState(), Screen::State::Shown);
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_FLOAT_EQ(X(a), 0);
}

TEST_F(ScreenTransitionTest, ShowOfAnotherKindStopsTheSwipeOfARunningHide) {
    SetTransitions(TransitionInfo::Type::Swipe);
    // a hides by a swipe but shows by a fade, which does not move x. After ten frames a is near
    // -93, so the show has to stop the swipe and put x back to 0 itself.
    a.showTransition.animationType = TransitionInfo::Type::Fade;
    Start();
    s.manager->Show("b");
    s.Frames(10);
    s.manager->Back();
    s.Settle();
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_EQ(Alpha(a), 1);
    EXPECT_EQ(a.ScreenState(), Screen::State::Shown);
}

TEST_F(ScreenTransitionTest, VisibilityResetsXButKeepsY) {
    Start();
    a.Object().Rect().SetAnchoredPosition({55, 7});
    a.SetVisibility(true);
    EXPECT_EQ(a.Object().Rect().AnchoredPosition(), Vector2(0, 7));
    a.Object().Rect().SetAnchoredPosition({55, 7});
    a.SetVisibility(false);
    // Hiding leaves the position alone; only becoming visible resets x.
    EXPECT_EQ(a.Object().Rect().AnchoredPosition(), Vector2(55, 7));
    EXPECT_FALSE(a.CG().blocksInput);
}

} // namespace
} // namespace Tovan
