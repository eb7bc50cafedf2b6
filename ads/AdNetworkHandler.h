// The base of one ad network's handler: the state machine of each kind of ad (banner,
// interstitial, reward), every guard on a request, every notification and its log line. A
// subclass talks to its network only through the Do... operations and reports back through the
// Notify... operations, always on the main thread.
//
// Contents: settings and state; requests; the subclass's operations; notifications; events.
#pragma once

#include "ads/AdTypes.h"
#include "platform/scene/Signal.h"

#include <string>
#include <string_view>

namespace Tovan::Fieldkit {

class AdNetworkHandler {
public:
    // How long a full-screen ad may stay asked-for without coming on screen. A network that never
    // reports the ad shown or closed would otherwise leave its kind stuck in Showing, the input
    // blocked and the caller waiting; after this the kind is closed as if the player had closed it.
    static constexpr float kDefaultShowTimeoutSeconds = 8.0f;

    AdNetworkHandler() = default;
    AdNetworkHandler(const AdNetworkHandler&) = delete;
    AdNetworkHandler& operator=(const AdNetworkHandler&) = delete;
    virtual ~AdNetworkHandler() = default;

    // Settings and state
    // Set by the subclass once its network is set up.
    bool isInitialized = false;
    // The kinds the settings chose this network for; set before Initialize.
    bool bannerAdsEnabled = false;
    bool interstitialAdsEnabled = false;
    bool rewardAdsEnabled = false;
    // Load ahead of need, and again after a close.
    bool preLoadBannerAds = true;
    bool preLoadInterstitialAds = true;
    bool preLoadRewardAds = true;
    // Ads were removed while this handler lived; with `disabled` it switches the handler off.
    bool adsRemoved = false;
    bool disabled = false;
    ConsentType consentStatus = ConsentType::Unknown;
    float showTimeoutSeconds = kDefaultShowTimeoutSeconds;

    AdState BannerAdState() const { return bannerAdState; }
    AdState InterstitialAdState() const { return interstitialAdState; }
    AdState RewardAdState() const { return rewardAdState; }

    // Requests (main thread). Each is refused, with its log line, in the wrong state; the boolean
    // ones answer whether the request went to the network.
    void Initialize();
    bool LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    bool LoadInterstitialAd();
    // True when the ad is being put on screen; false when there is none to show (a load starts
    // when nothing is loaded or loading).
    bool ShowInterstitialAd();
    bool LoadRewardAd();
    bool ShowRewardAd();
    void AdsRemoved(bool dontRemoveRewardAds);
    void SetConsentStatus(ConsentType consent);
    // 0 until the handler is initialised and on.
    float GetBannerHeightInPixels();
    BannerPosition GetBannerPosition();
    // Advances the show timeout of the full-screen kinds by one frame's time.
    void Update(float deltaSeconds);

    // The tag of this network's log lines.
    virtual std::string LogTag() const = 0;
    // A line through the debug console's log with this network's tag.
    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

    // Events, raised after the matching notification has logged and changed the state.
    Signal<> OnBannerAdLoading;
    Signal<> OnBannerAdLoaded;
    Signal<const std::string&> OnBannerAdFailedToLoad;
    Signal<> OnBannerAdShown;
    Signal<> OnBannerAdHidden;
    Signal<> OnInterstitialAdLoading;
    Signal<> OnInterstitialAdLoaded;
    Signal<const std::string&> OnInterstitialAdFailedToLoad;
    Signal<> OnInterstitialAdShowing;
    Signal<> OnInterstitialAdShown;
    Signal<> OnInterstitialAdClosed;
    Signal<> OnRewardAdLoading;
    Signal<> OnRewardAdLoaded;
    Signal<const std::string&> OnRewardAdFailedToLoad;
    Signal<> OnRewardAdShowing;
    Signal<> OnRewardAdShown;
    Signal<> OnRewardAdClosed;
    Signal<const std::string&, double> OnRewardAdGranted;

protected:
    // The subclass's operations, called only once the guards have passed.
    virtual void DoInitialize() = 0;
    virtual void DoLoadBannerAd() = 0;
    virtual void DoShowBannerAd() = 0;
    virtual void DoHideBannerAd() = 0;
    virtual void DoLoadInterstitialAd() = 0;
    virtual void DoShowInterstitialAd() = 0;
    virtual void DoLoadRewardAd() = 0;
    virtual void DoShowRewardAd() = 0;
    virtual void DoAdsRemoved(bool dontRemoveRewardAds) = 0;
    virtual void ConsentStatusUpdated() = 0;
    virtual float DoGetBannerHeightInPixels() = 0;
    virtual BannerPosition DoGetBannerPosition() = 0;
    // A full-screen ad did not come on screen in time. The default closes the kind through its
    // notification; a subclass that keeps the network's ad lets go of it and runs its own close
    // path instead.
    virtual void DoInterstitialAdShowTimedOut() { NotifyInterstitialAdClosed(); }
    virtual void DoRewardAdShowTimedOut() { NotifyRewardAdClosed(); }

    // Loads the kind when its pre-load flag is set.
    void PreLoadBannerAd();
    void PreLoadInterstitialAd();
    void PreLoadRewardAd();

    // Notifications (main thread): each logs its line, changes the state where its kind's machine
    // says so and raises its event. Once ads are removed only the two closes and the grant act.
    void NotifyBannerAdLoading();
    void NotifyBannerAdLoaded();
    void NotifyBannerAdFailedToLoad(std::string_view error);
    void NotifyBannerAdShown();
    void NotifyBannerAdHidden();
    void NotifyInterstitialAdLoading();
    void NotifyInterstitialAdLoaded();
    void NotifyInterstitialAdFailedToLoad(std::string_view error);
    void NotifyInterstitialAdShowing();
    void NotifyInterstitialAdShown();
    void NotifyInterstitialAdClosed();
    void NotifyRewardAdLoading();
    void NotifyRewardAdLoaded();
    void NotifyRewardAdFailedToLoad(std::string_view error);
    void NotifyRewardAdShowing();
    void NotifyRewardAdShown();
    void NotifyRewardAdClosed();
    void NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount);

    void SetBannerAdState(AdState state) { bannerAdState = state; }
    void SetInterstitialAdState(AdState state);
    void SetRewardAdState(AdState state);

private:
    bool SwitchedOff() const { return adsRemoved || disabled; }
    void LogFailure(std::string_view what, std::string_view error) const;

    AdState bannerAdState = AdState::None;
    AdState interstitialAdState = AdState::None;
    AdState rewardAdState = AdState::None;
    // Time spent in Showing by each full-screen kind; reset whenever its state changes.
    float interstitialShowingSeconds = 0;
    float rewardShowingSeconds = 0;
};

} // namespace Tovan::Fieldkit
