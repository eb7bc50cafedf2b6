// The level popups as the game builds them: what each shows for its data, what each button closes
// it with (pressed through the event system), the level-complete popup's way back, and the data
// it refuses.
#include "app/LevelPopupBuilder.h"
#include "game/LevelPopupData.h"
#include "persistence/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "promo/RatePrompt.h"
#include "screens/CompletedLevelPopup.h"
#include "screens/ContinueLevelPopup.h"
#include "screens/LevelCompletePopup.h"
#include "screens/LevelLockedPopup.h"
#include "screens/NotEnoughCoinsPopup.h"
#include "screens/PermissionsPopup.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ScreenTestScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Tovan::Testing::RecordingScreen;
using Tovan::Testing::ScreenTestScene;
using Tovan::Testing::TempFolder;

// What a closed callback was told.
struct Closed {
    // A count and not a flag, so that a callback run twice is caught as well as one never run.
    int calls = 0;
    bool cancelled = false;
    PopupData outData;
    // The callback holds this object's address, so the object must stay in place for as long as
    // the popup can still close.
    PopupClosed Callback() {
        return [this](bool wasCancelled, const PopupData& data) {
            ++calls;
            cancelled = wasCancelled;
            outData = data;
        };
    }
};

// The pixels are left unset, since these tests look only at a texture's size and identity.
TexturePtr MakeTexture(int width, int height) {
    return std::make_shared<Texture>(width, height, FilterMode::Point);
}

// The data the level flow opens the popup `id` with, around `picture`; a price or award of 30.
PopupData DataFor(const std::string& id, TexturePtr picture) {
    // The picture is moved into the one branch that returns; the permission and coins branches
    // drop it.
    if (id == LevelPopupBuilder::LevelLockedPopupId) {
        return LevelLockedPopupData{std::move(picture), 30};
    }
    if (id == LevelPopupBuilder::LevelCompletePopupId) {
        return LevelCompletePopupData{std::move(picture), 30};
    }
    if (id == LevelPopupBuilder::PermissionsPopupId) {
        // Wrapped in std::string on purpose: the permissions popup refuses a bare C string, as the
        // wrong-data test shows.
        return std::string("Storage");
    }
    if (id == LevelPopupBuilder::NotEnoughCoinsPopupId) {
        return PopupData();
    }
    // The completed and the continue popup share this type, so it is the fallback for their ids.
    return LevelPicturePopupData{std::move(picture)};
}

// The level popups in a 1080 x 1920 screen, design units equal to pixels, over a "library" home
// screen and the "game" screen that was opened from it.
class LevelPopupsTest : public ::testing::Test {
protected:
    // Showing "game" over the main screen "library" leaves one step to go back, which the Continue
    // tests use up. The popups are built under an inactive manager, so that activating it finds
    // its list filled.
    LevelPopupsTest() {
        s.ui.scene.SetService<DataPaths>(&paths);
        library = &s.AddTopLevel("library");
        game = &s.AddTopLevel("game");
        s.manager->mainScreenId = "library";
        SceneObject& managerObject = s.ui.Root().CreateChild("popup_manager");
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = LevelPopupBuilder().BuildAll(s.ui.Root());
        managerObject.SetActive(true);
        s.Frame();
        s.manager->Show("game");
        s.Settle();
    }

    // The cast's result is dereferenced unchecked, so the id must belong to a popup of type T. A
    // popup object is reused between openings, so tests can hold the reference across them.
    template <typename T> T& Get(const char* id) { return *dynamic_cast<T*>(popups->GetPopupById(id)); }

    // Opens a popup and lets its zoom finish, so that its buttons sit where they are drawn.
    void Open(const char* id, const PopupData& data, Closed* closed = nullptr) {
        // Without a Closed record an empty callback is passed, for tests that don't look at the
        // result.
        popups->Show(id, data, closed != nullptr ? closed->Callback() : PopupClosed{});
        s.Settle();
    }
    // A press and release in the middle of the named control of the popup.
    void Press(const char* id, const char* control) {
        // The tap goes to the control's current place, halfway between two opposite corners, so
        // the popup should have settled first. A failed ASSERT ends only this helper and not the
        // test.
        SceneObject* object = popups->GetPopupById(id)->Object().FindInHierarchy(control);
        ASSERT_NE(object, nullptr) << control;
        auto corners = object->Rect().WorldCorners();
        s.Tap((corners[0] + corners[2]) / 2);
    }

