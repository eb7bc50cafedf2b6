// Tests of screen groups: tabs, their container and the directions of their swipes.
#include "ui/ScreenGroup.h"

#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIButton.h"
#include "tests/ui/ScreenTestScene.h"
#include "ui/ScreenGroupNavButton.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::RecordingScreen;
using Testing::ScreenTestScene;
using Testing::TextAt;
using Testing::Texts;

// Builds a home group of three tabs with a button each, and checks which tab is current, where
// swiping tabs start and end, how button colours follow and what data a tab receives. A tab can be
// switched by calling the group, by tapping its button or through the manager, and all three
// change the same current tab. The tabs record their notifications in the scene's journal, which
// Start clears after the start-up frame so that a test sees only what it caused. A tab's data
// opens with a flag that tells whether the move was back, followed by the caller's values.
constexpr Color kNormal = Color::FromBytes(120, 120, 120);
constexpr Color kSelected = Color::FromBytes(91, 141, 239);

// Returns false for a missing list, an empty one, or a first item that is not a bool, so a lost
// flag fails whichever value was expected. The pointer form of any_cast gives null on a wrong type
// instead of throwing.
bool FirstIs(const ScreenData& data, bool expected) {
    if (!data || data->empty()) {
        return false;
    }
    const bool* first = std::any_cast<bool>(&data->front());
    return first != nullptr && *first == expected;
}

// A home group "main" with three tabs and a tab bar of three buttons along the bottom, and a
// second top-level screen "other".
class ScreenGroupTest : public ::testing::Test {
protected:
    ScreenGroupTest() {
        group = &s.AddScreen<ScreenGroup>("main");
        s.manager->screens.push_back(group);
        other = &s.AddTopLevel("other");
        s.manager->mainScreenId = "main";

        // The bar is created before the tabs, so it starts as the group's first child.
        tabBar = &s.ui.Box("tab_bar", 200, 25, 400, 50, &group->Object());
        for (int i = 0; i < 3; ++i) {
            std::string id = "tab" + std::to_string(i);
            RecordingScreen& tab = s.AddScreen(id, &group->Object());
            tab.showTransition.animationType = TransitionInfo::Type::Swipe;
            tab.hideTransition.animationType = TransitionInfo::Type::Swipe;
            tab.showTransition.animationStyle = UIAnimation::Style::Linear;
            tabs.push_back(&tab);

            // Positions are centres: the buttons sit at x = 67, 200 and 333, so a tap at {200, 25}
            // hits the one for tab1.
            SceneObject& buttonObject =
                s.ui.Box(("button" + std::to_string(i)).c_str(), 67 + 133 * i, 25, 120, 40, &group->Object());
            auto* nav = buttonObject.AddComponent<ScreenGroupNavButton>();
            buttonObject.GetComponent<UIImage>()->SetColor(kNormal);
            nav->graphics.push_back(buttonObject.GetComponent<UIImage>());
            nav->normalColor = kNormal;
            nav->selectedColor = kSelected;
            navs.push_back(nav);
            // The id is captured by value because the loop's string is gone by the time the button
            // is clicked.
            buttonObject.AddComponent<UIButton>()->onClick.Connect([this, id] { group->ShowSubScreen(id); });
            group->subScreens.push_back({&tab, nav});
        }
    }

    Color ButtonColor(int i) const { return navs[i]->Object().GetComponent<UIImage>()->GetColor(); }
    static float X(const Screen& screen) { return screen.Object().Rect().AnchoredPosition().x; }
    void Start() {
        s.Frame();
        s.journal->clear();
    }

    ScreenTestScene s;
    ScreenGroup* group = nullptr;
    RecordingScreen* other = nullptr;
    SceneObject* tabBar = nullptr;
    std::vector<RecordingScreen*> tabs;
    std::vector<ScreenGroupNavButton*> navs;
};

TEST_F(ScreenGroupTest, TabsSitInAContainerBehindTheTabBarAndTheFirstShowsAtOnce) {
    s.Frame();
    // The container ends up as child 0, ahead of a tab bar that was created before any tab. This
    // order keeps the tabs behind the bar.
    SceneObject& container = *group->Object().Child(0);
    EXPECT_EQ(container.Name(), "screen_container");
    ASSERT_EQ(container.ChildCount(), 3u);
    EXPECT_EQ(container.Child(2), &tabs[2]->Object());
    EXPECT_EQ(group->Object().Child(1), tabBar);

    ASSERT_NE(group->CurrentSubScreen(), nullptr);
    EXPECT_EQ(group->CurrentSubScreen()->screen, tabs[0]);
    EXPECT_EQ(tabs[0]->ScreenState(), Screen::State::Shown);
    EXPECT_EQ(tabs[1]->ScreenState(), Screen::State::Hidden);
    EXPECT_EQ(tabs[1]->CG().alpha, 0);
    // The first tab gets a list holding only false.
    ASSERT_TRUE(tabs[0]->CurrentData());
    EXPECT_EQ(tabs[0]->CurrentData()->size(), 1u);
    EXPECT_TRUE(FirstIs(tabs[0]->CurrentData(), false));
    EXPECT_EQ(ButtonColor(0), kSelected);
    EXPECT_EQ(ButtonColor(1), kNormal);
}

// Both numbers are x positions: enteringFrom is where the new tab stands when its swipe begins,
// leavingTo is where the old one ends.
struct TabCase {
    const char* name;
    int from;
    int to;
    float enteringFrom;
    float leavingTo;
};

