// The sound facility as the engine and the game see it: clips loaded from files and voices that play
// them once or in a loop at a volume. Scenes reach it as a service; components play through
// AudioSource. Everything runs on the main thread.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>

namespace Tovan {

// One play of a clip. Ids are never reused, so an id stays safe to ask about after its sound ended;
// 0 is no voice at all.
using VoiceId = std::uint64_t;

class IAudio {
public:
    virtual ~IAudio() = default;

    // Whether sounds are actually heard. Without a device every call is still accepted: clips load
    // as silent clips and nothing plays.
    virtual bool HasDevice() const = 0;

    // Reads a whole sound file (WAV; other formats when the backend decodes them). Null, with an error
    // naming the file, when it cannot be read or decoded.
    virtual AudioClipPtr LoadClip(const std::filesystem::path& path) = 0;

    // Starts the clip from its beginning at `volume` (clamped to 0..1), once or, with `loop`, until
    // stopped. Returns 0 when nothing plays: no device, no free voice, or a clip of another backend
    // (the last with an error).
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
    // Silences the voice at once; nothing for a voice that has already ended or for 0.
    virtual void Stop(VoiceId voice) = 0;
    // True from Play until the sound ends or is stopped; a paused voice still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Changes the volume of a playing voice (clamped to 0..1); nothing for one that has ended.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Holds a playing voice where it is, or lets it go on; nothing for one that has ended.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
};

} // namespace Tovan
