// The notification strip of the level popups: its ease-out fades on the wall clock, its 3-second
// wait in game time, a second notification while the first is up, and the answers to saving a
// picture to the device.
#include "app/LevelPopupBuilder.h"
#include "game/LevelPopupData.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/UIText.h"
#include "screens/CompletedLevelPopup.h"
#include "screens/LevelCompletePopup.h"
#include "screens/PermissionsPopup.h"
#include "tests/platform/UITestScene.h"
#include "ui/Tween.h"

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

// One step of game time and of the wall clock together; a sixteenth of a second is exact in both.
constexpr double kStep = 1.0 / 16;
// Sixteen steps make one second, so waits can be written as whole step counts: the three-second
// wait is 3 * 16 = 48 steps.
constexpr int kStepsPerSecond = 16;

// The curve the fades are expected to follow, cubic in the time left. For 125 ms of 350 ms, t is
// 0.357, 1 - t is 0.643, its cube is 0.266, and the result is 0.734.
float EaseOut(float t) {
    return 1 - std::pow(1 - t, 3.0f);
}

class LevelPopupNotificationTest : public ::testing::Test {
protected:
    // The manager object stays inactive until popupInfos is filled, so that activating it finds
    // the whole list. The closing step runs one frame before a test body starts.
    LevelPopupNotificationTest() {
        ui.scene.SetWallClock(clock);
        SceneObject& managerObject = ui.Root().CreateChild("popup_manager");
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = LevelPopupBuilder().BuildAll(ui.Root());
        managerObject.SetActive(true);
        complete = dynamic_cast<LevelCompletePopup*>(popups->GetPopupById("level_complete_popup"));
        completed = dynamic_cast<CompletedLevelPopup*>(popups->GetPopupById("completed_level_popup"));
        Steps(1);
    }

    // The clock moves before the frame, so a frame sees the wall time that belongs to it. Fades
    // and waits therefore advance by the same 62.5 ms per step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(std::chrono::duration<double>(kStep));
            ui.Frame(static_cast<float>(kStep));
        }
    }
    void OpenComplete() {
        popups->Show("level_complete_popup", LevelCompletePopupData{std::make_shared<Texture>(4, 4), 3});
        Steps(kStepsPerSecond);
    }
    float Alpha() const { return complete->notificationContainer->alpha; }
    // Null means that no fade is running. Look the tween up afresh for each check rather than
    // keeping the pointer, because a finished fade removes itself.
    Tween* Fade() const {
        return Tween::GetTween(&complete->notificationContainer->Object(), Tween::TweenType::GroupFade);
    }

    // A fixed start, 20000 days after the epoch, keeps runs repeatable. The clock is declared
    // before the scene that is handed it.
    std::shared_ptr<ManualWallClock> clock =
        std::make_shared<ManualWallClock>(std::chrono::system_clock::time_point(std::chrono::hours(480000)));
    Testing::UITestScene ui{1080, 1920};
    PopupManager* popups = nullptr;
    LevelCompletePopup* complete = nullptr;
    CompletedLevelPopup* completed = nullptr;
};

// Counted from the notification, step 1 opens the fade's window, step 3 is 125 ms into it, step 7
// is past its end, and step 48 ends the wait.
TEST_F(LevelPopupNotificationTest, FadesInWaitsThreeSecondsAndFadesOut) {
    OpenComplete();
    ASSERT_EQ(Alpha(), 0);
    complete->ShowNotification("Instagram is not installed");
    EXPECT_EQ(complete->notificationText->Text(), "Instagram is not installed");
    ASSERT_NE(Fade(), nullptr);
    EXPECT_EQ(Fade()->duration, 350);
    EXPECT_EQ(Fade()->tweenStyle, Tween::TweenStyle::EaseOut);
    EXPECT_EQ(Fade()->ToValue(), 1);
    // The fade takes its window on the frame after it was asked for.
    Steps(1);
    EXPECT_EQ(Alpha(), 0);
    Steps(2);
    EXPECT_NEAR(Alpha(), EaseOut(125.0f / 350), 1e-4);
    // Six steps after the window opened, 375 ms have passed, which is more than the fade's 350 ms.
    Steps(4);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Fade(), nullptr) << "the fade-in removed itself";

    // Up to 3 s after the notification the strip stays; the wait ends on the 48th step.
    Steps(3 * kStepsPerSecond - 8);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Fade(), nullptr);
    // So far 1 + 2 + 4 + 40 = 47 steps have run; this is the 48th.
    Steps(1);
    ASSERT_NE(Fade(), nullptr) << "the wait is over and the fade-out started";
    EXPECT_EQ(Fade()->duration, 350);
    EXPECT_EQ(Fade()->tweenStyle, Tween::TweenStyle::EaseOut);
    EXPECT_EQ(Fade()->FromValue(), 1);
    EXPECT_EQ(Fade()->ToValue(), 0);
    // The first of the three steps opens the fade-out's window and the other two give 125 ms, so
    // the alpha is 1 - 0.734 = 0.266.
    Steps(3);
    EXPECT_NEAR(Alpha(), 1 - EaseOut(125.0f / 350), 1e-4);
    Steps(4);
    EXPECT_EQ(Alpha(), 0);
    // Two idle seconds more show that nothing brings the strip back.
    Steps(2 * kStepsPerSecond);
    EXPECT_EQ(Alpha(), 0);
}

