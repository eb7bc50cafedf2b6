// A tap on a popup's dim layer closes the popup as the back key would.
#include "ui/PopupDimTap.h"

#include "platform/pointer/PointerEventData.h"
#include "platform/scene/SceneObject.h"
#include "ui/Popup.h"

namespace Tovan {

void PopupDimTap::OnPointerClick(PointerEventData& event) {
    // A click bubbles up from the panel too; only one that landed on the dim itself counts.
    if (popup == nullptr || event.hitObject != &Object() || !popup->CanAndroidBackClosePopup()) {
        return;
    }
    event.used = true;
    popup->Hide(true);
}

void PopupDimTap::RemapReferences(const CloneMap& map) {
    popup = map.Remap(popup);
}

} // namespace Tovan
