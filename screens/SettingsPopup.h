// The settings popup: two slider toggles for the music and the sound effects. It shows the sound
// manager's switches the first time it opens and only then listens to the toggles, so that opening
// it never switches anything.
#pragma once

#include "ui/Popup.h"

namespace Tovan {
class ToggleSlider;
} // namespace Tovan

namespace Tovan::Hueset {

class SettingsPopup : public Cloneable<SettingsPopup, Popup> {
public:
    // Scene settings
    ToggleSlider* musicToggle = nullptr;
    ToggleSlider* soundToggle = nullptr;

    SettingsPopup() = default;
    // Copies the links; the copy sets up its own toggles when it is first shown.
    SettingsPopup(const SettingsPopup& other);

    // The first time the popup is shown: each toggle shows its switch without a slide, then the
    // toggles are connected to the handlers below.
    void OnShowing(const PopupData& inData) override;

    // Switches the music on or off in the sound manager.
    void OnMusicValueChanged(bool isOn);
    // Switches the sound effects on or off in the sound manager.
    void OnSoundEffectsValueChanged(bool isOn);

    void RemapReferences(const CloneMap& map) override;

private:
    void SetUpToggles();

    bool togglesSetUp = false;
};

} // namespace Tovan::Hueset
