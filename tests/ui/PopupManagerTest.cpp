// Tests of the popup manager: fades and zooms, stacking, the back key, typed data and closing
// answers.
#include "ui/PopupManager.h"

#include "platform/core/Log.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIButton.h"
#include "tests/ui/ScreenTestScene.h"
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Testing::ScreenTestScene;

// What a closed callback was told.
struct Closed {
    int calls = 0;
    bool cancelled = false;
    PopupData outData;
    PopupClosed Callback() {
        // The callback holds a pointer to this object, and a popup keeps its callback even after
        // calling it, so the object must stay alive and in place while the popup can still close.
        return [this](bool wasCancelled, const PopupData& data) {
            ++calls;
            cancelled = wasCancelled;
            outData = data;
        };
    }
};

// Two popups, "first" (fade) and "second" (zoom), each a full-screen dim layer with a content
// panel holding a "continue" button at (200, 150). Each opening and closing takes 0.5 s.
class PopupManagerTest : public ::testing::Test {
protected:
    PopupManagerTest() {
        first = &MakePopup("first", Popup::AnimType::Fade);
        second = &MakePopup("second", Popup::AnimType::Zoom);
        // The popups are set up at the manager's creation, so it is configured before it is switched on.
        SceneObject& managerObject = s.ui.Root().CreateChild("popup_manager");
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = {{"first", first}, {"second", second}};
        managerObject.SetActive(true);
        s.Frame();
    }

    // Builds the popup but does not initialise it. Until the manager or the caller does so, it
    // cannot be opened.
    Popup& MakePopup(const char* name, Popup::AnimType type) {
        SceneObject& object = s.ui.Box(name, 200, 200, 400, 400);
        object.GetComponent<UIImage>()->SetColor(Color(0, 0, 0, 0.5f));
        SceneObject& panel = s.ui.Box("panel", 200, 200, 300, 200, &object);
        SceneObject& button = s.ui.Box("continue", 200, 150, 120, 40, &panel);
        auto* popup = object.AddComponent<Popup>();
        popup->animType = type;
        popup->animDuration = 0.5f;
        // The zoom scales only the panel and the button on it; the dim layer around them keeps its
        // full size.
        popup->animContainer = &panel.Rect();
        // A curve that rises above 1 and then settles back, which the zoom test relies on.
        popup->animCurve = AnimationCurve::BackOut(0.1f);
        button.AddComponent<UIButton>()->onClick.Connect([popup] { popup->HideWithAction("continue"); });
        return *popup;
    }
    static Vector3 Scale(const Popup& popup) { return popup.animContainer->LocalScale(); }

    ScreenTestScene s;
    Popup* first = nullptr;
    Popup* second = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(PopupManagerTest, ManagerInitialisesEveryPopupHiddenAndSwitchedOff) {
    for (Popup* popup : {first, second}) {
        EXPECT_EQ(popup->CurrentState(), Popup::State::Hidden);
        EXPECT_FALSE(popup->Object().ActiveSelf());
        EXPECT_EQ(popup->CG().alpha, 0);
    }
    EXPECT_TRUE(popups->ActivePopups().empty());
    EXPECT_EQ(popups->GetPopupById("second"), second);
    EXPECT_EQ(popups->GetPopupById("third"), nullptr);
}

TEST_F(PopupManagerTest, PopupOutsideTheManagerCannotOpen) {
    // Made after the manager was set up and missing from its popupInfos, so nothing initialises
    // it. Its state then reads Shown, and Show refuses a popup that is not hidden.
    Popup& stray = MakePopup("stray", Popup::AnimType::Fade);
    EXPECT_EQ(stray.CurrentState(), Popup::State::Shown);
    EXPECT_FALSE(stray.Show());
}

TEST_F(PopupManagerTest, FadeOpensLinearlyAndIsShownWhenItEnds) {
    popups->Show("first");
    EXPECT_EQ(first->CurrentState(), Popup::State::Showing);
    EXPECT_TRUE(first->Object().ActiveSelf());
    EXPECT_EQ(first->CG().alpha, 0);
    EXPECT_EQ(popups->ActivePopups(), (std::vector<Popup*>{first}));
    // A frame is 1/60 s, so 15 frames make 0.25 s, half of the 0.5 s opening, and a linear fade
    // stands at 0.5.
    s.Frames(15);
    EXPECT_NEAR(first->CG().alpha, 0.5f, 0.02f);
    s.Settle();
    EXPECT_EQ(first->CurrentState(), Popup::State::Shown);
    EXPECT_EQ(first->CG().alpha, 1);
    // A fade leaves the content at its full scale.
    EXPECT_EQ(Scale(*first).x, 1);
}

TEST_F(PopupManagerTest, ZoomScalesTheContentAlongTheCurve) {
    popups->Show("second");
    // The zoom sets its starting scale inside Show, so the content is not seen at full size before
    // the first frame.
    EXPECT_EQ(Scale(*second).x, 0);
    EXPECT_EQ(Scale(*second).y, 0);
    s.Frames(21); // 0.35 s of 0.5: t = 0.7, where the curve overshoots
    float expected = second->animCurve.Evaluate(0.7f);
    EXPECT_GT(expected, 1.05f);
    EXPECT_NEAR(Scale(*second).x, expected, 0.01f);
    EXPECT_NEAR(Scale(*second).y, expected, 0.01f);
    // The alpha eases out: 1 - 0.3^3.
    EXPECT_NEAR(second->CG().alpha, 0.973f, 0.01f);
    EXPECT_EQ(second->CurrentState(), Popup::State::Showing);
    s.Settle();
    EXPECT_EQ(second->CurrentState(), Popup::State::Shown);
    EXPECT_FLOAT_EQ(Scale(*second).x, 1);
    EXPECT_FLOAT_EQ(Scale(*second).y, 1);
}

TEST_F(PopupManagerTest, OpeningTwiceOpensOnceAndDropsTheSecondCallback) {
    Closed firstCaller;
    Closed secondCaller;
    popups->Show("first", PopupData(), firstCaller.Callback());
    // After 3 of 30 frames the popup is still opening, so the second request is ignored together
    // with its callback.
    s.Frames(3);
    popups->Show("first", PopupData(), secondCaller.Callback());
    EXPECT_EQ(popups->ActivePopups().size(), 1u);
    s.Settle();
    first->Hide(true);
    EXPECT_EQ(firstCaller.calls, 1);
    EXPECT_EQ(secondCaller.calls, 0);
}

TEST_F(PopupManagerTest, UnknownIdLogsAndNeverCallsBack) {
    LogCapture log;
    Closed caller;
    // The caller hears of the failure only through the log: the callback is dropped, and nothing
    // may wait for it.
    popups->Show("third", 1, caller.Callback());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PopupController] Popup with id third does not exist"));
    EXPECT_TRUE(popups->ActivePopups().empty());
    s.Settle();
    EXPECT_EQ(caller.calls, 0);
}