    // The order of the members matters: `paths` is built from the folder, and the scene that has
    // it as a service is destroyed before either of them.
    TempFolder folder;
    DataPaths paths{folder.path, {}};
    ScreenTestScene s{1080, 1920};
    // These three point to objects that live in the scene `s` and are not owned here.
    RecordingScreen* library = nullptr;
    RecordingScreen* game = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(LevelPopupsTest, EveryIdHasItsPopupHiddenAndReady) {
    for (const char* id : {LevelPopupBuilder::CompletedLevelPopupId, LevelPopupBuilder::ContinueLevelPopupId,
                           LevelPopupBuilder::LevelLockedPopupId, LevelPopupBuilder::LevelCompletePopupId,
                           LevelPopupBuilder::PermissionsPopupId, LevelPopupBuilder::NotEnoughCoinsPopupId}) {
        Popup* popup = popups->GetPopupById(id);
        // Ends the test at a missing popup, since the lines below dereference it.
        ASSERT_NE(popup, nullptr) << id;
        EXPECT_EQ(popup->CurrentState(), Popup::State::Hidden) << id;
        // A hidden popup must also be inactive as an object, not merely out of sight.
        EXPECT_FALSE(popup->Object().ActiveSelf()) << id;
    }
}

TEST_F(LevelPopupsTest, PicturesAreShownUndistortedInTheirSquare) {
    struct Case {
        const char* id;
        // The popups keep their picture in differently named fields, so each case brings its own
        // way to reach it.
        std::function<UIImage*(Popup&)> image;
    };
    const Case popupCases[] = {
        {LevelPopupBuilder::CompletedLevelPopupId,
         [](Popup& p) { return dynamic_cast<CompletedLevelPopup&>(p).completedImage; }},
        {LevelPopupBuilder::ContinueLevelPopupId,
         [](Popup& p) { return dynamic_cast<ContinueLevelPopup&>(p).grayscaleImage; }},
        {LevelPopupBuilder::LevelLockedPopupId,
         [](Popup& p) { return dynamic_cast<LevelLockedPopup&>(p).grayscaleImage; }},
        {LevelPopupBuilder::LevelCompletePopupId,
         [](Popup& p) { return dynamic_cast<LevelCompletePopup&>(p).completedImage; }},
    };
    struct Shape {
        int width;
        int height;
        // The expected scale is each side divided by the longer one: 40 x 30 gives 1 and 30 / 40 =
        // 0.75, and 30 x 40 gives the same two the other way round.
        Vector3 scale;
    };
    // The wide, tall and square shapes follow each other in the same popup, so a scale left over
    // from the opening before would show.
    const Shape shapes[] = {{40, 30, {1, 0.75f, 1}}, {30, 40, {0.75f, 1, 1}}, {25, 25, {1, 1, 1}}};
    for (const Case& popupCase : popupCases) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(popupCase.id) + " " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            TexturePtr texture = MakeTexture(shape.width, shape.height);
            Open(popupCase.id, DataFor(popupCase.id, texture));
            UIImage* image = popupCase.image(*popups->GetPopupById(popupCase.id));
            ASSERT_NE(image, nullptr);
            // Compares the pointers: the popup has to show the very texture it was handed, not a
            // copy.
            EXPECT_EQ(image->GetTexture(), texture);
            EXPECT_FLOAT_EQ(image->Rect().LocalScale().x, shape.scale.x);
            EXPECT_FLOAT_EQ(image->Rect().LocalScale().y, shape.scale.y);
            // Closing and settling makes the next shape go through a fresh opening of the same
            // popup.
            popups->GetPopupById(popupCase.id)->Hide(true);
            s.Settle();
        }
    }
}

