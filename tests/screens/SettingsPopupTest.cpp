// The settings popup over a real sound manager and save files: opening it shows the saved switches
// without a slide and without switching anything, taps on its toggles switch the manager, and the
// choice is there again after a restart.
#include "screens/SettingsPopup.h"

#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/TempFolder.h"
#include "ui/PopupManager.h"
#include "ui/ToggleSlider.h"
#include "ui/ToggleSliderHandle.h"
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Kind = NullAudio::CallKind;
using Testing::TempFolder;
using Testing::UITestScene;

// Drives the settings popup through simulated taps and frames, and checks the result in the
// toggles, the sound manager, the recorded audio calls and the save file. Start builds a scene
// with its managers and popup, Open shows the popup and lets its animation pass, and Quit destroys
// the scene. The temporary folder and the audio recorder belong to the fixture and outlive each
// scene, so Start, Quit and Start again act as a restart on the same save file.
constexpr float kMusicY = 250;
constexpr float kSoundY = 150;

class SettingsPopupTest : public ::testing::Test {
protected:
    SettingsPopupTest() : paths(folder.path, {}) {}

    // A run of the app: save and sound managers (unless left out), and the settings popup with two
    // toggles that show "on" until told otherwise.
    void Start(bool withSoundManager = true) {
        ui = std::make_unique<UITestScene>();
        ui->scene.SetService<DataPaths>(&paths);
        ui->scene.SetService<IAudio>(&audio);
        ui->scene.CreateObject("save_manager").AddComponent<SaveManager>()->saveInterval = 0;
        if (withSoundManager) {
            SceneObject& object = ui->scene.CreateObject("sound_manager");
            // The component is added while its object is inactive, so its sounds are in place
            // before it first becomes active.
            object.SetActive(false);
            manager = object.AddComponent<SoundManager>();
            manager->soundInfos = {{"click", audio.MakeClip("click"), SoundType::SoundEffect, false, 1},
                                   {"music", audio.MakeClip("music"), SoundType::Music, true, 1}};
            object.SetActive(true);
        }

        SceneObject& popupObject = ui->Box("settings_popup", 200, 200, 400, 400);
        popup = popupObject.AddComponent<SettingsPopup>();
        popup->animDuration = 0.1f;
        popup->musicToggle = &MakeToggle(popupObject, "music_toggle", kMusicY);
        popup->soundToggle = &MakeToggle(popupObject, "sound_toggle", kSoundY);

        SceneObject& popupsObject = ui->scene.CreateObject("popup_manager");
        // Inactive until its popup list is filled, as with the sound manager above.
        popupsObject.SetActive(false);
        popups = popupsObject.AddComponent<PopupManager>();
        popups->popupInfos = {{"settings_popup", popup}};
        popupsObject.SetActive(true);
        Frames(1);
    }
    // The scene owns the manager, so the pointer is cleared with it; a following Start(false) then
    // leaves it null. The next Start sets popup and popups anew.
    void Quit() {
        ui.reset();
        manager = nullptr;
    }

