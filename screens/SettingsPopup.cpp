// Showing the saved switches on the toggles, and passing the player's changes to the sound manager;
// the ads row.
#include "screens/SettingsPopup.h"

#include "game/PlayerHelpers.h"
#include "persistence/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"
#include "ui/ToggleSlider.h"

namespace Tovan::Hueset {

namespace {

// The sound manager when the scene has one, without the singleton's warning when it has none.
SoundManager* FindSoundManager(Scene& scene) {
    // Exists is asked first, so the scene is searched only when no instance is registered yet.
    if (SoundManager::Exists() || scene.FindObjectOfType<SoundManager>() != nullptr) {
        return SoundManager::Instance();
    }
    return nullptr;
}

// The helpers' manager when the scene has one, found the same way.
PlayerHelpers* FindPlayerHelpers(Scene& scene) {
    if (PlayerHelpers::Exists() || scene.FindObjectOfType<PlayerHelpers>() != nullptr) {
        return PlayerHelpers::Instance();
    }
    return nullptr;
}

} // namespace

// `togglesSetUp` is left out on purpose and starts false, so the copy connects handlers of its
// own. The copied pointers still lead to the original's objects until RemapReferences runs.
SettingsPopup::SettingsPopup(const SettingsPopup& other)
    : Cloneable(other), musicToggle(other.musicToggle), soundToggle(other.soundToggle),
      removeAdsButton(other.removeAdsButton), adsOffText(other.adsOffText), adsRemovable(other.adsRemovable),
      removeAds(other.removeAds), helperToggles(other.helperToggles) {}

void SettingsPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    // Runs once per popup: connecting again at each opening would make one change call its handler
    // several times. The ads row is refreshed at every opening instead, since the answer of
    // `adsRemovable` can change in between.
    if (!togglesSetUp) {
        togglesSetUp = true;
        SetUpToggles();
    }
    RefreshAdsRow();
}

void SettingsPopup::OnRemoveAdsClicked() {
    // Asks `adsRemovable` again at the press instead of relying on the button being visible. The
    // refresh afterwards asks once more, so the row shows the answer as it stands when `removeAds`
    // returns.
    if (adsRemovable && adsRemovable() && removeAds) {
        removeAds();
    }
    RefreshAdsRow();
}

void SettingsPopup::RefreshAdsRow() {
    // An unset std::function tests false, and calling it would throw, so it is tested before the
    // call. The button and the note get opposite states, so one of them shows when both are
    // linked.
    bool removable = adsRemovable && adsRemovable();
    if (removeAdsButton != nullptr) {
        removeAdsButton->SetActive(removable);
    }
    if (adsOffText != nullptr) {
        adsOffText->Object().SetActive(!removable);
    }
}

void SettingsPopup::SetUpToggles() {
    SoundManager* manager = FindSoundManager(GetScene());
    if (manager == nullptr) {
        Log::Warning("[SettingsPopup] There is no sound manager; the toggles show their defaults");
    }
    // The handlers are connected only after the toggles show the switches, or showing them would
    // switch the manager (SetToggle always tells its listener).
    if (musicToggle != nullptr) {
        // Without a manager the toggle keeps the state it already has, but its handler is still
        // connected below.
        if (manager != nullptr) {
            musicToggle->SetToggle(manager->IsMusicOn(), false);
        }
        musicToggle->OnValueChanged.Connect([this](bool isOn) { OnMusicValueChanged(isOn); });
    }
    if (soundToggle != nullptr) {
        if (manager != nullptr) {
            soundToggle->SetToggle(manager->IsSoundEffectsOn(), false);
        }
        soundToggle->OnValueChanged.Connect([this](bool isOn) { OnSoundEffectsValueChanged(isOn); });
    }
    PlayerHelpers* helpers = FindPlayerHelpers(GetScene());
    // The index is both the slot in `helperToggles` and the value of Helper, so the two orders
    // must stay in step. Without a helpers' manager each toggle shows the default of its helper.
    for (int i = 0; i < kHelperToggleCount; ++i) {
        ToggleSlider* toggle = helperToggles[static_cast<size_t>(i)];
        if (toggle == nullptr) {
            continue;
        }
        auto helper = static_cast<Helper>(i);
        toggle->SetToggle(helpers != nullptr ? helpers->IsOn(helper) : PlayerHelpers::DefaultOn(helper),
                          false);
        // `i` is captured by value, so each toggle keeps its own index; a reference would dangle
        // once the loop ends.
        toggle->OnValueChanged.Connect([this, i](bool isOn) { OnHelperValueChanged(i, isOn); });
    }
}

void SettingsPopup::OnHelperValueChanged(int index, bool isOn) {
    // The manager is looked up at each change rather than kept from SetUpToggles, so one that
    // appears after the first opening is still reached. With none, the change is dropped.
    if (PlayerHelpers* helpers = FindPlayerHelpers(GetScene())) {
        helpers->SetOn(static_cast<Helper>(index), isOn);
    }
}

void SettingsPopup::OnMusicValueChanged(bool isOn) {
    if (SoundManager* manager = FindSoundManager(GetScene())) {
        manager->SetSoundTypeOnOff(SoundType::Music, isOn);
    }
}

void SettingsPopup::OnSoundEffectsValueChanged(bool isOn) {
    if (SoundManager* manager = FindSoundManager(GetScene())) {
        manager->SetSoundTypeOnOff(SoundType::SoundEffect, isOn);
    }
}

void SettingsPopup::RemapReferences(const CloneMap& map) {
    Popup::RemapReferences(map);
    musicToggle = map.Remap(musicToggle);
    soundToggle = map.Remap(soundToggle);
    removeAdsButton = map.Remap(removeAdsButton);
    adsOffText = map.Remap(adsOffText);
    // Taken by reference so that the remapped pointer is written back into the array.
    // `adsRemovable` and `removeAds` are not remapped: a copy's functions keep whatever they
    // captured.
    for (ToggleSlider*& toggle : helperToggles) {
        toggle = map.Remap(toggle);
    }
}

} // namespace Tovan::Hueset
