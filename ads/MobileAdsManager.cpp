// The ads manager's state, its requests, consent and removal, its save file and its lifecycle.
#include "ads/MobileAdsManager.h"

#include "ads/sdk/LocalAdNetwork.h"
#include "debug/GameDebugManager.h"
#include "persistence/Utils.h"
#include "platform/core/JSONNode.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <fmt/format.h>

namespace Tovan::Fieldkit {

namespace {

// Stands between the game and the ad network handlers: it decides from the settings, the saved
// removal and the consent whether a request may go through, and passes it to the handler chosen
// for that kind of ad. The save is read in OnInitialize, and OnStart then either switches the ads
// off or starts the routine that leads to initialisation. Until isAdsInitialized is set, load,
// show and hide requests are dropped, not queued. Removal and consent can change at any time; they
// are saved at once and passed to the handlers if these are running.
bool IsUsable(SceneObject* object) {
    return object != nullptr && !object->IsDestroyed();
}

// Lets the three state getters share one null check; the member pointer picks which state the
// handler is asked for.
AdState StateOf(const AdNetworkHandler* handler, AdState (AdNetworkHandler::*state)() const) {
    return handler != nullptr ? (handler->*state)() : AdState::None;
}

} // namespace

std::string_view UserLocationName(UserLocation location) {
    switch (location) {
    case UserLocation::Unknown:
        return "Unknown";
    case UserLocation::InEEA:
        return "InEEA";
    case UserLocation::NotInEEA:
        return "NotInEEA";
    }
    return "Unknown value";
}

// The base is asked only when an instance is set or the current scene holds a manager, so callers
// can test for null, also when there is no current scene.
MobileAdsManager* MobileAdsManager::Instance() {
    if (!Exists()) {
        Scene* scene = Scene::Current();
        if (scene == nullptr || scene->FindObjectOfType<MobileAdsManager>() == nullptr) {
            return nullptr;
        }
    }
    return SingletonComponent::Instance();
}

MobileAdsManager::MobileAdsManager() = default;

// A copy takes over only the two scene references; removal, consent, phase and handlers are not
// carried over from the original.
MobileAdsManager::MobileAdsManager(const MobileAdsManager& other)
    : Cloneable(other), consentPopup(other.consentPopup), loadingObj(other.loadingObj) {}

MobileAdsManager::~MobileAdsManager() = default;

void MobileAdsManager::RemapReferences(const CloneMap& map) {
    consentPopup = map.Remap(consentPopup);
    loadingObj = map.Remap(loadingObj);
}

void MobileAdsManager::Log(std::string_view message) {
    GameDebugManager::Log(LogTag, message);
}

void MobileAdsManager::LogWarning(std::string_view message) {
    GameDebugManager::LogWarning(LogTag, message);
}

void MobileAdsManager::LogError(std::string_view message) {
    GameDebugManager::LogError(LogTag, message);
}

// ---- State ----

bool MobileAdsManager::IsInitialized() const {
    return IsTheInstance() && isAdsInitialized;
}

// Exists() comes first so that this check does not set off the scene search in Instance().
bool MobileAdsManager::IsTheInstance() const {
    return Exists() && Instance() == this;
}

bool MobileAdsManager::AreAdsEnabled() const {
    return MobileAdsSettings::Instance().adsEnabled;
}

bool MobileAdsManager::AreBannerAdsEnabled() const {
    return AreAdsEnabled() && MobileAdsSettings::Instance().AreBannerAdsEnabled() && !adsRemoved;
}

bool MobileAdsManager::AreInterstitialAdsEnabled() const {
    return AreAdsEnabled() && MobileAdsSettings::Instance().AreInterstitialAdsEnabled() && !adsRemoved;
}

// Reward ads can outlive the removal: with adsRemoved true and dontRemoveRewardAds set, this is
// still true while banners and interstitials are off.
bool MobileAdsManager::AreRewardAdsEnabled() const {
    return AreAdsEnabled() && MobileAdsSettings::Instance().AreRewardAdsEnabled() &&
           (!adsRemoved || DontRemoveRewardAds());
}

bool MobileAdsManager::DontRemoveRewardAds() const {
    return MobileAdsSettings::Instance().dontRemoveRewardAds;
}

// The network id is read from the settings at each call and no handler pointer is kept, so the
// answer follows the current selection.
AdNetworkHandler* MobileAdsManager::BannerAdHandler() const {
    return GetAdNetworkHandler(MobileAdsSettings::Instance().SelectedBannerAdNetworkId());
}

AdNetworkHandler* MobileAdsManager::InterstitialAdHandler() const {
    return GetAdNetworkHandler(MobileAdsSettings::Instance().SelectedInterstitialAdNetworkId());
}

AdNetworkHandler* MobileAdsManager::RewardAdHandler() const {
    return GetAdNetworkHandler(MobileAdsSettings::Instance().SelectedRewardAdNetworkId());
}

AdState MobileAdsManager::BannerAdState() const {
    return StateOf(BannerAdHandler(), &AdNetworkHandler::BannerAdState);
}

AdState MobileAdsManager::InterstitialAdState() const {
    return StateOf(InterstitialAdHandler(), &AdNetworkHandler::InterstitialAdState);
}

AdState MobileAdsManager::RewardAdState() const {
    return StateOf(RewardAdHandler(), &AdNetworkHandler::RewardAdState);
}

// Null both before the handlers have been made and for an id that has no handler, so callers need
// one test for the two cases.
AdNetworkHandler* MobileAdsManager::GetAdNetworkHandler(const std::string& networkId) const {
    if (!networkHandlers) {
        return nullptr;
    }
    auto it = networkHandlers->find(networkId);
    return it != networkHandlers->end() ? it->second.get() : nullptr;
}

// ---- Requests ----

void MobileAdsManager::LoadBannerAd() {
    if (!isAdsInitialized || !AreBannerAdsEnabled()) {
        return;
    }
    AdNetworkHandler* handler = BannerAdHandler();
    if (handler == nullptr) {
        LogWarning("Banner ads are not enabled");
        return;
    }
    // Cancels this kind's retry first, since the request below takes its place.
    CancelRetry(Kind::Banner);
    handler->LoadBannerAd();
}

void MobileAdsManager::ShowBannerAd() {
    if (!isAdsInitialized || !AreBannerAdsEnabled()) {
        return;
    }
    if (AdNetworkHandler* handler = BannerAdHandler()) {
        handler->ShowBannerAd();
    } else {
        LogWarning("Banner ads are not enabled");
    }
}

void MobileAdsManager::HideBannerAd() {
    if (!isAdsInitialized || !AreBannerAdsEnabled()) {
        return;
    }
    if (AdNetworkHandler* handler = BannerAdHandler()) {
        handler->HideBannerAd();
    } else {
        LogWarning("Banner ads are not enabled");
    }
}

void MobileAdsManager::LoadInterstitialAd() {
    if (!isAdsInitialized || !AreInterstitialAdsEnabled()) {
        return;
    }
    AdNetworkHandler* handler = InterstitialAdHandler();
    if (handler == nullptr) {
        LogWarning("Interstitial ads are not enabled");
        return;
    }
    CancelRetry(Kind::Interstitial);
    handler->LoadInterstitialAd();
}

// When this returns false from one of the early checks, onFinished has been neither stored nor
// called, so the caller has to carry on by itself.
bool MobileAdsManager::ShowInterstitialAd(std::function<void()> onFinished) {
    if (!isAdsInitialized || !AreInterstitialAdsEnabled()) {
        return false;
    }
    AdNetworkHandler* handler = InterstitialAdHandler();
    if (handler == nullptr) {
        LogWarning("Interstitial ads are not enabled");
        return false;
    }
    // Stored before the handler is asked, so that it is in place even if the ad's events arrive
    // during the call.
    onInterstitialAdClosedCallback = std::move(onFinished);
    bool showing = handler->ShowInterstitialAd();
    ShowLoadingLayer(showing);
    return showing;
}

void MobileAdsManager::LoadRewardAd() {
    if (!isAdsInitialized || !AreRewardAdsEnabled()) {
        return;
    }
    AdNetworkHandler* handler = RewardAdHandler();
    if (handler == nullptr) {
        LogWarning("Reward ads are not enabled");
        return;
    }
    CancelRetry(Kind::Reward);
    handler->LoadRewardAd();
}

bool MobileAdsManager::ShowRewardAd(std::function<void()> onClosedCallback,
                                    std::function<void()> onRewardGrantedCallback) {
    if (!isAdsInitialized || !AreRewardAdsEnabled()) {
        return false;
    }
    AdNetworkHandler* handler = RewardAdHandler();
    if (handler == nullptr) {
        LogWarning("Reward ads are not enabled");
        return false;
    }
    this->onRewardAdClosedCallback = std::move(onClosedCallback);
    // The parameter hides the member of the same name, so this-> is needed to reach the member.
    this->onRewardGrantedCallback = std::move(onRewardGrantedCallback);
    bool showing = handler->ShowRewardAd();
    ShowLoadingLayer(showing);
    return showing;
}

void MobileAdsManager::ShowLoadingLayer(bool adComing) {
    // The layer is a scene object the manager does not own; it may be unset or already destroyed.
    if (!IsUsable(loadingObj)) {
        return;
    }
    // A refused request while an ad is already up must not lift the layer from under that ad:
    // only its close does.
    auto up = [](AdState state) { return state == AdState::Showing || state == AdState::Shown; };
    // With a refused request and a reward ad in Shown, the layer stays on; with a refused request
    // and both kinds merely Loaded, it goes off.
    loadingObj->SetActive(adComing || up(InterstitialAdState()) || up(RewardAdState()));
}

// ---- Consent and removal ----

void MobileAdsManager::SetConsentStatus(int consent) {
    // The popup's numbers differ from the enumeration's, so they are mapped and not cast: a cast
    // would turn the popup's 0 into Unknown instead of NonPersonalized.
    if (consent == 1) {
        SetConsentStatus(ConsentType::Personalized);
    } else if (consent == 0) {
        SetConsentStatus(ConsentType::NonPersonalized);
    } else {
        LogError(fmt::format(
            "Invalid constent status: {}. Must be either 0 (non-personalized) or 1 (personalized)", consent));
    }
}

void MobileAdsManager::SetConsentStatus(ConsentType consent) {
    Log(fmt::format("Setting consent status to: {}", ConsentTypeName(consent)));
    // WriteSave writes the member, so it must be set first. Both come before the handlers are
    // told, so the choice is recorded in every phase.
    consentStatus = consent;
    WriteSave();
    if (isAdsInitialized) {
        // Relies on the handler map existing whenever isAdsInitialized is true.
        for (auto& [id, handler] : *networkHandlers) {
            handler->SetConsentStatus(consent);
        }
    } else if (phase == Phase::WaitingForConsent) {
        // Earlier in the start-up the consent is only recorded: the start-up reads it when it
        // gets there, and initialising now would make the handlers twice.
        InitializeAds();
    }
}

void MobileAdsManager::RemoveAds() {
    // Makes a repeated call harmless: the handlers are told and OnAdsRemoved is emitted only on
    // the change from false to true.
    if (adsRemoved) {
        Log("RemoveAds: Ads already removed");
        return;
    }
    Log("Removing ads");
    adsRemoved = true;
    WriteSave();
    if (isAdsInitialized) {
        for (auto& [id, handler] : *networkHandlers) {
            // The argument tells each handler whether its reward ads are to be kept.
            handler->AdsRemoved(DontRemoveRewardAds());
        }
    }
    // Emitted last, so a listener that asks for AreBannerAdsEnabled already gets false and the
    // handlers have had their notice.
    OnAdsRemoved.Emit();
}

// ---- Banner answers ----

float MobileAdsManager::GetBannerHeightInPixels() const {
    AdNetworkHandler* handler = BannerAdHandler();
    return handler != nullptr ? handler->GetBannerHeightInPixels() : 0.0f;
}

BannerPosition MobileAdsManager::GetBannerPosition() const {
    AdNetworkHandler* handler = BannerAdHandler();
    // Without a handler the position counts as Bottom, which makes IsBannerAtTop false, and the
    // height above is 0.
    return handler != nullptr ? handler->GetBannerPosition() : BannerPosition::Bottom;
}

bool MobileAdsManager::IsBannerAtTop() const {
    BannerPosition position = GetBannerPosition();
    return position == BannerPosition::Top || position == BannerPosition::TopLeft ||
           position == BannerPosition::TopRight;
}

// ---- Save file ----

void MobileAdsManager::LoadSave() {
    std::optional<JSONNode> save = Utils::LoadSaveFile(Utils::SaveFolderPath(), SaveFileName);
    // Without a save, removal and consent keep the values they already have.
    if (!save) {
        return;
    }
    adsRemoved = (*save)["ads_removed"].AsBool();
    int consent = (*save)["consent_status"].AsInt();
    // Checked before the cast because ConsentType has only the values 0 to 2; a saved 3 is logged
    // and leaves consentStatus as it was.
    if (consent >= 0 && consent <= 2) {
        consentStatus = static_cast<ConsentType>(consent);
    } else {
        LogWarning(fmt::format("The saved consent status {} is not one of 0, 1 and 2; it counts as Unknown",
                               consent));
    }
}

void MobileAdsManager::WriteSave() const {
    SaveRecord record = SaveRecord::object();
    record["ads_removed"] = adsRemoved;
    // Writes the enumeration's own number, which LoadSave casts back: NonPersonalized is saved as
    // 2, not as the popup's 0.
    record["consent_status"] = static_cast<int>(consentStatus);
    Utils::SaveToFile(record, Utils::SaveFolderPath(), SaveFileName);
}

// ---- Lifecycle ----

void MobileAdsManager::OnInitialize() {
    // OnStart decides from adsRemoved whether to start at all, so the save has to be read by then.
    LoadSave();
    // The first scene is the only one, so the manager lives as long as it: nothing more is needed
    // to keep it across scene changes.
    GetScene().SetService<SafeAreaAdjuster::IBannerAdSource>(this);
    registeredAsBannerSource = true;
}

void MobileAdsManager::OnStart() {
    // Lets the start-up run once, and only for the manager that is the instance; a second one in
    // the scene stays idle.
    if (!IsTheInstance() || isAdsInitialized || phase != Phase::Created) {
        return;
    }
    // A player who removed ads still gets the start-up when reward ads are kept, since those have
    // to be loaded.
    if (adsRemoved && !DontRemoveRewardAds()) {
        Log("Ads have been removed, ads will not be initialized or requested");
        // In Off, a later SetConsentStatus only records and saves the choice; it calls
        // InitializeAds only in WaitingForConsent.
        phase = Phase::Off;
        return;
    }
    if (!AreAdsEnabled()) {
        Log("Ads are not enabled in settings, ads will not be initialized or requested");
        phase = Phase::Off;
        return;
    }
    // Set before the routine starts, so its first step already finds the new phase.
    phase = Phase::WaitingForConnection;
    StartRoutine(BeginAdsInitialization());
}

void MobileAdsManager::OnUpdate() {
    // A network of the manager's own has only the manager to deliver its answers where it has no
    // thread; the scene's network is delivered by its host.
    if (ownNetwork) {
        ownNetwork->DeliverDueAnswers();
    }
    if (!networkHandlers) {
        return;
    }
    float deltaSeconds = GetScene().DeltaTime();
    for (auto& [id, handler] : *networkHandlers) {
        handler->Update(deltaSeconds);
    }
}

void MobileAdsManager::OnPause(bool paused) {
    // A mobile system may end a paused app without any further call, so this can be the last
    // chance to save. Only the instance writes, or a duplicate could replace the save with its own
    // values.
    if (paused && IsTheInstance()) {
        WriteSave();
    }
}

void MobileAdsManager::OnDestroy() {
    // Marked destroyed by now, so IsTheInstance() already answers false.
    bool wasInstance = IsSetInstance();
    // Withdraws the service only while it is still this manager, so a source registered since then
    // stays in place.
    if (registeredAsBannerSource && GetScene().Service<SafeAreaAdjuster::IBannerAdSource>() == this) {
        GetScene().SetService<SafeAreaAdjuster::IBannerAdSource>(nullptr);
    }
    registeredAsBannerSource = false;
    if (wasInstance) {
        WriteSave();
    }
    // The base step comes last, after the instance check and the save that depends on it.
    SingletonComponent::OnDestroy();
}

} // namespace Tovan::Fieldkit
