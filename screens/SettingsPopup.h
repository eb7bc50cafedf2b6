// The settings popup: two slider toggles for the music and the sound effects, and the row that
// removes ads. It shows the sound manager's switches the first time it opens and only then listens
// to the toggles, so that opening it never switches anything.
#pragma once

#include "ui/Popup.h"

#include <functional>

namespace Tovan {
class ToggleSlider;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class SettingsPopup : public Cloneable<SettingsPopup, Popup> {
public:
    // Scene settings
    ToggleSlider* musicToggle = nullptr;
    ToggleSlider* soundToggle = nullptr;
    // The ads row: the button that removes ads, and the note shown in its place when there are
    // none to remove.
    SceneObject* removeAdsButton = nullptr;
    UIText* adsOffText = nullptr;
    // Whether there are ads to remove now, and what removes them; set by the scene's wiring.
    // Without them the row says ads are off.
    std::function<bool()> adsRemovable;
    std::function<void()> removeAds;

    SettingsPopup() = default;
    // Copies the links; the copy sets up its own toggles when it is first shown.
    SettingsPopup(const SettingsPopup& other);

    // The first time the popup is shown: each toggle shows its switch without a slide, then the
    // toggles are connected to the handlers below.
    void OnShowing(const PopupData& inData) override;

    // Removes ads, when there are any, and shows the row as off.
    void OnRemoveAdsClicked();
    // Shows the remove button exactly while there are ads to remove; the note otherwise.
    void RefreshAdsRow();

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