TEST_F(LevelPopupsTest, AwardLineShowsOnlyForCoinsPaid) {
    struct Case {
        int award;
        bool shown;
        // Null where the line is hidden, in which case its text isn't checked.
        const char* text;
    };
    auto& popup = Get<LevelCompletePopup>(LevelPopupBuilder::LevelCompletePopupId);
    // In this order, so that each opening has to undo what the one before it showed.
    for (const Case& award :
         {Case{12, true, "+12"}, Case{0, false, nullptr}, Case{1, true, "+1"}, Case{-3, false, nullptr}}) {
        SCOPED_TRACE(award.award);
        Open(LevelPopupBuilder::LevelCompletePopupId, LevelCompletePopupData{MakeTexture(8, 8), award.award});
        // Zero and negative awards both hide the whole line, so a "+0" or "+-3" can't be seen.
        EXPECT_EQ(popup.awardAmountContainer->ActiveSelf(), award.shown);
        if (award.text != nullptr) {
            EXPECT_EQ(popup.awardAmountText->Text(), award.text);
        }
        popup.Hide(true);
        s.Settle();
    }
}

TEST_F(LevelPopupsTest, LockedPopupShowsThePriceInPlainDigits) {
    auto& popup = Get<LevelLockedPopup>(LevelPopupBuilder::LevelLockedPopupId);
    // 100000 would reveal a thousands separator. A price of 0 is still written out, unlike an
    // award of 0, which hides its line.
    for (auto [price, text] : {std::pair{250, "250"}, std::pair{0, "0"}, std::pair{100000, "100000"}}) {
        Open(LevelPopupBuilder::LevelLockedPopupId, LevelLockedPopupData{MakeTexture(8, 8), price});
        EXPECT_EQ(popup.unlockAmountText->Text(), text);
        popup.Hide(true);
        s.Settle();
    }
}

TEST_F(LevelPopupsTest, PermissionsMessageNamesThePermission) {
    auto& popup = Get<PermissionsPopup>(LevelPopupBuilder::PermissionsPopupId);
    for (const char* permission : {"Camera", "Storage"}) {
        // The data must hold a std::string; the array's elements are C strings, hence the
        // conversion.
        Open(LevelPopupBuilder::PermissionsPopupId, std::string(permission));
        EXPECT_EQ(popup.messageText->Text(),
                  "The required permission has not been granted to this application.\n\nPlease open your "
                  "device settings and give this application the required " +
                      std::string(permission) + " permission. Thank you!");
        popup.Hide(true);
        s.Settle();
    }
}