class ScreenGroupDirectionTest : public ScreenGroupTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ScreenGroupDirectionTest, TabToTheRightEntersFromTheRight) {
    const TabCase& c = GetParam();
    Start();
    // Goes to the starting tab without animation. For the "right" case that tab is current
    // already, so the call changes nothing.
    group->ShowSubScreen(tabs[c.from]->id, true);
    group->ShowSubScreen(tabs[c.to]->id);
    // Read before any frame runs: the call itself puts the tab at the start of its swipe.
    EXPECT_FLOAT_EQ(X(*tabs[c.to]), c.enteringFrom);
    s.Settle();
    EXPECT_FLOAT_EQ(X(*tabs[c.to]), 0);
    EXPECT_FLOAT_EQ(X(*tabs[c.from]), c.leavingTo);
    EXPECT_EQ(tabs[c.from]->ScreenState(), Screen::State::Hidden);
    EXPECT_EQ(ButtonColor(c.to), kSelected);
    EXPECT_EQ(ButtonColor(c.from), kNormal);
}

// The canvas is 400 units wide. The tab on the right side of a swipe travels the full 400, the one
// on the left only 280, or 70 percent of the width. Going left swaps the two roles.
INSTANTIATE_TEST_SUITE_P(Tabs, ScreenGroupDirectionTest,
                         ::testing::Values(TabCase{"right", 0, 2, 400, -280},
                                           TabCase{"left", 2, 1, -280, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenGroupTest, TabButtonsSwitchTabsAndTheTabGetsFalseThenTheData) {
    Start();
    s.Tap({200, 25});
    EXPECT_EQ(group->CurrentSubScreen()->screen, tabs[1]);
    // The swipe is animated, so right after the tap the tab is current but not yet fully shown.
    EXPECT_EQ(tabs[1]->ScreenState(), Screen::State::Showing);
    s.Settle();
    EXPECT_EQ(tabs[1]->ScreenState(), Screen::State::Shown);

    group->ShowSubScreen("tab2", true, Texts({"x"}));
    const ScreenData& data = tabs[2]->CurrentData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 2u);
    EXPECT_TRUE(FirstIs(data, false));
    EXPECT_EQ(TextAt(data, 1), "x");
}

// Both calls return without notifying any tab. Looking up an unknown tab gives null, so callers
// have to check the result.
TEST_F(ScreenGroupTest, UnknownOrCurrentTabDoesNothing) {
    Start();
    group->ShowSubScreen("tab0");
    group->ShowSubScreen("nope");
    EXPECT_TRUE(s.journal->empty());
    EXPECT_EQ(group->CurrentSubScreen()->screen, tabs[0]);
    EXPECT_EQ(group->GetSubScreen("nope"), nullptr);
    EXPECT_EQ(group->GetSubScreen("tab1")->navButton, navs[1]);
}

TEST_F(ScreenGroupTest, ShowingTheGroupAgainTellsTheCurrentTabWithoutAnimatingIt) {
    Start();
    group->ShowSubScreen("tab1", true);
    s.manager->Show("other", Texts({"o"}), false, true);
    // The switch is immediate, yet the tab stays in Hiding: the group leaves as a whole, and its
    // tab is only told about it.
    EXPECT_EQ(tabs[1]->ScreenState(), Screen::State::Hiding);
    s.journal->clear();
    s.manager->Back();
    // The tab hears the group's direction first, then the group's data (none here).
    EXPECT_TRUE(FirstIs(tabs[1]->lastShowingData, true));
    EXPECT_EQ(tabs[1]->lastShowingData->size(), 1u);
    EXPECT_EQ(std::count(s.journal->begin(), s.journal->end(), "tab1:showing back"), 1);
    // No animation runs on the tab and its alpha is still 1, since only the group itself is shown
    // again.
    EXPECT_TRUE(tabs[1]->Object().GetComponents<UIAnimation>().empty());
    EXPECT_EQ(tabs[1]->CG().alpha, 1);
}

TEST_F(ScreenGroupTest, ManagerShowsATabWithoutTouchingTheBackStack) {
    Start();
    s.manager->Show("other");
    s.manager->ShowSubScreen("main", "tab2", Texts({"deep link"}));
    // The tab changes inside a group that is not on screen. The current screen stays "other", and
    // the one stack item is from leaving "main".
    EXPECT_EQ(s.manager->CurrentScreenId(), "other");
    EXPECT_EQ(s.manager->BackStack().size(), 1u);
    EXPECT_EQ(group->CurrentSubScreen()->screen, tabs[2]);
    EXPECT_EQ(TextAt(tabs[2]->CurrentData(), 1), "deep link");

    LogCapture log;
    // An unknown screen is an error, a screen without tabs only a warning, and neither touches the
    // group's current tab.
    s.manager->ShowSubScreen("nowhere", "tab1", std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[ScreenManager] No Screen exists with the id nowhere"));
    s.manager->ShowSubScreen("other", "tab1", std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ScreenController] ShowSubScreen: the screen other has no sub-screens"));
    EXPECT_EQ(group->CurrentSubScreen()->screen, tabs[2]);
}

TEST(ScreenGroupDataTest, FormatsBackFirstThenTheData) {
    std::vector<std::any> none = ScreenGroup::FormatSubSreenData(std::nullopt, true);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(none[0]));

    std::vector<std::any> some =
        ScreenGroup::FormatSubSreenData(std::vector<std::any>{std::string("a"), 3}, false);
    ASSERT_EQ(some.size(), 3u);
    EXPECT_FALSE(std::any_cast<bool>(some[0]));
    EXPECT_EQ(std::any_cast<std::string>(some[1]), "a");
    EXPECT_EQ(std::any_cast<int>(some[2]), 3);
}

} // namespace
} // namespace Tovan