TEST_F(PopupManagerTest, HideDuringOpeningStopsItAndFadesOutFromTheAlphaReached) {
    Closed caller;
    popups->Show("second", PopupData(), caller.Callback());
    // 6 frames are 0.1 s, so t = 0.2 and the eased alpha is about 1 - 0.8^3 = 0.488, well inside
    // the bounds asserted below.
    s.Frames(6);
    float alphaReached = second->CG().alpha;
    Vector3 scaleReached = Scale(*second);
    ASSERT_GT(alphaReached, 0.1f);
    ASSERT_LT(alphaReached, 0.95f);

    second->Hide(true);
    EXPECT_EQ(second->CurrentState(), Popup::State::Hidding);
    // The callback runs inside Hide, while the popup is still fading, and the popup leaves the
    // open list at the same moment.
    EXPECT_EQ(caller.calls, 1);
    EXPECT_TRUE(caller.cancelled);
    // A cancelled popup hands back no data.
    EXPECT_FALSE(caller.outData.has_value());
    EXPECT_TRUE(popups->ActivePopups().empty());
    s.Frame();
    // The fade-out starts from the alpha reached; starting from 1 would make the popup flash up.
    EXPECT_LE(second->CG().alpha, alphaReached);
    EXPECT_GT(second->CG().alpha, 0);
    // The content keeps the scale the opening had reached.
    EXPECT_EQ(Scale(*second), scaleReached);

    s.Settle();
    EXPECT_EQ(second->CurrentState(), Popup::State::Hidden);
    EXPECT_FALSE(second->Object().ActiveSelf());
    EXPECT_EQ(second->CG().alpha, 0);
    EXPECT_EQ(Scale(*second), scaleReached);
    // It opens again from the start.
    EXPECT_TRUE(second->Show());
    // Show resets the scale that the interrupted opening left behind.
    EXPECT_EQ(Scale(*second).x, 0);
}

TEST_F(PopupManagerTest, ButtonWithAnActionClosesNotCancelledWithExactlyThatText) {
    Closed caller;
    popups->Show("first", std::string("in"), caller.Callback());
    s.Settle();
    // Hits the centre of the button, whose click closes the popup through HideWithAction.
    s.Tap({200, 150});
    ASSERT_EQ(caller.calls, 1);
    EXPECT_FALSE(caller.cancelled);
    // The pointer form of any_cast gives null for another type instead of throwing. The answer is
    // the action's text, not the "in" the popup was opened with.
    const auto* action = std::any_cast<std::string>(&caller.outData);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(*action, "continue");
}

