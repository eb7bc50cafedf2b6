// The SDL2_mixer backend on SDL's dummy driver (which mixes in real time without hardware) and with
// no device at all: decoding, voices that end, stopping, growing the voice list, and the silent mode.
#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace Tovan {
namespace {

using Testing::TempFolder;

// Plays sound files through the audio backend and checks what a caller can observe: clip lengths,
// voice ids, whether a voice is still playing, and the logged messages. The usual path is Open,
// LoadClip, then Play, whose voice id is handed to IsPlaying, Stop or SetPaused; an id of 0 means
// that nothing was started. Voices run on real time, so a test either waits for an end or uses a
// sound long enough not to end by itself.
const std::filesystem::path kSounds = std::filesystem::path(HUESET_SOURCE_ASSETS) / "sounds";

// Sets nothing but the driver, so the other options keep their defaults. It returns a copy, which
// a test can adjust before passing it to Open.
SdlAudioOptions Dummy() {
    SdlAudioOptions options;
    options.driver = "dummy";
    return options;
}

// Waits in real time, as the mixer does, until `done` holds or two seconds pass.
template <typename Condition> bool WaitFor(Condition done) {
    // The steady clock is not moved by changes of the system time. The condition is tested before
    // the deadline, so one that already holds returns true without sleeping.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudio, OnTheDummyDriverAClipPlaysToItsEnd) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(Dummy()));
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_GT(audio.Frequency(), 0);

    AudioClipPtr click = audio.LoadClip(kSounds / "button_click.wav");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Name(), "button_click.wav");
    EXPECT_NEAR(click->Length(), 0.07f, 0.01f);

    VoiceId voice = audio.Play(*click, false, 0.5f);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // The limit of two seconds is far beyond the clip's 70 ms, so running into it means that the
    // voice is stuck, not that the machine is slow.
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(voice); })) << "a 70 ms click never ended";
}

TEST(SdlAudio, StopSilencesOnlyItsOwnVoice) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(Dummy()));
    AudioClipPtr music = audio.LoadClip(kSounds / "background_music.wav");
    ASSERT_NE(music, nullptr);
    // The length matters below: the third voice does not loop, and it must still be playing when
    // it is checked after the stale stop.
    EXPECT_GT(music->Length(), 20.0f);

    VoiceId first = audio.Play(*music, true, 1);
    VoiceId second = audio.Play(*music, true, 1);
    audio.Stop(first);
    // Stop has to take effect before it returns, since there is no wait here for the mixer.
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));

    // The freed channel goes to the next play; the old id must not come back to life with it.
    VoiceId third = audio.Play(*music, false, 1);
    EXPECT_TRUE(audio.IsPlaying(third));
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(third)) << "stopping an ended voice must not stop its channel's new one";

    audio.SetPaused(second, true);
    EXPECT_TRUE(audio.IsPlaying(second)) << "a held voice has not ended";
    audio.SetPaused(second, false);
}

TEST(SdlAudio, AddsVoicesUpToItsLimit) {
    SdlAudioOptions options = Dummy();
    // Starting with one voice and a limit of three, the second and third plays succeed only if the
    // backend grows its list. The plays loop, so no voice ends and frees a place.
    options.voices = 1;
    options.maxVoices = 3;
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(options));
    AudioClipPtr music = audio.LoadClip(kSounds / "background_music.wav");
    ASSERT_NE(music, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(audio.Play(*music, true, 1), 0u) << "play " << i;
    }
    EXPECT_EQ(audio.VoiceCapacity(), 3);
    // Capturing starts after the successful plays, so the warning can only come from the fourth
    // one.
    LogCapture log;
    EXPECT_EQ(audio.Play(*music, true, 1), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SdlAudio] Play: all 3 voices are busy"));
}

TEST(SdlAudio, FilesThatCannotBeLoadedAreErrors) {
    TempFolder folder;
    TempFolder::Write(folder.path / "noise.wav", "this is no sound");
    SdlAudio audio;
    ASSERT_TRUE(audio.Open(Dummy()));
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* message;
    };
    const Case cases[] = {
        {"missing", folder.path / "gone.wav", "[SdlAudio] LoadClip: there is no sound file"},
        {"a folder", folder.path, "[SdlAudio] LoadClip: there is no sound file"},
        {"not a sound", folder.path / "noise.wav", "[SdlAudio] LoadClip: cannot decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a message of an earlier case from satisfying this one;
        // the first two cases expect the same text.
        LogCapture log;
        EXPECT_EQ(audio.LoadClip(c.path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
}

TEST(SdlAudio, WithoutADeviceItSaysSoOnceAndPlaysNothing) {
    LogCapture log;
    SdlAudioOptions options;
    options.driver = "no_such_driver";
    SdlAudio audio;
    // Open reports failure, yet the object stays usable: clips still load, and Play answers 0
    // instead of a voice.
    EXPECT_FALSE(audio.Open(options));
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SdlAudio] No sound device"));

    // Drops the one expected warning, so that the check for an empty log covers just the calls
    // after Open.
    log.Clear();
    AudioClipPtr click = audio.LoadClip(kSounds / "button_click.wav");
    ASSERT_NE(click, nullptr) << "a readable file still gives a (silent) clip";
    EXPECT_EQ(audio.Play(*click, false, 1), 0u);
    // This is the id that Play has just returned, so callers may pass it on without testing it.
    // Neither call may log anything.
    audio.Stop(0);
    EXPECT_FALSE(audio.IsPlaying(0));
    EXPECT_TRUE(log.Messages().empty()) << "the missing device is reported once, not on every sound";
}

TEST(SdlAudio, ClipsHeldAfterCloseAreSilentAndSafe) {
    // Declared outside the block so that the clip outlives the backend that loaded it.
    AudioClipPtr kept;
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.Open(Dummy()));
        kept = audio.LoadClip(kSounds / "paint_tick.wav");
        ASSERT_NE(kept, nullptr);
        VoiceId voice = audio.Play(*kept, true, 1);
        // Closes while the voice is still looping: the voice counts as ended, and the clip can no
        // longer be started.
        audio.Close();
        EXPECT_FALSE(audio.IsPlaying(voice));
        EXPECT_EQ(audio.Play(*kept, true, 1), 0u);
    }
    // The clip's samples went with the device; dropping the clip now must not free them again.
    kept.reset();
}

TEST(SdlAudio, RefusesAClipOfAnotherBackend) {
    SdlAudio first;
    // Never opened. Its Play must still name the wrong owner as an error, and not merely stay
    // silent for want of a device.
    SdlAudio second;
    ASSERT_TRUE(first.Open(Dummy()));
    AudioClipPtr clip = first.LoadClip(kSounds / "paint_tick.wav");
    ASSERT_NE(clip, nullptr);
    LogCapture log;
    EXPECT_EQ(second.Play(*clip, false, 1), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "belongs to another audio backend"));
}

} // namespace
} // namespace Tovan
