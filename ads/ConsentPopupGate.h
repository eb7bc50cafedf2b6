// Holds the consent popup back while the player is busy: the ads manager asks for the popup by
// switching on a request object, and the gate shows the popup itself only once `canShow` allows,
// so the question never comes up over a picture being painted, only between levels.
#pragma once

#include "platform/scene/Component.h"

#include <functional>

namespace Tovan::Fieldkit {

class ConsentPopupGate : public Cloneable<ConsentPopupGate> {
public:
    // Scene settings
    // Switched on by the ads manager (its consentPopup) when it needs an answer; the gate switches
    // it off again as it shows the popup.
    SceneObject* request = nullptr;
    // The popup the player answers; it puts itself away.
    SceneObject* popup = nullptr;
    // Whether the popup may come up now; empty lets it come at once.
    std::function<bool()> canShow;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnUpdate() override;
};

} // namespace Tovan::Fieldkit