TEST_F(LevelPopupsTest, NotEnoughCoinsSaysHowManyAreMissing) {
    auto& popup = Get<NotEnoughCoinsPopup>(LevelPopupBuilder::NotEnoughCoinsPopupId);
    struct Case {
        // Holds either a count or nothing, so the table can also cover opening the popup without
        // data.
        PopupData data;
        const char* message;
    };
    // One missing coin takes the singular. A count of 0 and no data at all both fall back to the
    // general message, so "0 more coins" is never shown.
    const Case cases[] = {
        {NotEnoughCoinsPopupData{7}, "You need 7 more coins. Finish pictures to earn them."},
        {NotEnoughCoinsPopupData{1}, "You need 1 more coin. Finish pictures to earn them."},
        {PopupData(), NotEnoughCoinsPopup::kEarnMore},
        {NotEnoughCoinsPopupData{0}, NotEnoughCoinsPopup::kEarnMore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Open(LevelPopupBuilder::NotEnoughCoinsPopupId, c.data);
        EXPECT_EQ(popup.messageText->Text(), c.message);
        popup.Hide(true);
        s.Settle();
    }
}

TEST_F(LevelPopupsTest, WrongOrMissingDataIsLoggedAndChangesNothing) {
    auto& locked = Get<LevelLockedPopup>(LevelPopupBuilder::LevelLockedPopupId);
    auto& permissions = Get<PermissionsPopup>(LevelPopupBuilder::PermissionsPopupId);
    auto& complete = Get<LevelCompletePopup>(LevelPopupBuilder::LevelCompletePopupId);
    auto& completed = Get<CompletedLevelPopup>(LevelPopupBuilder::CompletedLevelPopupId);
    // Capturing begins once the popups are built, so only messages from the openings below are
    // collected.
    LogCapture log;
    // Another popup's data: neither the price nor the picture is read from it.
    Open(LevelPopupBuilder::LevelLockedPopupId, LevelCompletePopupData{MakeTexture(8, 4), 250});
    // The type is named in full, with its namespaces, which tells a maintainer which caller passed
    // the wrong data.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[LevelLockedPopup] Was handed a Tovan::Hueset::LevelCompletePopupData"));
    // Apart from the wrong type, the missing piece is reported on its own.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelLockedPopup] Opened without the unlock amount"));
    // The other popup's data also carries 250 and a texture. Neither may show up here, although
    // the fields look alike.
    EXPECT_EQ(locked.unlockAmountText->Text(), "");
    EXPECT_EQ(locked.grayscaleImage->GetTexture(), nullptr);
    locked.Hide(true);
    s.Settle();
    // The right type without a texture still shows its price.
    Open(LevelPopupBuilder::LevelLockedPopupId, LevelLockedPopupData{nullptr, 250});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelLockedPopup] Opened without the grey thumbnail"));
    // A missing texture is no reason to drop the rest: the price from the same data is still
    // shown.
    EXPECT_EQ(locked.unlockAmountText->Text(), "250");
    // No data at all.
    Open(LevelPopupBuilder::PermissionsPopupId, PopupData());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[PermissionsPopup] Opened without the name of the permission"));
    EXPECT_EQ(permissions.messageText->Text(), "");
    // A bare C string rather than a text.
    permissions.Hide(true);
    s.Settle();
    // The literal is stored as a char const*, and std::any matches only the exact type, so it
    // doesn't count as the std::string the popup asks for.
    Open(LevelPopupBuilder::PermissionsPopupId, "Camera");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PermissionsPopup] Was handed a char const*"));
    EXPECT_EQ(permissions.messageText->Text(), "");
    Open(LevelPopupBuilder::LevelCompletePopupId, std::string("not a texture"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelCompletePopup] Opened without the award amount"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LevelCompletePopup] Opened without the coloured picture"));
    // With no award to read, the line has to be hidden as it is for an award of 0.
    EXPECT_FALSE(complete.awardAmountContainer->ActiveSelf());
    EXPECT_EQ(complete.completedImage->GetTexture(), nullptr);
    Open(LevelPopupBuilder::CompletedLevelPopupId, LevelLockedPopupData{MakeTexture(8, 4), 250});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CompletedLevelPopup] Opened without the finished picture"));
    EXPECT_EQ(completed.completedImage->GetTexture(), nullptr);
}

TEST_F(LevelPopupsTest, ButtonsCloseThePopupWithTheirAnswer) {
    struct Case {
        const char* id;
        const char* control;
        bool cancelled;
        // Empty means that the popup must close without any data, so the caller has only the
        // cancelled flag to go by.
        std::optional<std::string> action;
    };
    // Only "close" and "not_now" count as cancelling. "unlock" and "ok" close with a plain yes and
    // no data, while the level choices add an action, which the flag alone couldn't tell apart.
    const Case cases[] = {
        {LevelPopupBuilder::CompletedLevelPopupId, "play_again", false, "restart"},
        {LevelPopupBuilder::CompletedLevelPopupId, "delete", false, "delete"},
        {LevelPopupBuilder::CompletedLevelPopupId, "close", true, std::nullopt},
        {LevelPopupBuilder::ContinueLevelPopupId, "continue", false, "continue"},
        {LevelPopupBuilder::ContinueLevelPopupId, "restart", false, "restart"},
        {LevelPopupBuilder::ContinueLevelPopupId, "delete", false, "delete"},
        {LevelPopupBuilder::ContinueLevelPopupId, "close", true, std::nullopt},
        {LevelPopupBuilder::LevelLockedPopupId, "unlock", false, std::nullopt},
        {LevelPopupBuilder::LevelLockedPopupId, "not_now", true, std::nullopt},
        {LevelPopupBuilder::LevelLockedPopupId, "close", true, std::nullopt},
        {LevelPopupBuilder::PermissionsPopupId, "ok", false, std::nullopt},
        {LevelPopupBuilder::NotEnoughCoinsPopupId, "ok", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.control);
        // A new record for each case, so the count starts at 0.
        Closed closed;
        Open(c.id, DataFor(c.id, MakeTexture(8, 8)), &closed);
        Press(c.id, c.control);
        // The callback has run by the time the tap returns, before the closing animation has
        // played.
        EXPECT_EQ(closed.calls, 1);
        EXPECT_EQ(closed.cancelled, c.cancelled);
        if (c.action) {
            // The pointer form of any_cast gives null for empty data or another type, so a wrong
            // answer fails the check and doesn't throw.
            const auto* answer = std::any_cast<LevelPopupAnswer>(&closed.outData);
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->action, *c.action);
        } else {
            EXPECT_FALSE(closed.outData.has_value());
        }
        // The answer is out, but the popup is still animating away.
        EXPECT_EQ(popups->GetPopupById(c.id)->CurrentState(), Popup::State::Hidding);
        // Several cases use the same popup, so it has to be fully closed before the next one opens
        // it.
        s.Settle();
    }
}

