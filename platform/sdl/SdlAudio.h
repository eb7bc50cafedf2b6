// The audio backend on SDL2_mixer: clips are decoded whole into memory and each voice plays on a
// mixer channel of its own. When no sound device opens, the backend says so once and stays silent.
// SDL2_mixer has one device per process, so only one backend may be open at a time.
#pragma once

#include "platform/audio/IAudio.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovan {

struct SdlAudioOptions {
    // SDL's audio driver ("pulseaudio", "alsa", "dummy"...); empty lets SDL choose (or
    // $SDL_AUDIODRIVER decide).
    std::string driver;
    int frequency = 44100;
    int outputChannels = 2;
    // Sample frames per mixing buffer: small enough that a click follows the tap closely.
    int bufferFrames = 1024;
    // Voices that may sound at once; more are added on demand up to maxVoices.
    int voices = 16;
    int maxVoices = 128;
};

class SdlAudio : public IAudio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens SDL's audio and the mixer. When that fails the backend logs one warning and runs
    // without a device; the answer says whether a device opened. Opening twice keeps the first.
    bool Open(const SdlAudioOptions& options = {});
    // Stops every voice, releases every clip's samples (clips still held become silent) and closes
    // the device. Also done by the destructor.
    void Close();

    bool HasDevice() const override { return open; }
    // Without a device a readable file gives a silent clip; a missing or unreadable file is an error
    // either way.
    AudioClipPtr LoadClip(const std::filesystem::path& path) override;
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;

    // The device's real format, 0 when there is none.
    int Frequency() const { return frequency; }
    int OutputChannels() const { return outputChannels; }
    // How many mixer channels are allocated now.
    int VoiceCapacity() const { return static_cast<int>(channelVoices.size()); }

    // The backend's own clip type, holding the decoded samples.
    class Clip;

private:
    // The mixer channel playing this voice, or -1 once it has ended.
    int ChannelOf(VoiceId voice) const;
    int FreeChannel();
    static int MixerVolume(float volume);

    bool open = false;
    bool subsystemStarted = false;
    int frequency = 0;
    int outputChannels = 0;
    int bytesPerFrame = 0;
    int maxVoices = 0;
    // The voice each mixer channel was last given; a channel's voice has ended once it stops playing.
    std::vector<VoiceId> channelVoices;
    VoiceId nextVoice = 1;
    // Clips still held by someone; their samples are released when the device closes.
    std::vector<std::weak_ptr<Clip>> clips;
};

} // namespace Tovan
