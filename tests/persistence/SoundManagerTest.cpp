// The sound manager over the silent backend and real save files: players per play, the clean-up of
// finished one-shots, the two switches (music restarting, no second copy, effects off making no
// players) and the switches saved at the save manager's moments and restored on the next run.
#include "persistence/SoundManager.h"

#include "persistence/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace Tovan {
namespace {

using Kind = NullAudio::CallKind;
using Testing::TempFolder;

// Drives the sound manager through whole runs of the app, over a scene, a silent backend and a
// temp folder holding real save files. Start builds the scene and runs one frame, the tests then
// act on the manager and step further frames by hand, and Quit destroys the scene. The folder,
// paths and backend outlive a run, so what one run saves the next one reads. Results are checked
// from two sides, the player objects under the manager and the voices in the backend. These can
// differ for a moment: a stop silences the voice at once, while its player is gone after the next
// frame.
constexpr float kFrame = 1.0f / 60.0f;

class SoundManagerTest : public ::testing::Test {
protected:
    // The assets path stays empty because Start hands the manager its catalogue directly; only the
    // data folder, where the saves go, is needed.
    SoundManagerTest() : paths(folder.path, {}) {}

    // Only the music is marked to start with the app, so a run on this catalogue begins with
    // exactly one player. The three volumes differ, so a voice's volume shows which entry it came
    // from.
    std::vector<SoundInfo> Catalogue() {
        return {
            {"click", audio.MakeClip("click"), SoundType::SoundEffect, false, 0.6f},
            {"music", audio.MakeClip("music"), SoundType::Music, true, 0.4f},
            {"chime", audio.MakeClip("chime"), SoundType::SoundEffect, false, 1.0f},
        };
    }

    // A run of the app: a save manager, then the sound manager configured before it is switched
    // on, and the first frame.
    void Start(std::optional<std::vector<SoundInfo>> catalogue = std::nullopt) {
        scene = std::make_unique<Scene>();
        // Services go in before any component is added, so they are in place when the managers
        // look for them.
        scene->SetService<DataPaths>(&paths);
        scene->SetService<IAudio>(&audio);
        // An interval of 0 must not mean a save on every frame: Start runs a frame, and the save
        // test still finds no file afterwards.
        scene->CreateObject("save_manager").AddComponent<SaveManager>()->saveInterval = 0;
        SceneObject& object = scene->CreateObject("sound_manager");
        object.SetActive(false);
        manager = object.AddComponent<SoundManager>();
        manager->soundInfos = catalogue ? *catalogue : Catalogue();
        object.SetActive(true);
        Frame();
    }
    // Quitting: the scene and everything in it is destroyed, saving on the way.
    void Quit() {
        scene.reset();
        // The scene owned the manager, so the pointer dangles after the reset. Call Start again
        // before using it.
        manager = nullptr;
    }
    void Frame() { scene->RunFrame(kFrame); }

    // Live player objects under the manager with this name.
    int Players(const std::string& name) const {
        int count = 0;
        for (const auto& child : manager->Object().Children()) {
            // A destroyed child may still be in the list, so it is filtered out here.
            // ChildCount(), used elsewhere, has no such filter and is therefore read after a frame
            // when something was stopped.
            count += child->Name() == name && !child->IsDestroyed() ? 1 : 0;
        }
        return count;
    }
    // Voices of the backend playing this clip now.
    int Voices(const std::string& clip) const {
        int count = 0;
        for (const auto& [id, voice] : audio.Voices()) {
            count += voice.clip == clip ? 1 : 0;
        }
        return count;
    }
    // The file is named after the manager's SaveId, so the two must change together.
    std::filesystem::path SaveFile() const { return folder.path / "SaveFiles" / "sound_manager.json"; }

