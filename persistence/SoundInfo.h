// One entry of the sound catalogue, and a sound of it playing now.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace Tovan {

class AudioSource;

// The two kinds of sound, each with its own switch.
enum class SoundType : int { SoundEffect = 0, Music = 1 };

struct SoundInfo {
    // What the game plays the sound by.
    std::string id;
    // Null plays nothing (a file that could not be loaded).
    AudioClipPtr audioClip;
    SoundType type = SoundType::SoundEffect;
    // Start this sound, looping, when the app starts or when its kind is switched on.
    bool playAndLoopOnStart = false;
    // 0..1, the volume the clip plays at.
    float clipVolume = 1;
};

// A play of a catalogue entry on its own player object, a child of the sound manager.
struct PlayingSound {
    // The catalogue entry played (a copy, so that the catalogue may change meanwhile).
    SoundInfo soundInfo;
    // The player object's source; only valid while `player` is alive.
    AudioSource* audioSource = nullptr;
    // Tells whether the player object still exists, in case something else destroyed it.
    ObjectRef player;
};

} // namespace Tovan
