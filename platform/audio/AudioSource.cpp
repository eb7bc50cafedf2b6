// Playing a clip through the scene's audio service, with the delayed start as a routine on game time.
#include "platform/audio/AudioSource.h"

#include "platform/scene/Scene.h"

#include <algorithm>

namespace Tovan {

// The voice, the routine handle and the waiting flag keep their defaults, so stopping the copy
// cannot silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), clip(other.clip), loop(other.loop), volume(other.volume) {}

IAudio* AudioSource::Audio() const {
    return GetScene().Service<IAudio>();
}

void AudioSource::Play() {
    Stop();
    StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    if (seconds <= 0) {
        StartNow();
        return;
    }
    if (!IsActiveAndEnabled()) {
        // Routines only run on active components, so a start that would never come is not promised.
        return;
    }
    waiting = true;
    delayed = StartRoutine(DelayedPlay(seconds));
}

Routine AudioSource::DelayedPlay(float seconds) {
    co_await WaitSeconds{seconds};
    // Cleared before the start, so IsPlaying goes by the voice from here on and a later Stop does
    // not cancel this routine.
    waiting = false;
    StartNow();
}

// Overwrites the voice id without stopping the old voice, so callers run Stop first.
void AudioSource::StartNow() {
    IAudio* audio = Audio();
    if (audio == nullptr || clip == nullptr) {
        return;
    }
    // The volume field is public and may hold any value; 1.5 plays as 1.
    voice = audio->Play(*clip, loop, std::clamp(volume, 0.0f, 1.0f));
    // A voice started while the scene is already paused has missed the OnPause call, so it is held
    // here.
    if (voice != 0 && GetScene().IsPaused()) {
        audio->SetPaused(voice, true);
    }
}

void AudioSource::Stop() {
    if (waiting) {
        waiting = false;
        StopRoutine(delayed);
    }
    StopVoice();
}

void AudioSource::StopVoice() {
    if (voice == 0) {
        return;
    }
    if (IAudio* audio = Audio()) {
        audio->Stop(voice);
    }
    // Reset even when there is no audio service, so the source never keeps an old id.
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (waiting) {
        return true;
    }
    IAudio* audio = voice != 0 ? Audio() : nullptr;
    return audio != nullptr && audio->IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    IAudio* audio = voice != 0 ? Audio() : nullptr;
    if (audio != nullptr) {
        audio->SetVolume(voice, volume);
    }
}

void AudioSource::OnPause(bool paused) {
    IAudio* audio = voice != 0 ? Audio() : nullptr;
    if (audio != nullptr) {
        audio->SetPaused(voice, paused);
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace Tovan
