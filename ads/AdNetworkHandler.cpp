// AdNetworkHandler: the guards on every request, the notifications that drive each kind's state,
// and the show timeout of the full-screen kinds.
#include "ads/AdNetworkHandler.h"

#include "debug/GameDebugManager.h"

#include <fmt/format.h>

namespace Tovan::Fieldkit {

namespace {

// The lines of one full-screen kind's show request, by the kind's state.
struct ShowTexts {
    // Logged for every request that gets past the switch-off test, before the other guards.
    const char* showing;
    const char* notInitialized;
    const char* notSelected;
    const char* otherKindShowing;
    // For the None state, where the request starts a load instead of a show.
    const char* nothingLoaded;
    const char* beingLoaded;
    // For Showing: the ad has been asked for but the network has not reported it on screen. The
    // next line is for Shown, once it has.
    const char* aboutToShow;
    const char* alreadyShowing;
    const char* waiting;
};

// Filled by position, and every field is a plain string, so a swapped pair would compile and log
// the wrong reason. Keep the order of ShowTexts.
constexpr ShowTexts kInterstitialShow{
    "Showing interstitial ad",
    "Cannot show interstitial ad, network handler has not been initialized",
    "Cannot show interstitial ad, interstitial ads have not been selected for this ad network",
    "Interstitial ad will not show because the reward ad is showing",
    "Interstitial ad will not show because there is no loaded interstitial ad to show, loading one now",
    "Interstitial ad will not show because there is no loaded interstitial ad to show, the interstitial ad "
    "is "
    "currently being loaded",
    "Interstitial ad is about to show",
    "Interstitial ad is already showing",
    "Interstitial ad will not show because the AdState is set to Wait",
};

// In the same order as above; here the other kind is the interstitial.
constexpr ShowTexts kRewardShow{
    "Showing reward ad",
    "Cannot show reward ad, network handler has not been initialized",
    "Cannot show reward ad, reward ads have not been selected for this ad network",
    "Reward ad will not show because the interstitial ad is showing",
    "Reward ad will not show because there is no loaded reward ad to show, loading one now",
    "Reward ad will not show because there is no loaded reward ad to show, the reward ad is currently being "
    "loaded",
    "Reward ad is about to show",
    "Reward ad is already showing",
    "Reward ad will not show because the AdState is set to Wait",
};

// Showing counts as well as Shown, so the other kind cannot start in the gap before the network
// confirms the first. Loaded, Loading and Wait do not count.
bool OnScreen(AdState state) {
    return state == AdState::Showing || state == AdState::Shown;
}

} // namespace

void AdNetworkHandler::Log(std::string_view message) const {
    GameDebugManager::Log(LogTag(), message);
}

void AdNetworkHandler::LogError(std::string_view message) const {
    GameDebugManager::LogError(LogTag(), message);
}

void AdNetworkHandler::LogFailure(std::string_view what, std::string_view error) const {
    // "Banner Ad failed to load" with error "x" gives "Banner Ad failed to load, error: x"; an
    // empty error leaves the first part alone, with no dangling label.
    LogError(error.empty() ? std::string(what) : fmt::format("{}, error: {}", what, error));
}

void AdNetworkHandler::Initialize() {
    if (adsRemoved || isInitialized) {
        return;
    }
    // isInitialized is left to DoInitialize. Until the subclass sets it, requests are refused and
    // another Initialize runs the set-up again.
    DoInitialize();
}

// The banner's state is not tested here, unlike that of the full-screen kinds: the subclass
// decides what a load means in each state. True therefore says that the guards passed.
bool AdNetworkHandler::LoadBannerAd() {
    // A switched-off handler refuses before any line is logged; the checks that follow log an
    // error, as they point to a wrong set-up or order of calls.
    if (SwitchedOff()) {
        return false;
    }
    if (!isInitialized) {
        LogError("Cannot show banner, network handler has not been initialized");
        return false;
    }
    if (!bannerAdsEnabled) {
        LogError("Cannot show banner, banner ads have not been selected for this ad network");
        return false;
    }
    DoLoadBannerAd();
    return true;
}

void AdNetworkHandler::ShowBannerAd() {
    if (SwitchedOff()) {
        return;
    }
    Log("Showing banner ad");
    if (!isInitialized) {
        LogError("Cannot show banner, network handler has not been initialized");
    } else if (!bannerAdsEnabled) {
        LogError("Cannot show banner, banner ads have not been selected for this ad network");
    } else {
        // What happens in each state is up to the subclass; AdMobNetworkHandler shows a loaded
        // banner, creates a missing one and otherwise remembers the wish.
        DoShowBannerAd();
    }
}

void AdNetworkHandler::HideBannerAd() {
    if (SwitchedOff()) {
        return;
    }
    Log("Hiding banner ad");
    if (!isInitialized) {
        LogError("Cannot show/hide banner, network handler has not been initialized");
    } else if (!bannerAdsEnabled) {
        LogError("Cannot show/hide banner, banner ads have not been selected for this ad network");
    } else {
        // Passed on even when no banner is on screen, so the subclass can cancel a show that is
        // still waiting for its load.
        DoHideBannerAd();
    }
}

bool AdNetworkHandler::LoadInterstitialAd() {
    if (SwitchedOff()) {
        return false;
    }
    if (!isInitialized) {
        LogError("Cannot pre-load interstitial ad, network handler has not been initialized");
        return false;
    }
    if (!interstitialAdsEnabled) {
        LogError(
            "Cannot pre-load interstitial ad, interstitial ads have not been selected for this ad network");
        return false;
    }
    // Only None may load. This stops a second request during Loading and protects an ad that is
    // loaded or on screen, since the subclass may destroy the held ad when it starts a load.
    if (interstitialAdState != AdState::None) {
        Log(fmt::format("Interstitial ad will not be pre-loaded because the AdState is not None, AdState: {}",
                        AdStateName(interstitialAdState)));
        return false;
    }
    // The subclass must call NotifyInterstitialAdLoading, which moves the state to Loading;
    // otherwise the next call would pass the test above and load again.
    DoLoadInterstitialAd();
    return true;
}

bool AdNetworkHandler::LoadRewardAd() {
    if (SwitchedOff()) {
        return false;
    }
    if (!isInitialized) {
        LogError("Cannot pre-load reward ad, network handler has not been initialized");
        return false;
    }
    if (!rewardAdsEnabled) {
        LogError("Cannot pre-load reward ad, reward ads have not been selected for this ad network");
        return false;
    }
    // The same rule as for interstitials: after a close from Shown the state is None and a load is
    // accepted, while during Loading it is refused with a log line.
    if (rewardAdState != AdState::None) {
        Log(fmt::format("Reward ad will not be pre-loaded because the AdState is not None, AdState: {}",
                        AdStateName(rewardAdState)));
        return false;
    }
    // Relies on the subclass calling NotifyRewardAdLoading to leave None.
    DoLoadRewardAd();
    return true;
}

namespace {

// The shared half of both show requests, after the switch-off test: the guards and the answer by
// the kind's state. `load` and `show` are the kind's Do... operations.
template <typename Handler, typename Load, typename Show>
bool ShowFullScreen(const Handler& handler, const ShowTexts& texts, bool enabled, AdState own, AdState other,
                    Load load, Show show) {
    handler.Log(texts.showing);
    if (!handler.isInitialized) {
        handler.LogError(texts.notInitialized);
        return false;
    }
    if (!enabled) {
        handler.LogError(texts.notSelected);
        return false;
    }
    // Tested before the kind's own state, so while the other kind is on screen this one neither
    // shows nor starts a load.
    if (OnScreen(other)) {
        handler.Log(texts.otherKindShowing);
        return false;
    }
    switch (own) {
    case AdState::None:
        handler.Log(texts.nothingLoaded);
        // Goes directly to the subclass's load, as the guards have passed and the state is known
        // to be None. The caller still gets false: the ad is not shown by itself once loaded, so
        // it has to be asked for again.
        load();
        return false;
    case AdState::Loading:
        handler.Log(texts.beingLoaded);
        return false;
    case AdState::Loaded:
        // Loaded is the one state that leads to a show and to true.
        show();
        return true;
    case AdState::Showing:
        handler.Log(texts.aboutToShow);
        return false;
    case AdState::Shown:
        handler.Log(texts.alreadyShowing);
        return false;
    case AdState::Wait:
        handler.Log(texts.waiting);
        return false;
    }
    // Reached only by a value that is no named state. The switch has no default, so compilers can
    // warn when a new AdState lacks a case.
    return false;
}

} // namespace

bool AdNetworkHandler::ShowInterstitialAd() {
    if (SwitchedOff()) {
        return false;
    }
    // The Do... operations are protected, so the free template cannot call them; the lambdas, made
    // inside the class, can. The two states are passed as own, then other.
    return ShowFullScreen(
        *this, kInterstitialShow, interstitialAdsEnabled, interstitialAdState, rewardAdState,
        [this] { DoLoadInterstitialAd(); }, [this] { DoShowInterstitialAd(); });
}

bool AdNetworkHandler::ShowRewardAd() {
    if (SwitchedOff()) {
        return false;
    }
    // The states are swapped against ShowInterstitialAd: the reward's is now own and the
    // interstitial's is other.
    return ShowFullScreen(
        *this, kRewardShow, rewardAdsEnabled, rewardAdState, interstitialAdState,
        [this] { DoLoadRewardAd(); }, [this] { DoShowRewardAd(); });
}

void AdNetworkHandler::AdsRemoved(bool dontRemoveRewardAds) {
    if (!isInitialized || disabled) {
        return;
    }
    // Set before the subclass lets go of its ads, so requests made meanwhile are refused and late
    // load answers raise no events.
    adsRemoved = true;
    DoAdsRemoved(dontRemoveRewardAds);
}

void AdNetworkHandler::SetConsentStatus(ConsentType consent) {
    if (consent == consentStatus) {
        return;
    }
    // Stored even before initialisation or while disabled, so requests built later carry it; only
    // the call to the subclass waits for a working network.
    consentStatus = consent;
    if (isInitialized && !disabled) {
        ConsentStatusUpdated();
    }
}

float AdNetworkHandler::GetBannerHeightInPixels() {
    // Keeps the subclass from measuring a banner on a network that is not set up.
    if (!isInitialized || disabled) {
        return 0;
    }
    return DoGetBannerHeightInPixels();
}

BannerPosition AdNetworkHandler::GetBannerPosition() {
    // Asked without a guard, so the position is available before initialisation too.
    return DoGetBannerPosition();
}

void AdNetworkHandler::Update(float deltaSeconds) {
    // Each kind is checked after the other's close has run, so a timeout never sees a state that
    // the other kind's close path has just changed under it.
    if (interstitialAdState == AdState::Showing) {
        interstitialShowingSeconds += deltaSeconds;
        // With a timeout of 8 and frames of 0.5 seconds, the 16th Update in Showing reaches 8.0
        // and closes the ad; a single frame of 10 seconds does so at once. The operation called
        // here must leave Showing, or it would run again on every following frame.
        if (interstitialShowingSeconds >= showTimeoutSeconds) {
            GameDebugManager::LogWarning(LogTag(),
                                         "Interstitial ad did not come on screen in time, closing it");
            DoInterstitialAdShowTimedOut();
        }
    }
    // A separate test rather than an else, so both kinds are looked at in the same frame.
    if (rewardAdState == AdState::Showing) {
        rewardShowingSeconds += deltaSeconds;
        if (rewardShowingSeconds >= showTimeoutSeconds) {
            GameDebugManager::LogWarning(LogTag(), "Reward ad did not come on screen in time, closing it");
            DoRewardAdShowTimedOut();
        }
    }
}

void AdNetworkHandler::SetInterstitialAdState(AdState state) {
    interstitialAdState = state;
    // Each state change restarts the count, so time from an earlier show does not shorten the next
    // one. Change the state only through this setter.
    interstitialShowingSeconds = 0;
}

void AdNetworkHandler::SetRewardAdState(AdState state) {
    rewardAdState = state;
    // Restarted for the same reason as the interstitial's.
    rewardShowingSeconds = 0;
}

void AdNetworkHandler::PreLoadBannerAd() {
    if (preLoadBannerAds) {
        // Goes through the public request, so its guards apply; the answer is not passed on.
        LoadBannerAd();
    }
}

void AdNetworkHandler::PreLoadInterstitialAd() {
    if (preLoadInterstitialAds) {
        // Does nothing but log when the state is not None, so calling it again is harmless to a
        // loaded ad.
        LoadInterstitialAd();
    }
}

void AdNetworkHandler::PreLoadRewardAd() {
    if (preLoadRewardAds) {
        // Subject to the same state test as the interstitial's pre-load.
        LoadRewardAd();
    }
}

// None of the five banner notifications changes the banner's state: the subclass calls
// SetBannerAdState itself, as AdMobNetworkHandler::CreateBannerAd does.
void AdNetworkHandler::NotifyBannerAdLoading() {
    if (adsRemoved) {
        return;
    }
    Log("Banner Ad loading");
    OnBannerAdLoading.Emit();
}

void AdNetworkHandler::NotifyBannerAdLoaded() {
    if (adsRemoved) {
        return;
    }
    Log("Banner Ad loaded");
    OnBannerAdLoaded.Emit();
}

void AdNetworkHandler::NotifyBannerAdFailedToLoad(std::string_view error) {
    if (adsRemoved) {
        return;
    }
    LogFailure("Banner Ad failed to load", error);
    // The signal takes a std::string, so the view is copied into one that lives through the call.
    OnBannerAdFailedToLoad.Emit(std::string(error));
}

void AdNetworkHandler::NotifyBannerAdShown() {
    if (adsRemoved) {
        return;
    }
    Log("Banner Ad shown");
    OnBannerAdShown.Emit();
}

// Raised for a hide that was asked for, and by AdMobNetworkHandler also when a banner on screen
// fails.
void AdNetworkHandler::NotifyBannerAdHidden() {
    if (adsRemoved) {
        return;
    }
    Log("Banner Ad hidden");
    OnBannerAdHidden.Emit();
}

void AdNetworkHandler::NotifyInterstitialAdLoading() {
    if (adsRemoved) {
        return;
    }
    Log("Interstitial Ad loading");
    // Set before the event, so a listener that asks for another load is refused.
    SetInterstitialAdState(AdState::Loading);
    OnInterstitialAdLoading.Emit();
}

void AdNetworkHandler::NotifyInterstitialAdLoaded() {
    if (adsRemoved) {
        return;
    }
    Log("Interstitial Ad loaded");
    // Set before the event, so a listener may call ShowInterstitialAd from it.
    SetInterstitialAdState(AdState::Loaded);
    OnInterstitialAdLoaded.Emit();
}

void AdNetworkHandler::NotifyInterstitialAdFailedToLoad(std::string_view error) {
    if (adsRemoved) {
        return;
    }
    LogFailure("Interstitial Ad failed to load", error);
    // Back to None, so a later request can load again; no retry is started here.
    SetInterstitialAdState(AdState::None);
    OnInterstitialAdFailedToLoad.Emit(std::string(error));
}

void AdNetworkHandler::NotifyInterstitialAdShowing() {
    if (adsRemoved) {
        return;
    }
    Log("Interstitial Ad showing");
    // Starts the show timeout from 0, as Update counts only while the state is Showing.
    SetInterstitialAdState(AdState::Showing);
    OnInterstitialAdShowing.Emit();
}

void AdNetworkHandler::NotifyInterstitialAdShown() {
    if (adsRemoved) {
        return;
    }
    Log("Interstitial Ad shown");
    // Leaving Showing ends the timeout; the player may then watch for as long as the ad runs.
    SetInterstitialAdState(AdState::Shown);
    OnInterstitialAdShown.Emit();
}

// Acts even after ads are removed, so whoever waits for the ad to end still hears of it.
void AdNetworkHandler::NotifyInterstitialAdClosed() {
    Log("Interstitial Ad closed");
    SetInterstitialAdState(AdState::None);
    OnInterstitialAdClosed.Emit();
}

void AdNetworkHandler::NotifyRewardAdLoading() {
    if (adsRemoved) {
        return;
    }
    Log("Reward Ad loading");
    // Loading makes LoadRewardAd refuse until the answer arrives.
    SetRewardAdState(AdState::Loading);
    OnRewardAdLoading.Emit();
}

void AdNetworkHandler::NotifyRewardAdLoaded() {
    if (adsRemoved) {
        return;
    }
    Log("Reward Ad loaded");
    // From here ShowFullScreen hands the ad to the subclass.
    SetRewardAdState(AdState::Loaded);
    OnRewardAdLoaded.Emit();
}

void AdNetworkHandler::NotifyRewardAdFailedToLoad(std::string_view error) {
    if (adsRemoved) {
        return;
    }
    LogFailure("Reward Ad failed to load", error);
    // Allows a new load, as for the interstitial.
    SetRewardAdState(AdState::None);
    OnRewardAdFailedToLoad.Emit(std::string(error));
}

void AdNetworkHandler::NotifyRewardAdShowing() {
    if (adsRemoved) {
        return;
    }
    Log("Reward Ad showing");
    // Also blocks an interstitial from now on, through OnScreen.
    SetRewardAdState(AdState::Showing);
    OnRewardAdShowing.Emit();
}

void AdNetworkHandler::NotifyRewardAdShown() {
    if (adsRemoved) {
        return;
    }
    Log("Reward Ad shown");
    // Stops the count in Update; the interstitial stays blocked until the close.
    SetRewardAdState(AdState::Shown);
    OnRewardAdShown.Emit();
}

void AdNetworkHandler::NotifyRewardAdClosed() {
    Log("Reward Ad closed");
    // Only a kind on screen goes back to None. A close arriving in Loading raises the event but
    // leaves the state, so the load under way is not forgotten and started twice.
    if (OnScreen(rewardAdState)) {
        SetRewardAdState(AdState::None);
    }
    OnRewardAdClosed.Emit();
}

// Changes no state and is not held back by removed ads, so a reward earned in an ad already on
// screen still reaches its listeners. The close is reported separately.
void AdNetworkHandler::NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount) {
    Log(fmt::format("Reward Ad reward granted, rewardId: {}, rewardAmount: {}", rewardId, rewardAmount));
    OnRewardAdGranted.Emit(rewardId, rewardAmount);
}

} // namespace Tovan::Fieldkit