    TempFolder folder;
    DataPaths paths;
    NullAudio audio;
    // Declared after the folder, paths and backend so that it is destroyed before them: the scene
    // holds pointers to the services and saves while it goes down.
    std::unique_ptr<Scene> scene;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, FirstRunHasBothSwitchesOnAndLoopsTheStartUpMusic) {
    Start();
    EXPECT_TRUE(manager->IsMusicOn());
    EXPECT_TRUE(manager->IsSoundEffectsOn());
    // An ASSERT, because the code below indexes the first element and must not run on an empty
    // list.
    ASSERT_EQ(manager->loopingAudioSources.size(), 1u);
    EXPECT_TRUE(manager->playingAudioSources.empty());
    EXPECT_EQ(Players("sound_music"), 1);

    VoiceId voice = manager->loopingAudioSources[0].audioSource->Voice();
    const NullAudio::Voice* music = audio.Find(voice);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, "music");
    EXPECT_TRUE(music->loop);
    // Exact float comparison works because the catalogue's volume is expected to reach the backend
    // unchanged, with no scaling on the way.
    EXPECT_EQ(music->volume, 0.4f);
}

TEST_F(SoundManagerTest, AOneShotPlayerDisappearsOnTheFirstFrameAfterItsSoundEnds) {
    Start();
    manager->Play("click");
    ASSERT_EQ(Players("sound_click"), 1);
    ASSERT_EQ(manager->playingAudioSources.size(), 1u);
    const NullAudio::Voice* click = audio.Find(manager->playingAudioSources[0].audioSource->Voice());
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->loop);
    EXPECT_EQ(click->volume, 0.6f);

    // This frame shows that the clean-up leaves a sound alone while it plays. FinishOneShots then
    // ends it in the backend, and one more frame must be enough to remove the player.
    Frame();
    EXPECT_EQ(Players("sound_click"), 1) << "still playing";
    audio.FinishOneShots();
    Frame();
    EXPECT_EQ(Players("sound_click"), 0);
    EXPECT_TRUE(manager->playingAudioSources.empty());
    EXPECT_EQ(manager->Object().ChildCount(), 1u) << "only the music's player is left";
}

