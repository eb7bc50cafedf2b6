// Button sounds driven by real taps: a click plays the sound, effects off or no sound manager plays
// nothing, and neither a removed ButtonSound nor a cloned button calls into the wrong place.
#include "persistence/ButtonSound.h"

#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/ui/UIButton.h"
#include "tests/platform/UITestScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Kind = NullAudio::CallKind;
using Testing::TempFolder;
using Testing::UITestScene;

// Members are destroyed in reverse order, so the scene in `ui` goes before the audio and paths it
// holds pointers to. `folder` must stay ahead of `paths`, whose constructor reads folder.path.
class ButtonSoundTest : public ::testing::Test {
protected:
    ButtonSoundTest() : paths(folder.path, {}) {
        ui.scene.SetService<DataPaths>(&paths);
        ui.scene.SetService<IAudio>(&audio);
    }

    // The manager's object stays inactive until soundInfos is filled, so the manager first becomes
    // active with its "click" entry in place. Tests that need a silent scene simply leave this
    // call out.
    void AddSoundManager() {
        ui.scene.CreateObject("save_manager").AddComponent<SaveManager>()->saveInterval = 0;
        SceneObject& object = ui.scene.CreateObject("sound_manager");
        object.SetActive(false);
        manager = object.AddComponent<SoundManager>();
        manager->soundInfos = {{"click", audio.MakeClip("click"), SoundType::SoundEffect, false, 0.5f}};
        object.SetActive(true);
    }
    // A button at (200, 200) with a ButtonSound playing `id`.
    SceneObject& MakeButton(const char* name, const std::string& id) {
        SceneObject& object = ui.Box(name, 200, 200, 120, 60);
        object.AddComponent<UIButton>();
        // The id is set after the component is added but before any frame runs, so tests must call
        // ui.Frame() after building and before tapping.
        object.AddComponent<ButtonSound>()->soundId = id;
        return object;
    }
    void Tap(Vector2 point = {200, 200}) {
        ui.Down(0, point);
        ui.Up(0, point);
    }

    TempFolder folder;
    DataPaths paths;
    NullAudio audio;
    UITestScene ui;
    SoundManager* manager = nullptr;
};

TEST_F(ButtonSoundTest, ATapPlaysTheButtonsSound) {
    AddSoundManager();
    MakeButton("ok", "click");
    ui.Frame();
    Tap();
    // Asserted, since Calls().back() below needs at least one call. The 0.5 volume is the one
    // given to the "click" entry in AddSoundManager.
    ASSERT_EQ(audio.Count(Kind::Play), 1);
    EXPECT_EQ(audio.Calls().back().clip, "click");
    EXPECT_EQ(audio.Calls().back().volume, 0.5f);
    EXPECT_EQ(manager->playingAudioSources.size(), 1u);
}

TEST_F(ButtonSoundTest, WithEffectsOffATapMakesNoPlayer) {
    AddSoundManager();
    MakeButton("ok", "click");
    ui.Frame();
    manager->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    Tap();
    EXPECT_EQ(audio.Count(Kind::Play), 0);
    // No child under the manager shows that no player object was created at all, rather than one
    // created and kept silent.
    EXPECT_EQ(manager->Object().ChildCount(), 0u);
}

TEST_F(ButtonSoundTest, WithoutASoundManagerATapDoesNothing) {
    MakeButton("ok", "click");
    ui.Frame();
    LogCapture log;
    int clicks = 0;
    // This counter proves the tap reached the button, so the missing sound can't be explained by a
    // tap that missed.
    ui.scene.Find("ok")->GetComponent<UIButton>()->onClick.Connect([&clicks] { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(audio.Count(Kind::Play), 0);
    // The streamed front() is evaluated only if the expectation fails, which is when the list has
    // a message to show.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front().text;
}

TEST_F(ButtonSoundTest, AButtonSoundThatIsRemovedNoLongerPlays) {
    AddSoundManager();
    SceneObject& button = MakeButton("ok", "click");
    ui.Frame();
    // Only the ButtonSound is destroyed; the button and its object remain, so the tap still lands
    // on a button. The frame that follows separates the removal from the tap.
    ui.scene.Destroy(*button.GetComponent<ButtonSound>());
    ui.Frame();
    Tap();
    EXPECT_EQ(audio.Count(Kind::Play), 0);
}

TEST_F(ButtonSoundTest, ACloneOfAButtonPlaysOnlyForItsOwnClicks) {
    AddSoundManager();
    SceneObject& original = MakeButton("original", "click");
    SceneObject& copy = original.Clone(&ui.Root(), "copy");
    // The copy moves 100 away while the buttons are 60 high, so they don't overlap and each tap
    // hits just one.
    copy.Rect().SetAnchoredPosition({200, 100});
    ui.Frame();

    Tap({200, 100});
    EXPECT_EQ(audio.Count(Kind::Play), 1) << "one sound per click, from the copy alone";
    Tap({200, 200});
    // The count is cumulative: one from the copy and one from the original. A copy still tied to
    // the original's button would break the first count or this one.
    EXPECT_EQ(audio.Count(Kind::Play), 2);
}

TEST_F(ButtonSoundTest, TheOrderOfTheComponentsDoesNotMatter) {
    AddSoundManager();
    SceneObject& object = ui.Box("ok", 200, 200, 120, 60);
    // The sound is added before the button it depends on, the reverse of MakeButton. Both exist by
    // the first frame.
    object.AddComponent<ButtonSound>()->soundId = "click";
    object.AddComponent<UIButton>();
    ui.Frame();
    Tap();
    EXPECT_EQ(audio.Count(Kind::Play), 1);
}

TEST_F(ButtonSoundTest, AnElementWithoutAButtonIsReported) {
    // The capture starts before the frame so that it catches the warning, which must name both the
    // object and its sound id.
    LogCapture log;
    ui.Box("label", 200, 200, 100, 40).AddComponent<ButtonSound>()->soundId = "click";
    ui.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[ButtonSound] label has no button, so its sound \"click\" never plays"));
}

} // namespace
} // namespace Tovan