TEST_F(LevelPopupsTest, LevelCompleteContinueGoesBackReportsOneEventAndClosesWithNoResult) {
    // The fixture has no rate prompt; the tests that count its events add their own.
    auto* prompt = s.ui.Root().CreateChild("rate_prompt").AddComponent<RatePrompt>();
    ASSERT_EQ(prompt->CustomEventCount(), 0);
    Closed closed;
    Open(LevelPopupBuilder::LevelCompletePopupId, LevelCompletePopupData{MakeTexture(8, 8), 5}, &closed);
    // Makes sure that there is a screen to leave, or the check for "library" below would prove
    // nothing.
    ASSERT_EQ(s.manager->CurrentScreenId(), "game");
    Press(LevelPopupBuilder::LevelCompletePopupId, "continue");
    EXPECT_EQ(s.manager->CurrentScreenId(), "library");
    // The one step back has been used up, and going back must not itself add an entry.
    EXPECT_TRUE(s.manager->BackStack().empty());
    EXPECT_EQ(prompt->CustomEventCount(), 1);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_FALSE(closed.cancelled);
    // Unlike the continue popup, whose button of the same name answers with an action, this one
    // returns nothing: it has already changed the screen itself.
    EXPECT_FALSE(closed.outData.has_value());
    // The popup leaves the active list as soon as it begins to close; its state reaches Hidden
    // only after the animation, hence the Settle below.
    EXPECT_TRUE(popups->ActivePopups().empty());
    s.Settle();
    EXPECT_EQ(popups->GetPopupById(LevelPopupBuilder::LevelCompletePopupId)->CurrentState(),
              Popup::State::Hidden);
}

TEST_F(LevelPopupsTest, LevelCompleteContinuePressedAgainWhileClosingGoesBackOnce) {
    auto* prompt = s.ui.Root().CreateChild("rate_prompt").AddComponent<RatePrompt>();
    Open(LevelPopupBuilder::LevelCompletePopupId, LevelCompletePopupData{MakeTexture(8, 8), 5});
    LogCapture log;
    Press(LevelPopupBuilder::LevelCompletePopupId, "continue");
    // Three frames put the popup in the middle of its closing animation, with its button still
    // there to be tapped. The ASSERT below holds the test to that.
    s.Frames(3);
    ASSERT_EQ(popups->GetPopupById(LevelPopupBuilder::LevelCompletePopupId)->CurrentState(),
              Popup::State::Hidding);
    Press(LevelPopupBuilder::LevelCompletePopupId, "continue");
    EXPECT_EQ(s.manager->CurrentScreenId(), "library");
    // Going back and reporting the event both belong to the first press, so neither may happen
    // again.
    EXPECT_EQ(prompt->CustomEventCount(), 1);
    // A second trip back would find the stack already empty, so the log is watched for any mention
    // of it.
    EXPECT_FALSE(log.ContainsText("back stack"));
}