TEST_F(SoundManagerTest, AnIdMissingFromTheCatalogueDoesNothingSilently) {
    Start();
    // Drops the start-up music's calls, so the empty list below speaks for the unknown id alone.
    audio.ClearCalls();
    LogCapture log;
    manager->Play("nothing", true, 0.5f);
    manager->Stop("nothing");
    EXPECT_EQ(manager->Object().ChildCount(), 1u);
    EXPECT_TRUE(audio.Calls().empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(SoundManagerTest, WithEffectsOffClicksAreSilentAndMakeNoPlayers) {
    Start();
    // One looping and one single effect, so the switch has to reach both of the manager's lists.
    // The arguments after the id are the loop flag and the delay in seconds.
    manager->Play("chime", true, 0);
    manager->Play("click");
    manager->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_EQ(Voices("chime") + Voices("click"), 0) << "effects already playing stop at once";
    Frame();
    EXPECT_EQ(Players("sound_chime") + Players("sound_click"), 0);

    audio.ClearCalls();
    manager->Play("click");
    // A delayed sound must be refused when it is asked for, not when its delay runs out; otherwise
    // a waiting player would show up in the child count.
    manager->Play("chime", false, 0.2f);
    EXPECT_EQ(manager->Object().ChildCount(), 1u);
    EXPECT_EQ(audio.Count(Kind::Play), 0);
    EXPECT_EQ(Voices("music"), 1) << "the music has its own switch";
}

TEST_F(SoundManagerTest, MusicOffStopsItAtOnceAndOnRestartsItWithoutASecondCopy) {
    Start();
    VoiceId first = manager->loopingAudioSources.at(0).audioSource->Voice();

    manager->SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_FALSE(manager->IsMusicOn());
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(manager->loopingAudioSources.empty());
    // The voice stopped inside the call above, but the player object is only expected to be gone
    // after a frame.
    Frame();
    EXPECT_EQ(Players("sound_music"), 0);

    audio.ClearCalls();
    manager->SetSoundTypeOnOff(SoundType::Music, true);
    ASSERT_EQ(audio.Count(Kind::Play), 1) << "started again, from its beginning";
    // A different voice id shows that the music was started afresh and the stopped voice was not
    // resumed.
    EXPECT_NE(audio.Calls()[0].voice, first);
    EXPECT_TRUE(audio.Calls()[0].loop);

    manager->SetSoundTypeOnOff(SoundType::Music, true);
    Frame();
    EXPECT_EQ(audio.Count(Kind::Play), 1) << "switching on while on does nothing";
    EXPECT_EQ(Voices("music"), 1);
    EXPECT_EQ(Players("sound_music"), 1);
    EXPECT_EQ(manager->loopingAudioSources.size(), 1u);
}

TEST_F(SoundManagerTest, StopByIdOrByKindTakesOneShotsAndLoopsAlike) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so each case can carry its
        // own stop call.
        void (*stop)(SoundManager&);
        std::vector<std::string> left;
    };
    // Every case starts with the music, a single chime, a looping chime and a looping click.
    // Stopping "chime" must take both chimes, leaving click and music; stopping the music leaves
    // two chimes and the click.
    const Case cases[] = {
        {"by id", [](SoundManager& m) { m.Stop("chime"); }, {"click", "music"}},
        {"effects", [](SoundManager& m) { m.Stop(SoundType::SoundEffect); }, {"music"}},
        {"music", [](SoundManager& m) { m.Stop(SoundType::Music); }, {"chime", "chime", "click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        manager->Play("chime");
        manager->Play("chime", true, 0);
        manager->Play("click", true, 0);
        c.stop(*manager);
        std::vector<std::string> left;
        // No frame runs between the stop and this loop, so the voices must already be silent in
        // the backend.
        for (const auto& [id, voice] : audio.Voices()) {
            left.push_back(voice.clip);
        }
        // Voices are not listed by clip name, so they are sorted to match the expected lists,
        // which are written in alphabetical order.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(manager->IsMusicOn()) << "stopping is not switching off";
        Quit();
        EXPECT_TRUE(audio.Voices().empty()) << "quitting silences everything";
    }
}

TEST_F(SoundManagerTest, OfSeveralEntriesWithOneIdTheFirstPlaysAndStopTakesAll) {
    // The entries share an id but differ in kind and start-up mark. Start plays only "second";
    // Play adds "first", and "second" stays at one voice. Stop then matches by id alone and takes
    // the effect and the music together.
    std::vector<SoundInfo> catalogue = {
        {"twin", audio.MakeClip("first"), SoundType::SoundEffect, false, 1},
        {"twin", audio.MakeClip("second"), SoundType::Music, true, 1},
    };
    Start(catalogue);
    EXPECT_EQ(Voices("second"), 1) << "every marked entry starts with the app";
    manager->Play("twin");
    EXPECT_EQ(Voices("first"), 1);
    EXPECT_EQ(Voices("second"), 1);
    manager->Stop("twin");
    EXPECT_TRUE(audio.Voices().empty());
    Frame();
    EXPECT_EQ(manager->Object().ChildCount(), 0u);
}

TEST_F(SoundManagerTest, ADelayedOneShotKeepsItsPlayerWhileItWaits) {
    Start();
    audio.ClearCalls();
    manager->Play("chime", false, 0.5f);
    // Twenty frames of 1/60 s make about 0.33 s, short of the 0.5 s delay; fifteen more make about
    // 0.58 s, past it. Neither check falls near frame 30, where rounding could decide the result.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(Players("sound_chime"), 1);
    EXPECT_EQ(audio.Count(Kind::Play), 0);
    for (int i = 0; i < 15; ++i) {
        Frame();
    }
    EXPECT_EQ(audio.Count(Kind::Play), 1);
    EXPECT_EQ(Voices("chime"), 1);
}

TEST_F(SoundManagerTest, APlayerDestroyedByOthersIsForgotten) {
    Start();
    // After Start the music's player is the only child, so Child(0) is that player. The manager
    // must drop its entry by the next frame, and the later Stop must cope with having nothing left
    // to stop.
    scene->Destroy(*manager->Object().Child(0));
    Frame();
    EXPECT_TRUE(manager->loopingAudioSources.empty());
    manager->Stop(SoundType::Music);
    EXPECT_EQ(manager->Object().ChildCount(), 0u);
}

TEST_F(SoundManagerTest, SwitchesAreSavedAtTheSaveMomentsAndRestoredOnTheNextRun) {
    Start();
    manager->SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a change is not saved at once";
    scene->Pause(true);
    EXPECT_EQ(TempFolder::Read(SaveFile()), R"({"is_music_on":false,"is_sound_effects_on":true})");
    scene->Pause(false);
    Quit();

    // The backend is shared by both runs, so the first run's calls are cleared before counting the
    // second's.
    audio.ClearCalls();
    Start();
    EXPECT_FALSE(manager->IsMusicOn());
    EXPECT_TRUE(manager->IsSoundEffectsOn());
    EXPECT_TRUE(manager->loopingAudioSources.empty()) << "music that is off does not start with the app";
    EXPECT_EQ(audio.Count(Kind::Play), 0);

    manager->SetSoundTypeOnOff(SoundType::Music, true);
    manager->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    // There is no pause this time, so the text below shows that quitting saves too and replaces
    // the earlier record.
    Quit();
    EXPECT_EQ(TempFolder::Read(SaveFile()), R"({"is_music_on":true,"is_sound_effects_on":false})");
    Start();
    EXPECT_TRUE(manager->IsMusicOn());
    EXPECT_FALSE(manager->IsSoundEffectsOn());
    EXPECT_EQ(Voices("music"), 1);
}

TEST_F(SoundManagerTest, ARecordReadsAbsentKeysAsOffAndNoRecordAsOn) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool music;
        bool effects;
    };
    // Once the record is an object, a missing key means off. With no file, or a record that is
    // null, a list or a text, both switches fall back to on.
    const Case cases[] = {
        {"no file", std::nullopt, true, true},
        {"both keys", R"({"is_music_on":false,"is_sound_effects_on":true})", false, true},
        {"music only", R"({"is_music_on":true})", true, false},
        {"empty record", "{}", false, false},
        {"null record", "null", true, true},
        {"hand-edited words", "{ \"is_music_on\": FALSE,\n  \"is_sound_effects_on\": True }", false, true},
        {"a list", "[]", true, true},
        {"a text", R"("off")", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's Quit saved a file, which would otherwise be read in place of this
        // case's.
        std::filesystem::remove_all(folder.path / "SaveFiles");
        if (c.file) {
            TempFolder::Write(SaveFile(), *c.file);
        }
        Start();
        EXPECT_EQ(manager->IsMusicOn(), c.music);
        EXPECT_EQ(manager->IsSoundEffectsOn(), c.effects);
        EXPECT_EQ(Voices("music"), c.music ? 1 : 0);
        // A record that is no object is set aside, not taken for an empty one and overwritten.
        bool setAside = c.file && !c.file->starts_with("{");
        // One file remains whether the record was kept or set aside, so the count alone cannot
        // tell the two apart; the next check does, by looking for the usual name. Both must come
        // before Quit, which saves again.
        EXPECT_EQ(TempFolder::Names(folder.path / "SaveFiles").size(), setAside ? 1u : c.file ? 1u : 0u);
        EXPECT_EQ(std::filesystem::exists(SaveFile()), c.file && !setAside);
        Quit();
    }
}

TEST_F(SoundManagerTest, SaveBuildsTheRecordWithItsKeysInOrder) {
    Start();
    manager->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_EQ(manager->SaveId(), "sound_manager");
    // The music key comes first although only the effects switch was touched, so the order does
    // not depend on which switch changed.
    EXPECT_EQ(manager->Save().dump(), R"({"is_music_on":true,"is_sound_effects_on":false})");
}

} // namespace
} // namespace Tovan
