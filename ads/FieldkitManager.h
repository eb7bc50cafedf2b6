// The ads layer's presence in the first scene: makes the ads manager at start-up and hands it the
// consent popup and the loading layer, and offers the controls' handlers (remove ads, the consent
// popup's two choices, the privacy policy).
#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Tovan {
class SceneObject;
}

namespace Tovan::Fieldkit {

class FieldkitManager : public Cloneable<FieldkitManager> {
public:
    // The name of the object that carries the ads manager, made under this one.
    static constexpr const char* ManagerObjectName = "MobileAdsManager";

    // Scene settings
    // The privacy policy's address; empty takes the one of the ads settings.
    std::string privacyPolicyUrl;
    SceneObject* adsConsentPopup = nullptr;
    SceneObject* adsLoadingIntercept = nullptr;

    // The manager's RemoveAds.
    void RemoveAds();
    // 1 personalised, 0 non-personalised (the consent popup's two choices); other numbers are
    // refused by the manager.
    void SetConsentStatus(int consent);
    // Opens the privacy policy in the system's browser; logged when there is none or it cannot be
    // opened.
    void OpenPrivacyPolicy();

    void RemapReferences(const CloneMap& map) override;

protected:
    // Makes the manager when the scene has none yet; an existing one is left as it is.
    void OnCreate() override;
};

} // namespace Tovan::Fieldkit
