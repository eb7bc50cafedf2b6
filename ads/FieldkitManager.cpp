// FieldkitManager: making the ads manager and the handlers bound to the ads controls.
#include "ads/FieldkitManager.h"

#include "ads/MobileAdsManager.h"
#include "platform/core/Log.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Tovan::Fieldkit {

// Creates the ads manager on a child object, hands it the scene objects it needs, and forwards the
// ads controls to it. The handlers look the manager up at each press, so they also work with a
// manager that was already in the scene, and log a warning when there is none.
void FieldkitManager::OnCreate() {
    if (MobileAdsManager::Exists() || GetScene().FindObjectOfType<MobileAdsManager>(true) != nullptr) {
        return;
    }
    SceneObject& object = GetScene().CreateObject(ManagerObjectName);
    object.SetParent(&Object());
    // The manager's own creation step runs here, before it knows its scene objects.
    auto* manager = object.AddComponent<MobileAdsManager>();
    manager->consentPopup = adsConsentPopup;
    manager->loadingObj = adsLoadingIntercept;
}

void FieldkitManager::RemoveAds() {
    if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
        manager->RemoveAds();
    } else {
        Log::Warning("[FieldkitManager] RemoveAds: there is no ads manager");
    }
}

void FieldkitManager::SetConsentStatus(int consent) {
    if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
        // The number is the popup's choice, not a ConsentType value: 0 becomes NonPersonalized
        // although that enumerator is 2, and passing 2 here is logged as an error.
        manager->SetConsentStatus(consent);
    } else {
        Log::Warning("[FieldkitManager] SetConsentStatus: there is no ads manager");
    }
}

void FieldkitManager::OpenPrivacyPolicy() {
    const std::string& url =
        privacyPolicyUrl.empty() ? MobileAdsSettings::Instance().privacyPolicyUrl : privacyPolicyUrl;
    // Empty only when both this component and the ads settings have no address.
    if (url.empty()) {
        Log::Warning("[FieldkitManager] This build has no privacy policy to open");
        return;
    }
    IPlatformBackend* platform = GetScene().Service<IPlatformBackend>();
    // The null test comes first, so OpenURL is called only on a real backend; both failures end in
    // the same warning.
    if (platform == nullptr || !platform->OpenURL(url)) {
        Log::Warning("[FieldkitManager] Could not open the privacy policy \"{}\"", url);
    }
}

void FieldkitManager::RemapReferences(const CloneMap& map) {
    adsConsentPopup = map.Remap(adsConsentPopup);
    adsLoadingIntercept = map.Remap(adsLoadingIntercept);
}

} // namespace Tovan::Fieldkit
