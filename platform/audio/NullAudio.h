// An audio backend that plays nothing and remembers every call, for tests and for runs that must stay
// silent. Voices end only when told to (Finish), so a test decides when a sound is over.
#pragma once

#include "platform/audio/IAudio.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tovan {

class NullAudio : public IAudio {
public:
    // What was asked of the backend, in order.
    enum class CallKind { Load, Play, Stop, SetVolume, SetPaused };
    struct Call {
        CallKind kind = CallKind::Load;
        // The clip's name (Load, Play) or the voice's clip (the others).
        std::string clip;
        // The voice given by Play or named by the call; 0 for Load and for refused plays.
        VoiceId voice = 0;
        bool loop = false;
        float volume = 0;
        bool paused = false;
    };
    // A voice that has not ended.
    struct Voice {
        std::string clip;
        bool loop = false;
        float volume = 1;
        bool paused = false;
    };

    // With `hasDevice` false the backend acts as a machine without a sound device: every play gives 0.
    explicit NullAudio(bool hasDevice = true) : hasDevice(hasDevice) {}

    bool HasDevice() const override { return hasDevice; }
    // Never reads the file: the clip is named after it and lasts `clipLength` seconds.
    AudioClipPtr LoadClip(const std::filesystem::path& path) override;
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;

    // Test controls
    // A clip of this backend without a file.
    AudioClipPtr MakeClip(std::string name, float length = 1);
    // The voice reaches the end of its sound (loops too); nothing when it has already ended.
    void Finish(VoiceId voice);
    // Every one-shot voice reaches its end; loops go on.
    void FinishOneShots();
    // The voice while it has not ended, or null.
    const Voice* Find(VoiceId voice) const;
    // Voices that have not ended, by id (the order of Play).
    const std::map<VoiceId, Voice>& Voices() const { return voices; }
    const std::vector<Call>& Calls() const { return calls; }
    // How many calls of one kind were made.
    int Count(CallKind kind) const;
    void ClearCalls() { calls.clear(); }

    // Length given to clips made by LoadClip.
    float clipLength = 1;

private:
    std::string ClipOf(VoiceId voice) const;

    bool hasDevice;
    VoiceId nextVoice = 1;
    std::map<VoiceId, Voice> voices;
    std::vector<Call> calls;
};

} // namespace Tovan
