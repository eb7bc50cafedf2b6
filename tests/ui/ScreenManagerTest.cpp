// Tests of screen navigation: start-up, transitions, the back stack and the back key.
#include "ui/ScreenManager.h"

#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "tests/ui/ScreenTestScene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::RecordingScreen;
using Testing::ScreenTestScene;
using Testing::TextAt;
using Testing::Texts;
using Journal = std::vector<std::string>;

// Moves the manager between four screens with Show, Back, BackTo and Home, and checks the current
// screen, the back stack and the order of notifications. The screens and the two signal handlers
// connected here write to one journal, so comparing it also fixes the order between a screen's own
// notifications and the manager's signals. Leaving a screen forward pushes it on the stack unless
// it opts out, and going back takes items off the end. Start runs the start-up frame and clears
// the journal, so anything that must be set before start-up comes ahead of it.
class ScreenManagerTest : public ::testing::Test {
protected:
    ScreenManagerTest() {
        backdrop = &s.screenParent->CreateChild("backdrop");
        for (const char* id : {"a", "b", "c", "d"}) {
            s.AddTopLevel(id);
        }
        // Created after the screens, as the backdrop was before them, so that a test can see where
        // the container ends up between the two.
        overlay = &s.screenParent->CreateChild("overlay");
        s.manager->mainScreenId = "a";
        // Immediate transitions, unless a test asks for animated ones.
        for (Screen* screen : s.manager->screens) {
            screen->showTransition.animate = false;
            screen->hideTransition.animate = false;
        }
        // The stack size is recorded at the moment of the signal, which shows whether the stack
        // changes before or after it.
        s.manager->OnSwitchingScreens.Connect([this](const std::string& from, const std::string& to) {
            s.journal->push_back("switch " + from + ">" + to +
                                 " stack=" + std::to_string(s.manager->BackStack().size()));
        });
        s.manager->OnShowingScreen.Connect(
            [this](const std::string& id) { s.journal->push_back("showing screen " + id); });
    }

    Screen& Get(const char* id) { return *s.manager->GetScreenById(id); }
    // Lists the oldest item first, so the screen that Back returns to is the last one.
    std::vector<std::string> StackIds() const {
        std::vector<std::string> ids;
        for (const auto& item : s.manager->BackStack()) {
            ids.push_back(item.screenId);
        }
        return ids;
    }
    // Starts the manager and forgets what the start-up wrote.
    void Start() {
        s.Frame();
        s.journal->clear();
    }

    ScreenTestScene s;
    SceneObject* backdrop = nullptr;
    SceneObject* overlay = nullptr;
};

TEST_F(ScreenManagerTest, StartUpHidesEveryScreenThenShowsHomeInOneContainer) {
    s.Frame();
    // Every screen is hidden first, home included, before home is shown. There is no "switch"
    // entry, because start-up does not leave a screen.
    EXPECT_EQ(*s.journal, (Journal{"a:hiding", "a:hidden", "b:hiding", "b:hidden", "c:hiding", "c:hidden",
                                   "d:hiding", "d:hidden", "a:showing", "a:shown", "showing screen a"}));
    // The container takes the first screen's place, between the elements around the screens.
    ASSERT_EQ(s.screenParent->ChildCount(), 3u);
    SceneObject& container = *s.screenParent->Child(1);
    EXPECT_EQ(container.Name(), "screen_container");
    EXPECT_EQ(s.screenParent->Child(0), backdrop);
    EXPECT_EQ(s.screenParent->Child(2), overlay);
    ASSERT_EQ(container.ChildCount(), 4u);
    EXPECT_EQ(container.Child(0)->Name(), "a");
    EXPECT_EQ(container.Child(3)->Name(), "d");
    EXPECT_EQ(container.Rect().Size(), s.screenParent->Rect().Size());

    EXPECT_EQ(s.manager->CurrentScreenId(), "a");
    EXPECT_EQ(Get("a").ScreenState(), Screen::State::Shown);
    EXPECT_EQ(Get("b").ScreenState(), Screen::State::Hidden);
    auto* hidden = Get("b").Object().GetComponent<GroupAlpha>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->alpha, 0);
    EXPECT_FALSE(hidden->interactive);
    // The last screen, "d", lies above "a" in the container, so the pointer reaches "a" only
    // because hidden screens stop blocking input.
    EXPECT_FALSE(hidden->blocksInput);
    EXPECT_TRUE(s.manager->BackStack().empty());
    // Only the shown screen catches the pointer.
    EXPECT_EQ(s.ui.events->Raycast({200, 200}), &Get("a").Object());
}