TEST_F(LevelPopupsTest, ATapOnTheDimBesideThePanelClosesThePopupsTheBackKeyMayClose) {
    // In the 1080 x 1920 screen the panels are 1080 wide at most and never reach the top corner.
    const Vector2 dim{40, 1880};
    struct Case {
        const char* id;
        PopupData data;
        // Whether a tap on the dim should close the popup; it has to match what the back key does
        // there.
        bool closes;
    };
    const Case cases[] = {
        {LevelPopupBuilder::ContinueLevelPopupId, LevelPicturePopupData{MakeTexture(8, 8)}, true},
        {LevelPopupBuilder::LevelLockedPopupId, LevelLockedPopupData{MakeTexture(8, 8), 30}, true},
        {LevelPopupBuilder::NotEnoughCoinsPopupId, NotEnoughCoinsPopupData{3}, true},
        // The back key leaves the completion popup open: so does a tap beside it.
        {LevelPopupBuilder::LevelCompletePopupId, LevelCompletePopupData{MakeTexture(8, 8), 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Closed closed;
        Open(c.id, c.data, &closed);
        Popup& popup = *popups->GetPopupById(c.id);
        // A tap on the panel, away from its controls, is the panel's.
        auto corners = popup.animContainer->WorldCorners();
        // Corner 0 gives the left edge and corner 2 the top, so the tap lands 12 units inside the
        // panel's upper left corner. It shows that the panel keeps taps from reaching the dim
        // behind it.
        s.Tap({corners[0].x + 12, corners[2].y - 12});
        EXPECT_EQ(closed.calls, 0) << "a tap on the panel";
        // The point (40, 1880) lies 40 units from the left edge and 1920 - 1880 = 40 from the top.
        s.Tap(dim);
        EXPECT_EQ(closed.calls, c.closes ? 1 : 0);
        if (c.closes) {
            EXPECT_TRUE(closed.cancelled) << "closed as the back key closes it";
        } else {
            // The tap left this popup open, so it is closed by hand.
            popup.Hide(true);
        }
        s.Settle();
    }
}

// The fixture creates no rate prompt, and this test adds none, so Continue runs without one. It
// must still go back and say nothing about it in the log.
TEST_F(LevelPopupsTest, LevelCompleteContinueWithoutARatePromptStillGoesBack) {
    LogCapture log;
    Open(LevelPopupBuilder::LevelCompletePopupId, LevelCompletePopupData{MakeTexture(8, 8), 0});
    Press(LevelPopupBuilder::LevelCompletePopupId, "continue");
    EXPECT_EQ(s.manager->CurrentScreenId(), "library");
    EXPECT_FALSE(log.ContainsText("RatePrompt")) << "a build may leave the prompt out";
}

TEST_F(LevelPopupsTest, BackKeyLeavesTheLevelCompletePopupOpenAndStaysInTheGame) {
    Closed closed;
    Open(LevelPopupBuilder::LevelCompletePopupId, LevelCompletePopupData{MakeTexture(8, 8), 5}, &closed);
    s.BackKey();
    // If the key had begun to close the popup, this would let it finish, so the Shown state below
    // is a lasting one.
    s.Settle();
    EXPECT_EQ(popups->GetPopupById(LevelPopupBuilder::LevelCompletePopupId)->CurrentState(),
              Popup::State::Shown);
    EXPECT_EQ(closed.calls, 0);
    // The popup takes the key although it doesn't close; otherwise the screen beneath would have
    // gone back to "library".
    EXPECT_EQ(s.manager->CurrentScreenId(), "game");
}

// In contrast to the completion popup, these close on the back key and report it as cancelled,
// just as their close buttons do.
TEST_F(LevelPopupsTest, BackKeyCancelsTheLevelStartPopups) {
    for (const char* id : {LevelPopupBuilder::CompletedLevelPopupId, LevelPopupBuilder::ContinueLevelPopupId,
                           LevelPopupBuilder::LevelLockedPopupId}) {
        SCOPED_TRACE(id);
        Closed closed;
        Open(id, DataFor(id, MakeTexture(8, 8)), &closed);
        s.BackKey();
        // Checked before settling: the caller hears of the cancel at once, not when the animation
        // ends.
        EXPECT_EQ(closed.calls, 1);
        EXPECT_TRUE(closed.cancelled);
        EXPECT_EQ(s.manager->CurrentScreenId(), "game") << "the key went no further than the popup";
        s.Settle();
    }
}

} // namespace
} // namespace Tovan::Hueset
