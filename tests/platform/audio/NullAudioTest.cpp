// The silent backend: what it records, when its voices end, and the no-device mode.
#include "platform/audio/NullAudio.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

using Kind = NullAudio::CallKind;

TEST(NullAudioTest, RecordsEveryCallInOrder) {
    NullAudio audio;
    // The clip is expected although the path is made up, and its name is the last part of that
    // path.
    AudioClipPtr clip = audio.LoadClip("/nowhere/click.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "click.wav");
    EXPECT_EQ(clip->Owner(), &audio);

    VoiceId voice = audio.Play(*clip, true, 1.5f);
    audio.SetVolume(voice, 0.25f);
    audio.SetPaused(voice, true);
    audio.Stop(voice);

    const auto& calls = audio.Calls();
    // Stops the test on a wrong count, since the checks below index up to calls[4]. The five are
    // the load, the play, the two settings and the stop.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::Load);
    EXPECT_EQ(calls[1].kind, Kind::Play);
    EXPECT_EQ(calls[1].voice, voice);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].volume, 1.0f) << "volumes are clamped to 0..1";
    EXPECT_EQ(calls[2].kind, Kind::SetVolume);
    EXPECT_EQ(calls[2].volume, 0.25f);
    EXPECT_EQ(calls[3].kind, Kind::SetPaused);
    EXPECT_TRUE(calls[3].paused);
    EXPECT_EQ(calls[4].kind, Kind::Stop);
    // Stop was given a voice id, yet its record carries the clip's name, so the backend has to
    // look the name up from the voice.
    EXPECT_EQ(calls[4].clip, "click.wav");
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST(NullAudioTest, VoicesPlayUntilFinishedOrStoppedAndIdsAreNeverReused) {
    NullAudio audio;
    AudioClipPtr clip = audio.MakeClip("tick");
    VoiceId once = audio.Play(*clip, false, 1);
    VoiceId looping = audio.Play(*clip, true, 1);
    EXPECT_NE(once, looping);
    EXPECT_TRUE(audio.IsPlaying(once));

    // Ends voices started without a loop and leaves loops running; Finish, used below, ends a loop
    // too.
    audio.FinishOneShots();
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looping)) << "a loop never ends on its own";
    audio.Finish(looping);
    EXPECT_FALSE(audio.IsPlaying(looping));

    VoiceId next = audio.Play(*clip, false, 1);
    EXPECT_NE(next, once);
    EXPECT_NE(next, looping);
    // Id 0 stands for no voice: a refused Play returns it, so asking about it must answer false.
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST(NullAudioTest, WithoutADevicePlaysGiveNoVoice) {
    NullAudio audio(false);
    EXPECT_FALSE(audio.HasDevice());
    AudioClipPtr clip = audio.MakeClip("tick");
    EXPECT_EQ(audio.Play(*clip, false, 1), 0u);
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_EQ(audio.Count(Kind::Play), 1) << "the refused play is still recorded";
}

TEST(NullAudioTest, RefusesAClipOfAnotherBackend) {
    NullAudio mine;
    NullAudio other;
    AudioClipPtr foreign = other.MakeClip("foreign");
    // Set up before the play, so that the line logged by the refusal falls within the capture.
    LogCapture log;
    EXPECT_EQ(mine.Play(*foreign, false, 1), 0u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[NullAudio] Play: the clip foreign belongs to another audio backend"));
}

} // namespace
} // namespace Tovan
