// The quit question's scene objects.
#include "app/QuitPopupBuilder.h"

#include "app/GameLook.h"
#include "app/PopupPanelParts.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "ui/Popup.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

using namespace GameLook;
using namespace PopupPanelParts;

// The texture is made once, so the panel and buttons share it, and so does each further Build on
// the same builder.
QuitPopupBuilder::QuitPopupBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

Popup& QuitPopupBuilder::Build(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, QuitPopupId);
    auto* popup = root.AddComponent<Popup>();
    SceneObject& content = AddPanel(root, panel, kPanelHeight);
    Configure(*popup, content, true);
    AddLabel(content, "title", kQuestion, 50, kInk, kBoldFont, {kMiddle, 130}, {720, 72});
    // The handler keeps a plain pointer to the popup; the button that holds it sits below the
    // popup's own object.
    AddButton(content, panel, "quit", "Quit", kQuitY, ButtonStyle::Secondary).onClick.Connect([popup] {
        // Quit passes false where Stay and the close button pass true. The popup is told to hide
        // first; without an Application service nothing more happens.
        popup->Hide(false);
        if (auto* application = popup->GetScene().Service<Application>()) {
            application->RequestQuit();
        }
    });
    AddButton(content, panel, "stay", "Stay", kStayY, ButtonStyle::Primary).onClick.Connect([popup] {
        popup->Hide(true);
    });
    AddCloseButton(content, panel).onClick.Connect([popup] { popup->Hide(true); });
    return *popup;
}

} // namespace Tovan::Hueset
