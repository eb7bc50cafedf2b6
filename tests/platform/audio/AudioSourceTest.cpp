// The player component over the silent backend: starts, delayed starts on game time, stops, pausing
// with the app, and silence when the object goes away.
#include "platform/audio/AudioSource.h"

#include "platform/audio/NullAudio.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Kind = NullAudio::CallKind;

// Puts the silent backend into a scene as its IAudio service and gives one object a source with a
// clip, so that the tests act on the component and read the effect back from the backend. `audio`
// is declared before `scene` and so is destroyed after it: components that go down with the scene
// still find the backend alive. `player` and `source` point into the scene and own nothing.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        scene.SetService<IAudio>(&audio);
        player = &scene.CreateObject("player");
        source = player->AddComponent<AudioSource>();
        source->clip = audio.MakeClip("tune");
    }
    // Moves game time on by count times seconds; with the default step, Frames(4) is about 0.4 s.
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(seconds);
        }
    }

    NullAudio audio;
    Scene scene;
    SceneObject* player = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithItsLoopAndClampedVolume) {
    source->loop = true;
    source->volume = 1.7f;
    source->Play();
    const NullAudio::Voice* voice = audio.Find(source->Voice());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip, "tune");
    EXPECT_TRUE(voice->loop);
    EXPECT_EQ(voice->volume, 1.0f);
    EXPECT_TRUE(source->IsPlaying());

    // The voice is ended from the backend's side, without a call on the source, so IsPlaying has
    // to follow the voice's real state and not just remember that Play was called.
    audio.Finish(source->Voice());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginningOnANewVoice) {
    source->Play();
    VoiceId first = source->Voice();
    source->Play();
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_NE(source->Voice(), first);
    // The replaced voice must be gone from the list as well as silent; otherwise restarts would
    // pile up voices.
    EXPECT_EQ(audio.Voices().size(), 1u);
}

TEST_F(AudioSourceTest, DelayedStartWaitsGameTimeAndCountsAsPlayingMeanwhile) {
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->IsWaiting());
    // Four frames of 0.1 s stay short of the 0.5 s delay and the two further ones reach 0.6 s. The
    // start may thus fall on the fifth or sixth frame, which keeps float rounding at exactly 0.5 s
    // out of the result.
    Frames(4);
    EXPECT_EQ(audio.Count(Kind::Play), 0);
    EXPECT_TRUE(source->IsPlaying());
    Frames(2);
    EXPECT_EQ(audio.Count(Kind::Play), 1);
    EXPECT_FALSE(source->IsWaiting());
    EXPECT_TRUE(audio.IsPlaying(source->Voice()));
}

TEST_F(AudioSourceTest, StopCancelsADelayedStart) {
    source->PlayDelayed(0.2f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Runs 0.5 s, well past the 0.2 s delay, so a start that was still pending would show up as a
    // Play call.
    Frames(5);
    EXPECT_EQ(audio.Count(Kind::Play), 0);
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffOrDestroyingItSilencesIt) {
    struct Case {
        const char* name;
        void (*end)(Scene&, SceneObject&);
    };
    const Case cases[] = {
        {"switched off", [](Scene&, SceneObject& object) { object.SetActive(false); }},
        {"destroyed",
         [](Scene& scene, SceneObject& object) {
             scene.Destroy(object);
             // The voice is checked after one more frame, so the test does not demand silence at
             // the very moment Destroy is called.
             scene.RunFrame(0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = scene.CreateObject(c.name);
        auto* playing = object.AddComponent<AudioSource>();
        playing->clip = audio.MakeClip(c.name);
        playing->loop = true;
        playing->Play();
        // The id is taken before the object ends, because a destroyed component can no longer be
        // asked for it.
        VoiceId voice = playing->Voice();
        c.end(scene, object);
        EXPECT_FALSE(audio.IsPlaying(voice));
    }
}

TEST_F(AudioSourceTest, HoldsItsSoundWhileTheAppIsPaused) {
    source->Play();
    scene.Pause(true);
    EXPECT_TRUE(audio.Find(source->Voice())->paused);
    EXPECT_TRUE(source->IsPlaying()) << "a held sound has not ended";
    scene.Pause(false);
    EXPECT_FALSE(audio.Find(source->Voice())->paused);
}

TEST_F(AudioSourceTest, ADelayedStartThatComesDuringAPauseStartsHeld) {
    source->PlayDelayed(0.1f);
    scene.Pause(true);
    // Frames still run while the scene is paused, and these 0.2 s carry the source past its 0.1 s
    // delay. The voice must then exist but be held, or a sound would break into the pause.
    Frames(2);
    ASSERT_NE(audio.Find(source->Voice()), nullptr);
    EXPECT_TRUE(audio.Find(source->Voice())->paused);
}

TEST_F(AudioSourceTest, PlaysNothingWithoutAClipOrWithoutAnAudioService) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    // This scene has no IAudio service registered. The clip is valid, so the missing service alone
    // has to keep the source silent.
    Scene silent;
    auto* lone = silent.CreateObject("lone").AddComponent<AudioSource>();
    lone->clip = audio.MakeClip("tune");
    lone->Play();
    EXPECT_FALSE(lone->IsPlaying());
    // Covers both halves: neither the source without a clip nor the one without a service reached
    // the backend.
    EXPECT_EQ(audio.Count(Kind::Play), 0);
}

TEST_F(AudioSourceTest, ACloneKeepsTheSettingsButNotTheSound) {
    source->loop = true;
    source->volume = 0.3f;
    source->Play();
    SceneObject& copy = player->Clone(nullptr, "copy");
    auto* cloned = copy.GetComponent<AudioSource>();
    EXPECT_EQ(cloned->clip, source->clip);
    EXPECT_TRUE(cloned->loop);
    EXPECT_EQ(cloned->volume, 0.3f);
    EXPECT_FALSE(cloned->IsPlaying());
    // If the clone had copied the voice id along with the settings, its teardown would stop the
    // original's voice here.
    scene.Destroy(copy);
    scene.RunFrame(0.1f);
    EXPECT_TRUE(source->IsPlaying()) << "destroying the copy must not stop the original";
}

} // namespace
} // namespace Tovan
