// ConsentPopupGate: the consent popup shown when it was asked for and the player is free.
#include "ads/ConsentPopupGate.h"

#include "platform/scene/SceneObject.h"

namespace Tovan::Fieldkit {

void ConsentPopupGate::OnUpdate() {
    if (request == nullptr || popup == nullptr || !request->ActiveSelf()) {
        return;
    }
    if (canShow && !canShow()) {
        return;
    }
    request->SetActive(false);
    popup->SetActive(true);
}

void ConsentPopupGate::RemapReferences(const CloneMap& map) {
    request = map.Remap(request);
    popup = map.Remap(popup);
}

} // namespace Tovan::Fieldkit
