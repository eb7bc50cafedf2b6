// Plays the app's sounds by id: one-shot effects (button clicks through ButtonSound) and looping
// music that starts with the app. Two switches, music and sound effects, silence each kind; they are
// saved as "sound_manager" at the save manager's moments, never at the moment they change.
//
// Each play gets its own player: a child object "sound_" + id carrying one AudioSource, destroyed
// when the sound is stopped or, for a one-shot, on the first frame after it has finished.
#pragma once

#include "persistence/SaveFile.h"
#include "persistence/SaveableManager.h"
#include "persistence/SoundInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace Tovan {

class SoundManager : public Cloneable<SoundManager, SaveableManager<SoundManager>> {
public:
    // Scene settings
    // The sound catalogue; the first entry with an id is the one that plays.
    std::vector<SoundInfo> soundInfos;

    // State
    // One-shot sounds playing now, oldest first.
    std::vector<PlayingSound> playingAudioSources;
    // Looping sounds playing now, oldest first.
    std::vector<PlayingSound> loopingAudioSources;

    SoundManager() = default;
    // Copies the catalogue; the copy plays nothing and starts with both switches on.
    SoundManager(const SoundManager& other);

    // The switches: on at the first run, then as saved.
    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn; }

    // Plays the sound once, at once.
    void Play(const std::string& id);
    // Plays the first catalogue entry with this id on a new player, looping or once, after
    // `playDelay` seconds when above 0. Nothing, silently, for an id not in the catalogue or while
    // the entry's kind is switched off (no player is made then).
    void Play(const std::string& id, bool loop, float playDelay);
    // Stops and destroys every playing sound with this id, one-shot and looping.
    void Stop(const std::string& id);
    // Stops and destroys every playing sound of this kind, one-shot and looping.
    void Stop(SoundType type);
    // Switches a kind on or off; nothing when it already is. Switching on starts that kind's
    // start-up sounds again from their beginning; switching off silences that kind at once.
    void SetSoundTypeOnOff(SoundType type, bool isOn);
    // Starts, looping and without delay, every catalogue entry of this kind marked
    // playAndLoopOnStart, in catalogue order.
    void PlayAtStart(SoundType type);

    // Saving
    std::string SaveId() const override { return "sound_manager"; }
    // {"is_music_on": ..., "is_sound_effects_on": ...}, built fresh.
    SaveRecord Save() override;
    // With a record both switches are read from it (an absent key reads as off); without one both
    // are on.
    void LoadSaveData(bool exists, const JSONNode& saveData) override;
    // The record must be an object; any other is set aside and the backup read.
    std::string CheckSaveShape(const JSONNode& saveData) const override {
        return SaveFile::ObjectShape(saveData);
    }

protected:
    // Empties the lists of playing sounds, then registers with the save manager and loads the
    // switches, so that they hold before anything plays (also when the manager is asked for
    // before its own creation step).
    void OnInitialize() override;
    // Starts, looping, every catalogue entry marked playAndLoopOnStart whose kind is on.
    void OnStart() override;
    // Destroys the players of one-shot sounds that have finished.
    void OnUpdate() override;

private:
    void PlayEntry(const SoundInfo& info, bool loop, float playDelay);
    bool IsOn(SoundType type) const;
    // Stops, destroys and forgets every playing sound, one-shot and looping, that `matches`.
    void StopWhere(const std::function<bool(const SoundInfo&)>& matches);

    bool isMusicOn = true;
    bool isSoundEffectsOn = true;
};

} // namespace Tovan
