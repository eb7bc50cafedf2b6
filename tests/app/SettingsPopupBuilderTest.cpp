// The built settings popup, pressed as a player would: its toggles show the saved switches, a press
// on a toggle's "off" half switches that kind of sound (or that helper) off in its manager, Done and
// the close control put the popup away, and the ads row removes ads once and then says they are off.
#include "app/SettingsPopupBuilder.h"

#include "game/PlayerHelpers.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"
#include "platform/audio/NullAudio.h"
#include "platform/files/DataPaths.h"
#include "screens/SettingsPopup.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/TempFolder.h"
#include "ui/PopupManager.h"
#include "ui/ToggleSlider.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::TempFolder;
using Testing::UITestScene;

// Each test starts with the popup already open over real managers, with music on, sound effects
// off and auto-advance off. The mixed states let a test tell a toggle that reads its manager from
// one that shows a fixed default.
class SettingsPopupBuilderTest : public ::testing::Test {
protected:
    SettingsPopupBuilderTest() : paths(folder.path, {}) {
        // The services are registered before any manager is created, so a manager can find them
        // from its first moment. The scene is handed plain pointers to the fixture's own members.
        ui.scene.SetService<DataPaths>(&paths);
        ui.scene.SetService<IAudio>(&audio);
        ui.scene.CreateObject("save_manager").AddComponent<SaveManager>()->saveInterval = 0;
        SceneObject& object = ui.scene.CreateObject("sound_manager");
        // The object stays inactive until the clip list is filled in, so the manager never becomes
        // active with an empty list. The popup manager below is set up the same way.
        object.SetActive(false);
        sounds = object.AddComponent<SoundManager>();
        sounds->soundInfos = {{"music", audio.MakeClip("music"), SoundType::Music, true, 1}};
        object.SetActive(true);
        // Effects start off, as a save from an earlier run would leave them.
        sounds->SetSoundTypeOnOff(SoundType::SoundEffect, false);
        helpers = ui.scene.CreateObject("player_helpers").AddComponent<PlayerHelpers>();
        // Switched before the popup is shown, so the toggle has a state other than its neighbours'
        // to pick up.
        helpers->SetOn(Helper::AutoAdvance, false);

        // The builder is a temporary; the popup it returns lives under the scene's root and
        // outlasts it.
        popup = &SettingsPopupBuilder().Build(ui.Root());
        SceneObject& managerObject = ui.scene.CreateObject("popup_manager");
        managerObject.SetActive(false);
        popups = managerObject.AddComponent<PopupManager>();
        popups->popupInfos = {{SettingsPopupBuilder::SettingsPopupId, popup}};
        managerObject.SetActive(true);
        ui.Frame(0.1f);
        popups->Show(SettingsPopupBuilder::SettingsPopupId);
        // Six steps of 0.1 seconds give the popup 0.6 seconds to finish opening before anything is
        // pressed.
        Frames(6);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.Frame(0.1f);
        }
    }
    // A point a quarter of the way in from the toggle's left (0) or right (1) end.
    static Vector2 OnToggle(const ToggleSlider& toggle, int end) {
        // Corners 0 and 2 are opposite each other, so they give both ends and the middle height.
        // With ends at 100 and 300, end 0 yields 150 and end 1 yields 250.
        std::array<Vector2, 4> c = toggle.Rect().WorldCorners();
        float x = end == 0 ? c[0].x * 0.75f + c[2].x * 0.25f : c[0].x * 0.25f + c[2].x * 0.75f;
        return {x, (c[0].y + c[2].y) / 2};
    }
    // Presses and releases at one point with no frame between, then runs 0.4 seconds so that the
    // effects of the press settle before the test looks.
    void Tap(Vector2 p) {
        ui.Down(0, p);
        ui.Up(0, p);
        Frames(4);
    }
    // Fatal assertions need a function that returns void, so a missing child is recorded as a
    // failure and the popup's own object is returned, which lets the test carry on without a null
    // reference.
    SceneObject& Child(const char* path) const {
        SceneObject* object = popup->Object().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? *object : popup->Object();
    }

    // Order matters here: paths is built from folder, and members are destroyed in reverse, so the
    // scene in ui goes before the audio and paths it points to.
    TempFolder folder;
    DataPaths paths;
    NullAudio audio;
    UITestScene ui{1080, 1920};
    SoundManager* sounds = nullptr;
    PlayerHelpers* helpers = nullptr;
    SettingsPopup* popup = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(SettingsPopupBuilderTest, TheTogglesShowTheSavedSwitchesAndPressesSwitchTheManager) {
    ASSERT_TRUE(popup->musicToggle && popup->soundToggle);
    EXPECT_TRUE(popup->musicToggle->IsOn());
    EXPECT_FALSE(popup->soundToggle->IsOn()) << "the toggle shows the manager's state";
    EXPECT_FALSE(sounds->IsSoundEffectsOn()) << "showing it switched nothing";

    // Music goes from on to off and effects from off to on, so between them the presses cover both
    // directions.
    Tap(OnToggle(*popup->musicToggle, 0));
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_FALSE(popup->musicToggle->IsOn());
    Tap(OnToggle(*popup->soundToggle, 1));
    EXPECT_TRUE(sounds->IsSoundEffectsOn());
}

