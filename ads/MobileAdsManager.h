// The single entry point of the ads layer. At start-up it decides whether ads run at all, waits
// until the device is online, finds out whether the player's consent is needed (asking whether the
// device is in the European Economic Area when the settings want consent only there), shows the
// consent popup when consent is needed and not yet given, and creates one handler per ad network
// the settings choose. From then on it forwards load and show requests to the handlers, retries
// failed loads after a pause and relays the handlers' notifications as its own events.
//
// Two facts outlive the run, in the save file "ads": whether ads have been removed, and the
// consent. The file is written at pause and destruction, and at once whenever either changes, so
// an app killed right after the player's choice still remembers it.
//
// Everything here runs on the main thread. The web requests go through the scene's IWebClient
// service; the "AdMob" network is the scene's LocalAdNetwork service, which must outlive the
// manager (without one the manager makes a network of its own with default behaviour). The
// manager registers itself as the scene's SafeAreaAdjuster::IBannerAdSource from its creation
// until its destruction.
//
// Contents: scene settings; start-up phases; state; requests; consent and removal; banner
// answers; events; the start-up steps; lifecycle.
#pragma once

#include "ads/AdNetworkHandler.h"
#include "ads/AdTypes.h"
#include "ads/MobileAdsSettings.h"
#include "platform/scene/Signal.h"
#include "ui/SafeAreaAdjuster.h"
#include "ui/SingletonComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Tovan {
class SceneObject;
}