TEST(PopupData, IsReadAsTheTypeItHoldsAndAnotherTypeIsLoggedAndReadAsNothing) {
    struct Picture {
        int width = 0;
    };
    LogCapture log;
    const PopupData data(Picture{7});
    const Picture* read = Popup::DataAs<Picture>(data, "Reader");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width, 7);
    const PopupData empty;
    // An empty value gives null without a log entry, while a value of the wrong type gives null
    // and an error.
    EXPECT_EQ(Popup::DataAs<Picture>(empty, "Reader"), nullptr);
    EXPECT_TRUE(log.Messages().empty()) << "no data is the reader's to judge";

    // A bare C string is the easiest wrong payload to hand over by mistake.
    const PopupData bareString("Storage");
    EXPECT_EQ(Popup::DataAs<std::string>(bareString, "Reader"), nullptr);
    // The text checked stops before the expected type's name, because the full name of std::string
    // differs between standard libraries.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Reader] Was handed a char const* where a "));
}

TEST_F(PopupManagerTest, HideWhileHiddenOrClosingIsIgnored) {
    Closed caller;
    // A hidden popup stays Hidden and does not start a closing fade.
    first->Hide(false);
    EXPECT_EQ(first->CurrentState(), Popup::State::Hidden);
    popups->Show("first", PopupData(), caller.Callback());
    s.Settle();
    first->Hide(false);
    // Comes while the popup is already closing, so the first answer stands and cancelled stays
    // false.
    first->Hide(true);
    EXPECT_EQ(caller.calls, 1);
    EXPECT_FALSE(caller.cancelled);
    s.Settle();
    // The callback is still stored at this point, so only the check of the state keeps it from
    // being called a second time.
    first->Hide(true);
    EXPECT_EQ(caller.calls, 1);
    // The callback stays stored after it was called.
    EXPECT_TRUE(first->HasClosedCallback());
}

TEST_F(PopupManagerTest, PopupsStackInOpeningOrderAndTheBackKeyClosesTheNewest) {
    // The list runs from oldest to newest, and the back key works from its end.
    popups->Show("second");
    popups->Show("first");
    EXPECT_EQ(popups->ActivePopups(), (std::vector<Popup*>{second, first}));
    EXPECT_TRUE(popups->CloseActivePopup());
    EXPECT_EQ(first->CurrentState(), Popup::State::Hidding);
    EXPECT_EQ(second->CurrentState(), Popup::State::Showing);
    // The first popup left the list as soon as it began to close, so this call reaches the second
    // without waiting for the fade.
    EXPECT_TRUE(popups->CloseActivePopup());
    EXPECT_EQ(second->CurrentState(), Popup::State::Hidding);
    // False tells the caller that no popup was open and the key was not used.
    EXPECT_FALSE(popups->CloseActivePopup());
}

TEST_F(PopupManagerTest, NewestPopupThatRefusesTheBackKeyStillSwallowsIt) {
    first->canAndroidBackClosePopup = false;
    popups->Show("second");
    popups->Show("first");
    // True although nothing closes: the key counts as used, and the popup beneath must not receive
    // it.
    EXPECT_TRUE(popups->CloseActivePopup());
    EXPECT_EQ(first->CurrentState(), Popup::State::Showing);
    EXPECT_EQ(second->CurrentState(), Popup::State::Showing);
    EXPECT_EQ(popups->ActivePopups().size(), 2u);
}

// A popup whose OnHiding leaves out the base, so it stays on the manager's open list when it closes.
class ForgetfulPopup : public Cloneable<ForgetfulPopup, Popup> {
public:
    void OnHiding(bool /*cancelled*/) override {}
};

TEST_F(PopupManagerTest, OnPopupHidingRemovesOnlyTheNewestOccurrence) {
    auto* forgetful = s.ui.Box("forgetful", 200, 200, 100, 100).AddComponent<ForgetfulPopup>();
    forgetful->animDuration = 0.5f;
    // The manager was set up before this popup existed, so it must be initialised by hand to
    // become hidden and able to open.
    forgetful->Initialize();
    popups->popupInfos.push_back({"forgetful", forgetful});
    popups->Show("forgetful");
    popups->Show("second");
    // Closes the popup but leaves its entry on the open list, so opening it again below puts it
    // there twice.
    forgetful->Hide(true);
    s.Settle();
    popups->Show("forgetful");
    ASSERT_EQ(popups->ActivePopups(), (std::vector<Popup*>{forgetful, second, forgetful}));
    // The search runs from the newest end: the last entry goes, and the one left over from the
    // first opening stays in front.
    popups->OnPopupHiding(forgetful);
    EXPECT_EQ(popups->ActivePopups(), (std::vector<Popup*>{forgetful, second}));
    // Null matches no entry, so the list is left as it was.
    popups->OnPopupHiding(nullptr);
    EXPECT_EQ(popups->ActivePopups().size(), 2u);
}

} // namespace
} // namespace Tovan
