// A component that plays one clip: once or looping, at a volume, at once or after a delay. It goes
// silent when its object is switched off or destroyed, and holds its sound while the app is paused.
// It plays through the scene's IAudio service; a scene without one plays nothing.
#pragma once

#include "platform/audio/IAudio.h"
#include "platform/scene/Component.h"

namespace Tovan {

class AudioSource : public Cloneable<AudioSource> {
public:
    // What Play plays; nothing plays while it is null.
    AudioClipPtr clip;
    // Whether the clip starts again from the beginning each time it ends, until stopped.
    bool loop = false;
    // 0..1, applied at Play; SetVolume changes a sound already playing.
    float volume = 1;

    AudioSource() = default;
    // Copies the settings; the copy plays nothing until told to.
    AudioSource(const AudioSource& other);

    // Starts the clip from its beginning now, stopping what this source was playing or waiting to play.
    void Play();
    // The same after `seconds` of game time; 0 or less starts at once.
    void PlayDelayed(float seconds);
    // Silences the source and cancels a start still waiting for its delay.
    void Stop();
    // True from Play (or PlayDelayed, during the wait too) until the clip ends or the source is
    // stopped. False when the scene has no audio service or no device.
    bool IsPlaying() const;
    // Whether a delayed start is still waiting.
    bool IsWaiting() const { return waiting; }
    void SetVolume(float value);
    // The voice playing now, 0 when none (a test or a tool may look it up in the backend).
    VoiceId Voice() const { return voice; }

protected:
    void OnPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine DelayedPlay(float seconds);
    void StartNow();
    void StopVoice();
    IAudio* Audio() const;

    VoiceId voice = 0;
    RoutineHandle delayed;
    bool waiting = false;
};

} // namespace Tovan