namespace Tovan::Fieldkit {

class LocalAdNetwork;

enum class UserLocation { Unknown = 0, InEEA = 1, NotInEEA = 2 };
// The value's own name; a value outside the enumeration gives "Unknown value".
std::string_view UserLocationName(UserLocation location);

class MobileAdsManager : public Cloneable<MobileAdsManager, SingletonComponent<MobileAdsManager>>,
                         public SafeAreaAdjuster::IBannerAdSource {
public:
    static constexpr const char* LogTag = "MobileAdsManager";
    // The save file's name in the save folder, without ".json".
    static constexpr const char* SaveFileName = "ads";
    // Pause between two connectivity probes while the device is offline.
    static constexpr float kProbeRetrySeconds = 10.0f;

    // Where the start-up stands in this run.
    enum class Phase {
        // Made; the save record is loaded; the start-up has not run yet.
        Created,
        // Ads removed (and reward ads not kept) or not enabled; the next run decides again.
        Off,
        WaitingForConnection,
        CheckingRegion,
        // Consent is needed and not given; the consent popup is up.
        WaitingForConsent,
        Initialized,
    };

    // Scene settings, set by FieldkitManager after the manager's creation step.
    // Shown when consent is needed and has not been given.
    SceneObject* consentPopup = nullptr;
    // An input-blocking layer shown while a full-screen ad is up.
    SceneObject* loadingObj = nullptr;

    // The manager, found in the scene when none is set yet; null without a word when there is
    // none, since a build or a test may run without ads.
    static MobileAdsManager* Instance();

    MobileAdsManager();
    // A copy keeps the scene settings only: no handlers, no state, no listeners.
    MobileAdsManager(const MobileAdsManager& other);
    ~MobileAdsManager() override;

    // State
    // True when this is the initialised singleton and the handlers have been made.
    bool IsInitialized() const override;
    Phase StartupPhase() const { return phase; }
    UserLocation GetUserLocation() const { return userLocation; }
    bool AreAdsEnabled() const;
    // Ads enabled, a network chosen for the kind, and ads not removed (for reward ads: or reward
    // ads kept after removal).
    bool AreBannerAdsEnabled() const override;
    bool AreInterstitialAdsEnabled() const;
    bool AreRewardAdsEnabled() const;
    bool AdsRemoved() const { return adsRemoved; }
    bool DontRemoveRewardAds() const;
    ConsentType ConsentStatus() const { return consentStatus; }

    // The handler of the network the settings choose for the kind; null when there is none.
    AdNetworkHandler* BannerAdHandler() const;
    AdNetworkHandler* InterstitialAdHandler() const;
    AdNetworkHandler* RewardAdHandler() const;
    // None when there is no handler for the kind.
    AdState BannerAdState() const;
    AdState InterstitialAdState() const;
    AdState RewardAdState() const;
    // The handler of that network id; null before the handlers exist or for an id without one.
    AdNetworkHandler* GetAdNetworkHandler(const std::string& networkId) const;

    // Requests. Each acts only once the handlers exist and the kind is enabled; a kind whose
    // handler could not be made logs "<Kind> ads are not enabled" as a warning.
    // A manual load cancels the kind's pending retry.
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void LoadInterstitialAd();
    // True when an ad is being shown; `onFinished` runs when it closes. The callback is stored
    // even when the answer is false, replacing the previous one, so the close of an ad already on
    // screen runs the newest callback.
    bool ShowInterstitialAd(std::function<void()> onFinished);
    bool ShowInterstitialAd() { return ShowInterstitialAd(nullptr); }
    void LoadRewardAd();
    // True when an ad is being shown; the callbacks are stored as for the interstitial.
    bool ShowRewardAd(std::function<void()> onClosedCallback, std::function<void()> onRewardGrantedCallback);
    bool ShowRewardAd() { return ShowRewardAd(nullptr, nullptr); }

    // Consent and removal
    // 1 is personalised, 0 non-personalised; any other number is refused with an error line and
    // changes nothing.
    void SetConsentStatus(int consent);
    // Records the consent (and saves it at once), passes it to the handlers once they exist, and
    // otherwise finishes a start-up that was waiting for it.
    void SetConsentStatus(ConsentType consent);
    // Removes ads for good (saved at once). A second call only logs.
    void RemoveAds();

    // Banner answers: the banner handler's, or 0 and Bottom without one.
    float GetBannerHeightInPixels() const override;
    BannerPosition GetBannerPosition() const;
    bool IsBannerAtTop() const override;

    // Events, all without arguments; any object may listen.
    Signal<> OnInitialized;
    Signal<> OnAdsRemoved;
    Signal<> OnBannerAdLoading;
    Signal<> OnBannerAdLoaded;
    Signal<> OnBannerAdFailedToLoad;
    Signal<> OnBannerAdShown;
    Signal<> OnBannerAdHidden;
    Signal<> OnInterstitialAdLoading;
    Signal<> OnInterstitialAdLoaded;
    Signal<> OnInterstitialAdFailedToLoad;
    Signal<> OnInterstitialAdShowing;
    Signal<> OnInterstitialAdShown;
    Signal<> OnInterstitialAdClosed;
    Signal<> OnRewardAdLoading;
    Signal<> OnRewardAdLoaded;
    Signal<> OnRewardAdFailedToLoad;
    Signal<> OnRewardAdShowing;
    Signal<> OnRewardAdShown;
    Signal<> OnRewardAdClosed;
    Signal<> OnRewardAdGranted;

    Signal<>& InitializedEvent() override { return OnInitialized; }
    Signal<>& AdsRemovedEvent() override { return OnAdsRemoved; }
    Signal<>& BannerAdLoadedEvent() override { return OnBannerAdLoaded; }

    // The start-up steps, public for the console and for checks.
    // Whether consent must be asked for: never, always, or only inside the area (an undetermined
    // location counts as inside).
    bool RequireUserConsent() const;
    // Asks for consent when it is needed and missing; otherwise makes the handlers and raises
    // OnInitialized. Does nothing once the handlers exist.
    void InitializeAds();

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnInitialize() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    enum class Kind { Banner, Interstitial, Reward };

    bool IsTheInstance() const;
    // A line through the debug console's log with the manager's tag.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // The start-up steps that run across frames.
    Routine BeginAdsInitialization();
    Routine CheckIsInEEA();
    // Reads the region service's answer into userLocation, with its log lines.
    void ParseRegionAnswer(std::string_view body);

    void LoadSave();
    void WriteSave() const;

    void CreateAdNetworkHandlers();
    // The handler for `networkId`, made and added to the map when it is not there yet; null, with
    // the reason in `error`, for an id that names no network.
    AdNetworkHandler* CreateAdNetworkHandler(const std::string& networkId, std::string& error);
    void ListenTo(AdNetworkHandler& handler, Kind kind);
    LocalAdNetwork& AdNetwork();

    // A failed load of the kind: its pending retry is replaced by a new one.
    void ScheduleRetry(Kind kind);
    Routine RetryLoad(Kind kind);
    void CancelRetry(Kind kind);
    RoutineHandle& RetryRoutine(Kind kind);
    // Shows the input-blocking layer for a full-screen ad on its way, or hides it when none is
    // coming and none is up.
    void ShowLoadingLayer(bool adComing);
    void OnFullScreenAdClosed(const std::function<void()>& callback, Signal<>& event);

    Phase phase = Phase::Created;
    bool isAdsInitialized = false;
    UserLocation userLocation = UserLocation::Unknown;
    bool adsRemoved = false;
    ConsentType consentStatus = ConsentType::Unknown;
    std::function<void()> onInterstitialAdClosedCallback;
    std::function<void()> onRewardAdClosedCallback;
    std::function<void()> onRewardGrantedCallback;
    RoutineHandle bannerRetryRoutine;
    RoutineHandle interstitialRetryRoutine;
    RoutineHandle rewardRetryRoutine;
    bool registeredAsBannerSource = false;
    // Declared before the handlers, which hold on to it, so that it outlives them.
    std::unique_ptr<LocalAdNetwork> ownNetwork;
    // One handler per network, shared by every kind that chose it; absent until they are made.
    std::unique_ptr<std::map<std::string, std::unique_ptr<AdNetworkHandler>>> networkHandlers;
};

} // namespace Tovan::Fieldkit
