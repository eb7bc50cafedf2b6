// Players for each play, the per-frame clean-up of finished one-shots, the two switches and their record.
#include "persistence/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Tovan {

namespace {

// The sound's source while its player object is alive and still carries it; null once something
// else has destroyed either.
AudioSource* LiveSource(const PlayingSound& sound) {
    // The raw source pointer may dangle once the player is gone, so the player is checked first
    // and the pointer is then only compared with the sources the player still carries, never
    // followed here.
    SceneObject* player = sound.player.Get();
    if (player == nullptr || player->IsDestroyed()) {
        return nullptr;
    }
    auto sources = player->GetComponents<AudioSource>();
    return std::find(sources.begin(), sources.end(), sound.audioSource) != sources.end() ? sound.audioSource
                                                                                         : nullptr;
}

} // namespace

// The lists of playing sounds are not copied, since two managers holding the same players would
// each stop and destroy them.
SoundManager::SoundManager(const SoundManager& other) : Cloneable(other), soundInfos(other.soundInfos) {}

void SoundManager::OnInitialize() {
    playingAudioSources.clear();
    loopingAudioSources.clear();
    InitSave();
}

// No switch is tested here because PlayEntry does that for each entry; the switches were already
// loaded by InitSave in OnInitialize.
void SoundManager::OnStart() {
    for (const SoundInfo& info : soundInfos) {
        if (info.playAndLoopOnStart) {
            PlayEntry(info, true, 0);
        }
    }
}

void SoundManager::OnUpdate() {
    // The predicate also does the clean-up: it destroys a finished player in the same pass that
    // drops its entry. A non-null source proves the player is alive, which is what makes the
    // dereference of Get() below valid.
    std::erase_if(playingAudioSources, [this](const PlayingSound& sound) {
        AudioSource* source = LiveSource(sound);
        if (source == nullptr) {
            return true;
        }
        if (source->IsPlaying()) {
            return false;
        }
        GetScene().Destroy(*sound.player.Get());
        return true;
    });
    // Looping sounds stay until stopped; only players that something else destroyed are forgotten.
    std::erase_if(loopingAudioSources,
                  [](const PlayingSound& sound) { return LiveSource(sound) == nullptr; });
}

bool SoundManager::IsOn(SoundType type) const {
    return type == SoundType::Music ? isMusicOn : isSoundEffectsOn;
}

void SoundManager::Play(const std::string& id) {
    Play(id, false, 0);
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
    auto entry = std::find_if(soundInfos.begin(), soundInfos.end(),
                              [&id](const SoundInfo& info) { return info.id == id; });
    if (entry == soundInfos.end()) {
        return;
    }
    PlayEntry(*entry, loop, playDelay);
}

// Every start goes through here, from Play, OnStart and PlayAtStart alike, so this one switch test
// covers them all.
void SoundManager::PlayEntry(const SoundInfo& info, bool loop, float playDelay) {
    if (!IsOn(info.type)) {
        return;
    }
    SceneObject& player = Object().CreateChild("sound_" + info.id);
    auto* source = player.AddComponent<AudioSource>();
    source->clip = info.audioClip;
    source->loop = loop;
    source->volume = info.clipVolume;
    if (playDelay > 0) {
        source->PlayDelayed(playDelay);
    } else {
        source->Play();
    }
    // The list chosen decides how the sound ends: OnUpdate destroys a one-shot once it stops
    // playing, while a looping one keeps its player until StopWhere takes it.
    PlayingSound playing{info, source, ObjectRef(&player)};
    (loop ? loopingAudioSources : playingAudioSources).push_back(std::move(playing));
}

void SoundManager::StopWhere(const std::function<bool(const SoundInfo&)>& matches) {
    // A matching entry is forgotten even when its player is already gone; there is just nothing
    // left to stop or destroy.
    auto stop = [this, &matches](const PlayingSound& sound) {
        if (!matches(sound.soundInfo)) {
            return false;
        }
        if (AudioSource* source = LiveSource(sound)) {
            // Silent now; the object itself goes at the end of the frame.
            source->Stop();
            GetScene().Destroy(*sound.player.Get());
        }
        return true;
    };
    std::erase_if(playingAudioSources, stop);
    std::erase_if(loopingAudioSources, stop);
}

void SoundManager::Stop(const std::string& id) {
    StopWhere([&id](const SoundInfo& info) { return info.id == id; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([type](const SoundInfo& info) { return info.type == type; });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    bool& flag = type == SoundType::Music ? isMusicOn : isSoundEffectsOn;
    // Without this return, switching on a kind that is already on would start a second set of its
    // loops over those still playing.
    if (flag == isOn) {
        return;
    }
    // The flag has to change before PlayAtStart runs, because PlayEntry reads it and would start
    // nothing while it is still off.
    flag = isOn;
    if (isOn) {
        PlayAtStart(type);
    } else {
        Stop(type);
    }
}

void SoundManager::PlayAtStart(SoundType type) {
    for (const SoundInfo& info : soundInfos) {
        if (info.type == type && info.playAndLoopOnStart) {
            PlayEntry(info, true, 0);
        }
    }
}

// The two keys must match those LoadSaveData reads, or a saved switch would come back as off.
SaveRecord SoundManager::Save() {
    SaveRecord record = SaveRecord::object();
    record["is_music_on"] = isMusicOn;
    record["is_sound_effects_on"] = isSoundEffectsOn;
    return record;
}

void SoundManager::LoadSaveData(bool exists, const JSONNode& saveData) {
    if (!exists) {
        isMusicOn = true;
        isSoundEffectsOn = true;
        return;
    }
    // The flags are set directly rather than through SetSoundTypeOnOff, so loading starts no
    // sound; OnStart does that later. A record holding only "is_music_on": true leaves music on
    // and sound effects off.
    isMusicOn = saveData["is_music_on"].AsBool();
    isSoundEffectsOn = saveData["is_sound_effects_on"].AsBool();
}

} // namespace Tovan