    // A toggle centred on (200, y) whose track spans x 150..250.
    ToggleSlider& MakeToggle(SceneObject& parent, const char* name, float y) {
        // The toggle is 60 high, so those at y 250 and 150 cover 220..280 and 120..180 and a tap
        // reaches only one of them.
        SceneObject& root = ui->Box(name, 200, y, 160, 60, &parent);
        SceneObject& track = ui->Box("track", 200, y, 100, 40, &root);
        SceneObject& knob = track.CreateChild("knob");
        knob.Rect().SetSizeDelta({40, 40});
        knob.AddComponent<UIImage>();
        knob.AddComponent<ToggleSliderHandle>();
        auto* toggle = root.AddComponent<ToggleSlider>();
        toggle->handle = &knob.Rect();
        toggle->handleSlideArea = &track.Rect();
        toggle->handleAnimSpeed = 0.2f;
        return *toggle;
    }
    // Ten frames of 0.05 s make half a second, well past the popup's 0.1 s animation.
    void Open() {
        popups->Show("settings_popup");
        Frames(10);
    }
    void Tap(Vector2 point) {
        ui->Down(0, point);
        ui->Up(0, point);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui->Frame(0.05f);
        }
    }
    // Measured from the track's centre: the track is 100 wide, so the knob rests at -50 when off
    // and at 50 when on.
    static float KnobX(const ToggleSlider& toggle) { return toggle.handle->AnchoredPosition().x; }
    // A running animation on the knob's x position counts as a slide, even before the knob has
    // moved.
    static bool Slid(const ToggleSlider& toggle) {
        return UIAnimation::GetAnimation(toggle.handle->Object(), UIAnimation::Type::PositionX) != nullptr;
    }
    std::filesystem::path SaveFile() const { return folder.path / "SaveFiles" / "sound_manager.json"; }

    // Declaration order matters here: paths is built from the folder, and the scene in ui holds
    // pointers to paths and audio. Members are destroyed in reverse, so the scene goes first and
    // the folder last.
    TempFolder folder;
    DataPaths paths;
    NullAudio audio;
    std::unique_ptr<UITestScene> ui;
    SoundManager* manager = nullptr;
    SettingsPopup* popup = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(SettingsPopupTest, OpeningShowsTheSavedSwitchesWithoutASlideAndSwitchesNothing) {
    // Written before Start, so the managers find it when they come up. The two values differ, so
    // the music toggle's "off" can only come from the file and not from the "on" default.
    TempFolder::Write(SaveFile(), R"({"is_music_on":false,"is_sound_effects_on":true})");
    Start();
    // Drops what starting up recorded, so the empty list expected below speaks for the opening
    // alone.
    audio.ClearCalls();

    popups->Show("settings_popup");
    // Checked in the same frame: a slide would have started by now.
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_TRUE(popup->soundToggle->IsOn());
    EXPECT_EQ(KnobX(*popup->musicToggle), -50);
    EXPECT_EQ(KnobX(*popup->soundToggle), 50);
    EXPECT_FALSE(Slid(*popup->musicToggle));
    EXPECT_FALSE(Slid(*popup->soundToggle));
    Frames(10);

    // The toggles first showed their "on" default; had they been listened to by then, the music
    // would have been switched on.
    EXPECT_FALSE(manager->IsMusicOn());
    EXPECT_TRUE(manager->IsSoundEffectsOn());
    EXPECT_TRUE(audio.Calls().empty());
    EXPECT_EQ(manager->Object().ChildCount(), 0u);
}

TEST_F(SettingsPopupTest, TapsOnTheTogglesSwitchTheManagerAndTheChoiceOutlivesARestart) {
    Start();
    Open();
    EXPECT_TRUE(popup->musicToggle->IsOn());
    // With no save file both switches begin on, so the music is already playing and the tap below
    // has something to stop.
    ASSERT_EQ(manager->loopingAudioSources.size(), 1u);

    // x 160 lies in the left half of the track, which spans 150..250, and 240 in the right half.
    Tap({160, kMusicY});
    EXPECT_FALSE(manager->IsMusicOn());
    EXPECT_TRUE(audio.Voices().empty()) << "the music stops at once";
    Tap({160, kSoundY});
    EXPECT_FALSE(manager->IsSoundEffectsOn());
    Tap({240, kMusicY});
    EXPECT_TRUE(manager->IsMusicOn());
    EXPECT_EQ(audio.Voices().size(), 1u) << "the music starts again";
    Frames(10);
    // The scene is torn down before the file is read. The two switches end up different, so
    // swapped or default values would show in the text.
    Quit();
    EXPECT_EQ(TempFolder::Read(SaveFile()), R"({"is_music_on":true,"is_sound_effects_on":false})");

    Start();
    Open();
    EXPECT_TRUE(popup->musicToggle->IsOn());
    EXPECT_FALSE(popup->soundToggle->IsOn());
    EXPECT_EQ(KnobX(*popup->soundToggle), -50);
}

TEST_F(SettingsPopupTest, WithoutASoundManagerTheTogglesShowTheirDefaultsAndTapsAreHarmless) {
    // Created before Start, so that it is already capturing when the warning is logged.
    LogCapture log;
    Start(false);
    Open();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SettingsPopup] There is no sound manager"));
    EXPECT_TRUE(popup->musicToggle->IsOn());
    // The toggle still flips by itself, but with no manager behind it nothing reaches the audio.
    Tap({160, kMusicY});
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_TRUE(audio.Calls().empty());
}

} // namespace
} // namespace Tovan::Hueset