TEST_F(ScreenManagerTest, AnimatedNavigationNotifiesInOrder) {
    for (Screen* screen : s.manager->screens) {
        screen->showTransition.animate = true;
        screen->hideTransition.animate = true;
    }
    Start();
    s.manager->Show("b");
    // The two transitions overlap: "b" starts showing before "a" has finished hiding. Only the
    // entries for the starts are written inside the call, and both endings come in later frames.
    EXPECT_EQ(*s.journal, (Journal{"a:hiding", "switch a>b stack=1", "b:showing", "showing screen b"}));
    EXPECT_EQ(s.manager->CurrentScreenId(), "b");
    s.Settle();
    EXPECT_EQ(*s.journal, (Journal{"a:hiding", "switch a>b stack=1", "b:showing", "showing screen b",
                                   "a:hidden", "b:shown"}));
}

TEST_F(ScreenManagerTest, ImmediateNavigationCompletesInsideTheCall) {
    Start();
    s.manager->Show("b", Texts({"page"}), false, true);
    // Here "a:hidden" comes before the switch, so the old screen is fully gone before the new one
    // starts.
    EXPECT_EQ(*s.journal, (Journal{"a:hiding", "a:hidden", "switch a>b stack=1", "b:showing", "b:shown",
                                   "showing screen b"}));
    EXPECT_EQ(TextAt(Get("b").CurrentData(), 0), "page");
}

TEST_F(ScreenManagerTest, ShowingTheCurrentScreenChangesNothingUnlessForced) {
    Start();
    s.manager->Show("b", Texts({"first"}));
    s.journal->clear();
    s.manager->Show("b");
    // The new data is dropped along with the call, so "b" keeps "first".
    s.manager->Show("b", Texts({"second"}));
    EXPECT_TRUE(s.journal->empty());
    EXPECT_EQ(TextAt(Get("b").CurrentData(), 0), "first");
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"a"}));

    // The four-argument form hides and re-shows it, and leaving it forward pushes it.
    s.manager->Show("b", Texts({"second"}), false, false);
    // The screen is switched to itself and pushed like any other that is left, so the stack grows
    // from {a} to {a, b}.
    EXPECT_EQ(*s.journal, (Journal{"b:hiding", "b:hidden", "switch b>b stack=2", "b:showing", "b:shown",
                                   "showing screen b"}));
    EXPECT_EQ(TextAt(Get("b").CurrentData(), 0), "second");
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ScreenManagerTest, BackRestoresTheDataTheScreenWasShownWith) {
    Start();
    s.manager->Show("b", Texts({"page 2"}));
    s.manager->Show("c", Texts({"page 3"}));
    s.journal->clear();
    s.manager->Back();
    EXPECT_EQ(s.manager->CurrentScreenId(), "b");
    EXPECT_EQ(TextAt(Get("b").CurrentData(), 0), "page 2");
    // Going back pushes nothing.
    EXPECT_EQ(*s.journal, (Journal{"c:hiding", "c:hidden back", "switch c>b stack=1", "b:showing back",
                                   "b:shown back", "showing screen b"}));
    s.manager->Back();
    EXPECT_EQ(s.manager->CurrentScreenId(), "a");
    // Home was shown at start-up without data, so it comes back with none instead of keeping
    // something from "b".
    EXPECT_FALSE(Get("a").CurrentData().has_value());
    EXPECT_TRUE(s.manager->BackStack().empty());
}

TEST_F(ScreenManagerTest, BackWithAnEmptyStackWarnsAndStays) {
    Start();
    LogCapture log;
    s.manager->Back();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ScreenController] There is no screen on the back stack to go back to."));
    EXPECT_EQ(s.manager->CurrentScreenId(), "a");
    EXPECT_TRUE(s.journal->empty());
}

