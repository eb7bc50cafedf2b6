// Tests of the screens' back button: its fades and its press.
#include "ui/ScreenBackButton.h"

#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIButton.h"
#include "tests/ui/ScreenTestScene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::ScreenTestScene;

// Screens "home", "b", "c" (immediate) and a back button in the top-left corner above them.
class ScreenBackButtonTest : public ::testing::Test {
protected:
    ScreenBackButtonTest() {
        for (const char* id : {"home", "b", "c"}) {
            Screen& screen = s.AddTopLevel(id);
            screen.showTransition.animate = false;
            screen.hideTransition.animate = false;
        }
        s.manager->mainScreenId = "home";
        SceneObject& object = s.ui.Box("back_button", 40, 360, 60, 60);
        object.AddComponent<UIButton>();
        back = object.AddComponent<ScreenBackButton>();
        s.Frame();
    }
    float Alpha() { return back->CG().alpha; }

    ScreenTestScene s;
    ScreenBackButton* back = nullptr;
};

TEST_F(ScreenBackButtonTest, FadesInLeavingHomeAndOutOnReturn) {
    EXPECT_EQ(Alpha(), 0);
    s.manager->Show("b");
    EXPECT_EQ(Alpha(), 0);
    s.Frames(15);
    // Half of the 0.5 s fade, eased out: 1 - 0.5^3.
    EXPECT_NEAR(Alpha(), 0.875f, 0.02f);
    s.Settle();
    EXPECT_EQ(Alpha(), 1);

    // Between two screens other than home it stays as it is.
    s.manager->Show("c");
    s.Frame();
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(back->Object().GetComponents<UIAnimation>().empty());

    s.manager->Home();
    s.Settle();
    EXPECT_EQ(Alpha(), 0);
    // Its input is left alone.
    EXPECT_TRUE(back->CG().interactive);
}

TEST_F(ScreenBackButtonTest, PressingItGoesBackOneScreen) {
    s.manager->Show("b");
    s.manager->Show("c");
    s.Settle();
    s.Tap({40, 360});
    EXPECT_EQ(s.manager->CurrentScreenId(), "b");
    s.Tap({40, 360});
    EXPECT_EQ(s.manager->CurrentScreenId(), "home");
}

} // namespace
} // namespace Tovan
