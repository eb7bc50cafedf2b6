// Builds the question "quit_popup" the desktop asks when the back key is pressed on the home
// screen, in the level popups' look: "Quit Hueset?" with Quit and Stay. Stay, the close control,
// the back key and a tap beside the panel all keep the game open.
#pragma once

#include "app/PopupPanelParts.h"
#include "platform/render/Texture.h"

namespace Tovan {
class Popup;
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class QuitPopupBuilder {
public:
    static constexpr const char* QuitPopupId = "quit_popup";
    static constexpr const char* kQuestion = "Quit Hueset?";
    // The buttons' centres below the panel's top, the card gap between them.
    static constexpr float kQuitY = 300;
    static constexpr float kStayY = kQuitY + PopupPanelParts::kButtonStep;
    static constexpr float kPanelHeight = kStayY + 120;

    // Makes the rounded texture the panel and buttons are cut from.
    QuitPopupBuilder();

    // The popup under `parent`, covering it; switched on, for the popup manager to set up. Quit
    // asks the application to quit at the end of the frame.
    Popup& Build(SceneObject& parent) const;

private:
    TexturePtr panel;
};

} // namespace Tovan::Hueset