// Leaving "b" for "c" pushes nothing, so the stack still holds only "a", and Back from "c" skips
// over "b".
TEST_F(ScreenManagerTest, ScreenLeftOffTheBackStackIsNeverReturnedTo) {
    Get("b").addToBackStack = false;
    Start();
    s.manager->Show("b");
    s.manager->Show("c");
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"a"}));
    s.manager->Back();
    EXPECT_EQ(s.manager->CurrentScreenId(), "a");
}

// The stack is {a, b, c} with "d" on screen when BackTo is called. The target's own item is
// removed too, since that screen becomes the current one.
struct BackToCase {
    const char* target;
    const char* expectedScreen;
    std::vector<std::string> expectedStack;
};

class ScreenManagerBackToTest : public ScreenManagerTest, public ::testing::WithParamInterface<BackToCase> {};

TEST_P(ScreenManagerBackToTest, DropsItemsDownToTheTargetOrGoesHome) {
    const BackToCase& c = GetParam();
    Start();
    s.manager->Show("b", Texts({"b data"}));
    s.manager->Show("c");
    s.manager->Show("d");
    s.manager->BackTo(c.target);
    EXPECT_EQ(s.manager->CurrentScreenId(), c.expectedScreen);
    EXPECT_EQ(StackIds(), c.expectedStack);
    // Converted to std::string because comparing two char pointers would compare addresses, not
    // text.
    if (std::string(c.target) == "b") {
        EXPECT_EQ(TextAt(Get("b").CurrentData(), 0), "b data");
    }
}

// For "c" one item goes and {a, b} stays; for "b" two go and {a} stays. A target that is not on
// the stack empties it and ends on the home screen.
INSTANTIATE_TEST_SUITE_P(Targets, ScreenManagerBackToTest,
                         ::testing::Values(BackToCase{"c", "c", {"a", "b"}}, BackToCase{"b", "b", {"a"}},
                                           BackToCase{"a", "a", {}}, BackToCase{"missing", "a", {}}));

TEST_F(ScreenManagerTest, HomeShowsTheHomeScreenBackAndClearsTheStackButNotOnHome) {
    Start();
    s.manager->Show("b");
    s.manager->Show("a");
    // Reaching home with Show is an ordinary forward move: it pushes "b" and clears nothing.
    ASSERT_EQ(StackIds(), (std::vector<std::string>{"a", "b"}));
    s.journal->clear();
    s.manager->Home();
    // Home returns early when home is current, so even the leftover stack is kept.
    EXPECT_TRUE(s.journal->empty());
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"a", "b"}));

    s.manager->Show("c");
    s.journal->clear();
    s.manager->Home();
    EXPECT_EQ(s.manager->CurrentScreenId(), "a");
    EXPECT_TRUE(s.manager->BackStack().empty());
    // Leaving "a" for "c" made the stack {a, b, a}. The signal still reports 3, so the stack is
    // cleared only after it.
    EXPECT_EQ(*s.journal, (Journal{"c:hiding", "c:hidden back", "switch c>a stack=3", "a:showing back",
                                   "a:shown back", "showing screen a"}));
}

TEST_F(ScreenManagerTest, UnknownScreenLogsBothErrorsAndChangesNothing) {
    Start();
    s.manager->Show("b");
    s.journal->clear();
    LogCapture log;
    s.manager->Show("nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ScreenManager] No Screen exists with the id nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[ScreenController] Could not find screen with the given screenId: nowhere"));
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(s.manager->CurrentScreenId(), "b");
    // The current screen was not pushed, so the target is looked up before anything is changed.
    EXPECT_EQ(StackIds(), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(s.journal->empty());
    EXPECT_EQ(s.manager->GetScreenById("nowhere"), nullptr);
}

TEST_F(ScreenManagerTest, ScreensTakeTheWholeCanvasOnADesktopWindow) {
    // A desktop window has no insets: the adjuster leaves each screen filling its container.
    Get("b").Object().Rect().SetOffsetMax({0, -30});
    // The offsets are set wrong on purpose. If the adjuster did nothing, the height would be 400 -
    // 30 - 12 = 358.
    Get("b").Object().Rect().SetOffsetMin({0, 12});
    s.Frames(2);
    EXPECT_EQ(Get("b").Object().Rect().OffsetMax(), Vector2(0, 0));
    EXPECT_EQ(Get("b").Object().Rect().OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(Get("b").Object().Rect().Size(), Vector2(400, 400));
}

} // namespace
} // namespace Tovan