// The notifications come at steps 0 and 24, so their waits end at steps 48 and 72. A new
// notification doesn't restart the wait already running.
TEST_F(LevelPopupNotificationTest, ASecondNotificationShowsItsTextButTheFirstWaitStillEndsOnTime) {
    OpenComplete();
    complete->ShowNotification("Twitter is not installed");
    Steps(3 * kStepsPerSecond / 2);
    ASSERT_EQ(Alpha(), 1);
    complete->ShowNotification("Instagram is not installed");
    EXPECT_EQ(complete->notificationText->Text(), "Instagram is not installed");
    // The strip is already at full alpha, so the second fade-in must not make it drop to 0 first.
    Steps(1);
    EXPECT_EQ(Alpha(), 1);
    // The first wait ends 3 s after the first notification and fades the strip out, second or not.
    Steps(3 * kStepsPerSecond / 2 - 1);
    // This is step 48: the fade-out has been asked for but hasn't moved the alpha yet.
    EXPECT_EQ(Alpha(), 1);
    Steps(8);
    EXPECT_EQ(Alpha(), 0);
    // The second wait ends later and fades from where the strip is: it stays out.
    Steps(3 * kStepsPerSecond / 2);
    EXPECT_EQ(Alpha(), 0);
}

// Step 48 ends the wait and step 49 opens the fade-out, so at step 51 the strip is 125 ms into it,
// at about 0.266.
TEST_F(LevelPopupNotificationTest, ASecondNotificationDuringTheFadeOutFadesInAgainFromWhereItIs) {
    OpenComplete();
    complete->ShowNotification("Twitter is not installed");
    Steps(3 * kStepsPerSecond + 3);
    float fading = Alpha();
    ASSERT_GT(fading, 0);
    ASSERT_LT(fading, 1);
    complete->ShowNotification("Picture save to device!");
    // The new fade must start at exactly the current alpha; starting from 0 would make the strip
    // flicker.
    EXPECT_EQ(Fade()->FromValue(), fading);
    EXPECT_EQ(Fade()->ToValue(), 1);
    // The alpha has moved after a single step here, unlike in the first fade, which spends that
    // step opening its window.
    Steps(1);
    EXPECT_GT(Alpha(), fading);
    Steps(5);
    EXPECT_EQ(Alpha(), 1);
    // It stays for its own 3 s, then goes.
    Steps(3 * kStepsPerSecond - 7);
    EXPECT_EQ(Alpha(), 1);
    Steps(10);
    EXPECT_EQ(Alpha(), 0);
}

// The popup closes with two seconds of the wait left. Neither the strip's alpha nor that old wait
// may carry over into the next opening.
TEST_F(LevelPopupNotificationTest, ReopeningAfterClosingDuringANotificationStartsWithTheStripHidden) {
    OpenComplete();
    complete->ShowNotification("Twitter is not installed");
    Steps(kStepsPerSecond);
    ASSERT_EQ(Alpha(), 1);
    complete->Hide(true);
    Steps(kStepsPerSecond);
    // The object has to be inactive by now, or the second opening would not be a real reopening.
    ASSERT_FALSE(complete->Object().ActiveSelf());
    OpenComplete();
    EXPECT_EQ(Alpha(), 0);
    Steps(5 * kStepsPerSecond);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(LevelPopupNotificationTest, PictureSavedShowsTheNotificationInBothPopups) {
    popups->Show("completed_level_popup", LevelPicturePopupData{std::make_shared<Texture>(4, 4)});
    OpenComplete();
    completed->OnSaveToPhotosResponse(true);
    complete->OnSaveToPhotosResponse(true);
    // Sixteen steps are past the fade-in, done by step 7, and well before the wait ends at step
    // 48.
    Steps(kStepsPerSecond);
    for (auto [container, text] : {std::pair{completed->notificationContainer, completed->notificationText},
                                   std::pair{complete->notificationContainer, complete->notificationText}}) {
        EXPECT_EQ(text->Text(), "Picture save to device!");
        EXPECT_EQ(container->alpha, 1);
    }
    EXPECT_TRUE(popups->GetPopupById("permissions_popup")->CurrentState() == Popup::State::Hidden);
}

TEST_F(LevelPopupNotificationTest, PictureNotSavedExplainsTheStoragePermission) {
    for (bool fromCompleted : {true, false}) {
        SCOPED_TRACE(fromCompleted ? "completed level popup" : "level complete popup");
        if (fromCompleted) {
            popups->Show("completed_level_popup", LevelPicturePopupData{std::make_shared<Texture>(4, 4)});
            completed->OnSaveToPhotosResponse(false);
        } else {
            OpenComplete();
            complete->OnSaveToPhotosResponse(false);
        }
        auto* permissions = dynamic_cast<PermissionsPopup*>(popups->GetPopupById("permissions_popup"));
        // No frame has run since the response, so the popup is still on its way in.
        EXPECT_EQ(permissions->CurrentState(), Popup::State::Showing);
        EXPECT_NE(permissions->messageText->Text().find("required Storage permission"), std::string::npos);
        EXPECT_EQ(popups->ActivePopups().back(), permissions);
        GroupAlpha* strip =
            fromCompleted ? completed->notificationContainer : complete->notificationContainer;
        // A fade-in would be complete after a second, so an alpha of 0 means that none was
        // started.
        Steps(kStepsPerSecond);
        EXPECT_EQ(strip->alpha, 0) << "no notification";
        // The loop walks a copy, because hiding a popup takes it out of the active list and would
        // upset iteration over the list itself.
        for (Popup* popup : std::vector<Popup*>(popups->ActivePopups())) {
            popup->Hide(true);
        }
        // Lets the popups finish closing before the next pass opens its own.
        Steps(kStepsPerSecond);
    }
}

} // namespace
} // namespace Tovan::Hueset
