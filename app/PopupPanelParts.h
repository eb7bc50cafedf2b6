// The pieces every popup panel of the game is made from, so the level popups, the settings popup
// and any later one share one look: the dim layer, the rounded white panel that zooms in, labels,
// large rounded buttons, the close control, discs and coins. Places are centres in design units
// from the panel's top-left corner; the colours, fonts and corners are GameLook's.
#pragma once

#include "app/GameLook.h"
#include "app/LevelPopupBuilder.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

#include <string>

namespace Tovan {
class Popup;
class SceneObject;
class UIButton;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset::PopupPanelParts {

// The panel's middle, where labels and buttons are centred.
inline constexpr float kMiddle = LevelPopupBuilder::kPanelWidth / 2;
inline constexpr float kButtonWidth = 640;
inline constexpr float kButtonHeight = GameLook::kTouchTarget;
// A quiet button shows only its label; it is as tall as the others to take the same taps.
inline constexpr float kQuietButtonHeight = GameLook::kTouchTarget;
// From a button's centre to the centre of the one under it: two filled faces keep the card gap
// between them; a quiet button's label sits clear of the face above by itself, so its taps may
// meet that button's, never overlap them.
inline constexpr float kButtonStep = kButtonHeight + GameLook::kCardGap;
inline constexpr float kQuietButtonStep = (kButtonHeight + kQuietButtonHeight) / 2;
// The running text of a panel: the least font size.
inline constexpr float kMessageFontSize = GameLook::kLeastFontSize;

enum class ButtonStyle { Primary, Secondary, Quiet, QuietDanger };

// A centred single-style label.
UIText& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 Color color, const char* font, Vector2 centre, Vector2 size);
// The popup's own object: covers its parent with the dim layer, which catches every touch meant
// for what lies below.
SceneObject& AddPopupRoot(SceneObject& parent, const std::string& name);
// The white panel of `height`, centred on the root.
SceneObject& AddPanel(SceneObject& root, const TexturePtr& panel, float height);
// A full-width button centred at `y`; quiet buttons are text only.
UIButton& AddButton(SceneObject& panelObject, const TexturePtr& panel, const std::string& name,
                    const std::string& label, float y, ButtonStyle style);
// A row of round icon buttons, each with a caption under its disc, centred across the panel at `y`.
// The buttons added with AddRowButton sit side by side from the middle out, so another action is
// one more call (up to four fit the panel).
// Each caption is set at the least font size under its disc, on two lines where it is two words.
inline constexpr float kRowButtonWidth = 150;
inline constexpr float kRowDiscDiameter = 88;
inline constexpr float kRowCaptionHeight = 2 * GameLook::kLeastFontSize + 18;
inline constexpr float kRowButtonHeight = kRowDiscDiameter + 4 + kRowCaptionHeight;
SceneObject& AddButtonRow(SceneObject& panelObject, const std::string& name, float y);
UIButton& AddRowButton(SceneObject& row, const TexturePtr& panel, const std::string& name, const char* glyph,
                       const std::string& caption);
// The round close control in the panel's top-right corner; unbound.
UIButton& AddCloseButton(SceneObject& panelObject, const TexturePtr& panel);
SceneObject& AddDisc(SceneObject& parent, const TexturePtr& panel, const std::string& name, Vector2 centre,
                     float diameter, Color color);
void AddCoin(SceneObject& parent, const TexturePtr& panel, Vector2 centre, float diameter);
// The zoom-in of every panel, and whether the back key closes the popup; where it does, so does
// a tap on the dim layer around the panel.
void Configure(Popup& popup, SceneObject& panelObject, bool backKeyCloses);

} // namespace Tovan::Hueset::PopupPanelParts