TEST_F(SettingsPopupBuilderTest, TheHelpersTogglesShowTheirSwitchesAndPressesSwitchThem) {
    // In the order of Helper: find next, auto-advance (switched off before), patterns, marks.
    const bool shown[] = {true, false, false, true};
    for (int i = 0; i < SettingsPopup::kHelperToggleCount; ++i) {
        ToggleSlider* toggle = popup->helperToggles[static_cast<size_t>(i)];
        ASSERT_NE(toggle, nullptr) << i;
        EXPECT_EQ(toggle->IsOn(), shown[i]) << i;
    }
    // One helper is switched on and another off; the two left alone must keep the states they had
    // at the start.
    Tap(OnToggle(*popup->helperToggles[2], 1));
    EXPECT_TRUE(helpers->IsOn(Helper::ColorBlindAid));
    Tap(OnToggle(*popup->helperToggles[0], 0));
    EXPECT_FALSE(helpers->IsOn(Helper::FindNextCell));
    EXPECT_FALSE(helpers->IsOn(Helper::AutoAdvance)) << "the others are left alone";
    EXPECT_TRUE(helpers->IsOn(Helper::WrongCellMarks));
}

TEST_F(SettingsPopupBuilderTest, DoneAndTheCloseControlPutThePopupAway) {
    // Both controls go through the same round. The popup is shown again at the end of each pass
    // because the next one expects to find it open.
    for (const char* control : {"panel/done", "panel/close"}) {
        SCOPED_TRACE(control);
        ASSERT_EQ(popups->ActivePopups().size(), 1u);
        std::array<Vector2, 4> c = Child(control).Rect().WorldCorners();
        Tap((c[0] + c[2]) * 0.5f);
        EXPECT_TRUE(popups->ActivePopups().empty());
        popups->Show(SettingsPopupBuilder::SettingsPopupId);
        Frames(6);
    }
}

TEST_F(SettingsPopupBuilderTest, TheAdsRowRemovesAdsOnceThenSaysTheyAreOff) {
    EXPECT_FALSE(Child("panel/ads/remove_ads").ActiveSelf())
        << "without the ads layer there is nothing to remove";
    EXPECT_TRUE(Child("panel/ads/off").ActiveSelf());

    // The two callbacks hold these locals by reference, so they must not be called once the test
    // body has ended.
    bool removed = false;
    int removals = 0;
    // The answer turns to false as soon as removeAds has run, which is what lets the row change
    // over after the press.
    popup->adsRemovable = [&] { return !removed; };
    popup->removeAds = [&] {
        removed = true;
        ++removals;
    };
    std::array<Vector2, 4> done = Child("panel/done").Rect().WorldCorners();
    // The popup was opened before the callbacks were set, so it is closed and shown again to make
    // it ask them.
    Tap((done[0] + done[2]) * 0.5f);
    popups->Show(SettingsPopupBuilder::SettingsPopupId);
    Frames(6);
    SceneObject& button = Child("panel/ads/remove_ads");
    ASSERT_TRUE(button.ActiveInHierarchy()) << "opening again reads whether ads can be removed";
    EXPECT_FALSE(Child("panel/ads/off").ActiveSelf());

    std::array<Vector2, 4> c = button.Rect().WorldCorners();
    Tap((c[0] + c[2]) * 0.5f);
    EXPECT_EQ(removals, 1);
    // The button is hidden, not destroyed, so the reference taken before the press can still be
    // read.
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(Child("panel/ads/off").ActiveSelf());
    EXPECT_EQ(popups->ActivePopups().size(), 1u) << "the popup stays up to show the row off";
}

} // namespace
} // namespace Tovan::Hueset
