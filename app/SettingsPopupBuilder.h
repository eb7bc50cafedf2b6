// Builds the settings popup "settings_popup" in code, in the level popups' look: a panel with a
// music row, a sound-effects row, an ads row whose button removes ads, and a row for each of the
// player's helpers, each with a slider toggle, and a Done button.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

namespace Tovan {
class SceneObject;
class ToggleSlider;
} // namespace Tovan

namespace Tovan::Hueset {

class SettingsPopup;

class SettingsPopupBuilder {
public:
    static constexpr const char* SettingsPopupId = "settings_popup";
    static constexpr float kPanelHeight = 1300;
    // Centres of the rows below the panel's top, and of the toggles from the panel's top-left.
    static constexpr float kMusicRowY = 250;
    static constexpr float kSoundRowY = 380;
    static constexpr float kAdsRowY = 510;
    // The helpers' rows follow the ads row, kRowSpacing apart, then the Done button.
    static constexpr float kRowSpacing = 130;
    static constexpr float kDoneY = 1170;
    // Names a test or a script can press.
    static constexpr const char* kRemoveAdsButtonName = "remove_ads";
    static constexpr float kToggleX = 700;
    // The toggle's track and knob.
    static constexpr float kTrackWidth = 168;
    static constexpr float kTrackHeight = 88;
    static constexpr float kKnobSize = 68;

    // Makes the rounded texture the panel, rows and track are cut from.
    SettingsPopupBuilder();

    // The popup under `parent`, covering it; switched on, for the popup manager to set up. The
    // close control and Done close it; the back key too.
    SettingsPopup& Build(SceneObject& parent) const;

private:
    ToggleSlider& AddToggleRow(SceneObject& panelObject, const char* name, const char* glyph,
                               const char* label, float y) const;
    void AddAdsRow(SettingsPopup& popup, SceneObject& panelObject) const;
    // A clear object as tall as the least touch target, which takes the presses for the control
    // drawn inside it.
    static SceneObject& AddHitArea(SceneObject& row, const char* name, Vector2 centre, float width);
    // A settings row's background, glyph and label; the control on its right is the caller's.
    SceneObject& AddRow(SceneObject& panelObject, const char* name, const char* glyph, const char* label,
                        float y) const;

    TexturePtr panel;
};

} // namespace Tovan::Hueset
