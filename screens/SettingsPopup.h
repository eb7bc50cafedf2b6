// The settings popup: slider toggles for the music and the sound effects and for each of the
// player's helpers, and the row that removes ads. It shows the sound manager's and the helpers'
// switches the first time it opens and only then listens to the toggles, so that opening it never
// switches anything.
#pragma once

#include "ui/Popup.h"

#include <array>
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
    // One per helper, in the order of Helper (find the next cell, move on to the next colour,
    // colour patterns, wrong-cell marks); any may be null.
    static constexpr int kHelperToggleCount = 4;
    std::array<ToggleSlider*, kHelperToggleCount> helperToggles{};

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
    // Switches helper `index` (in the order of helperToggles) on or off in the helpers' manager.
    void OnHelperValueChanged(int index, bool isOn);

    void RemapReferences(const CloneMap& map) override;

private:
    void SetUpToggles();

    bool togglesSetUp = false;
};

} // namespace Tovan::Hueset
