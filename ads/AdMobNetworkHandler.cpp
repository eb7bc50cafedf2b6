// AdMobNetworkHandler: requests, the banner's states, the full-screen loads, shows and closes,
// and the hand-over of every SDK answer to the main thread.
#include "ads/AdMobNetworkHandler.h"

#include "create/InvokeOnMainThread.h"

#include <fmt/format.h>

namespace Tovan::Fieldkit {

namespace {

// Builds one text of several lines. Each line after "Code:" opens with the comma, so for code 3
// and message "x" the text after firstLine reads "Code: 3", then ", Message: x".
std::string LoadFailureText(std::string_view firstLine, const LocalAdError& error) {
    return fmt::format("{}\nCode: {}\n, Message: {}\n, Cause: {}\n, Domain: {}", firstLine, error.code,
                       error.message, error.cause, error.domain);
}

} // namespace

// DoInitialize reads the three pre-load flags, so changing them between construction and
// Initialize decides what is loaded first. The close paths read them again later.
AdMobNetworkHandler::AdMobNetworkHandler(LocalAdNetwork& network, AdMobPlatformConfig config)
    : network(network), config(std::move(config)) {
    preLoadBannerAds = true;
    preLoadInterstitialAds = true;
    preLoadRewardAds = true;
}

AdMobNetworkHandler::~AdMobNetworkHandler() {
    // Dropped first, so the weak copies expire: a step queued earlier, or a callback set off by
    // the Destroy calls below, finds no handler and does not run.
    self.reset();
    if (bannerView != nullptr) {
        bannerView->Destroy();
    }
    if (interstitialAd != nullptr) {
        interstitialAd->Destroy();
    }
    if (rewardedAd != nullptr) {
        rewardedAd->Destroy();
    }
}

// Static and free of members, so a network thread can call it with nothing but its weak copy of
// self.
void AdMobNetworkHandler::OnMainThread(const Alive& weak, std::function<void()> action) {
    InvokeOnMainThread::ActionWhileAlive(weak, std::move(action));
}

BannerPosition AdMobNetworkHandler::GetAdMobBannerPosition() const {
    const int value = static_cast<int>(config.bannerPosition);
    // A number in the settings outside 0 to 5 falls back to Bottom: 5 is kept, while 6 and -1 both
    // become Bottom.
    return value >= 0 && value <= 5 ? config.bannerPosition : BannerPosition::Bottom;
}

LocalAdRequest AdMobNetworkHandler::CreateAdRequestBuilder() const {
    LocalAdRequest request;
    request.extras["collapsible"] = "top";
    // Any other consent, Unknown included, adds no "npa" entry.
    if (consentStatus == ConsentType::NonPersonalized) {
        request.extras["npa"] = "1";
    }
    return request;
}

void AdMobNetworkHandler::DoInitialize() {
    Log("Initializing AdMob");
    // Set before the loads below, since LoadBannerAd and its siblings refuse while it is false.
    isInitialized = true;
    if (!config.deviceTestIds.empty()) {
        // Has to come before the first request goes out, or that request is made without the test
        // devices.
        network.SetTestDeviceIds(config.deviceTestIds);
    }
    // Answers to the loads below come back through InvokeOnMainThread, so it is set up before any
    // of them starts.
    InvokeOnMainThread::CreateInstance();
    if (bannerAdsEnabled) {
        Log("Banner ads enabled, Unit Id: " + BannerAdUnitId());
        // BannerAdLoaded reads this to decide whether to show, so it is set before the load
        // begins.
        showBannerAd = config.showBannerOnStart;
        if (preLoadBannerAds) {
            LoadBannerAd();
        }
    }
    if (interstitialAdsEnabled) {
        Log("Interstitial ads enabled, Unit Id: " + InterstitialAdUnitId());
        if (preLoadInterstitialAds) {
            LoadInterstitialAd();
        }
    }
    if (rewardAdsEnabled) {
        Log("Reward ads enabled, Unit Id: " + RewardAdUnitId());
        if (preLoadRewardAds) {
            LoadRewardAd();
        }
    }
}

// Banner

void AdMobNetworkHandler::DoLoadBannerAd() {
    // In any other state a banner is loading or held already, and creating another would destroy
    // it.
    if (BannerAdState() == AdState::None) {
        CreateBannerAd();
    }
}

void AdMobNetworkHandler::CreateBannerAd() {
    // The banner notifications do not touch the state, so it is set here, ahead of the event, and
    // listeners already see Loading.
    SetBannerAdState(AdState::Loading);
    NotifyBannerAdLoading();
    if (bannerView != nullptr) {
        bannerView->Destroy();
    }
    bannerView = std::make_unique<LocalBannerView>(network, BannerAdUnitId(), GetBannerAdSize(),
                                                   GetAdMobBannerPosition());
    // Answers name the banner they are for by its number, so one for a banner since replaced
    // never passes for the current one's.
    const int view = ++bannerNumber;
    // Copied into both callbacks, so they need not read self from the network's thread.
    Alive weak = self;
    bannerView->onAdLoaded = [this, weak, view] {
        OnMainThread(weak, [this, view] { BannerAdLoaded(view); });
    };
    bannerView->onAdFailedToLoad = [this, weak, view](const LocalAdError& error) {
        // The error is captured by value, because the step runs after the callback that lent the
        // reference may have returned.
        OnMainThread(weak, [this, view, error] { BannerAdFailedToLoad(view, error); });
    };
    // Called only once both callbacks are in place, so a quick answer is not lost.
    bannerView->LoadAd(CreateAdRequestBuilder());
    // Never on screen before it is asked for.
    bannerView->Hide();
}

void AdMobNetworkHandler::BannerAdLoaded(int view) {
    if (view != bannerNumber || bannerView == nullptr) {
        return;
    }
    // Must come before ShowBannerAd: DoShowBannerAd puts the view on screen only from Loaded, and
    // from Loading it would merely log.
    SetBannerAdState(AdState::Loaded);
    NotifyBannerAdLoaded();
    // A show asked for while the state was Loading left only showBannerAd behind; this is where it
    // takes effect. A hide in the meantime cleared the flag, and the banner stays loaded but
    // hidden.
    if (showBannerAd && preLoadBannerAds) {
        ShowBannerAd();
    }
}

void AdMobNetworkHandler::BannerAdFailedToLoad(int view, const LocalAdError& error) {
    if (view != bannerNumber || bannerView == nullptr) {
        return;
    }
    const std::string text = LoadFailureText("Failed to load banner ad", error);
    bannerView->Destroy();
    bannerView.reset();
    // A failure can also reach a banner that is on screen. Its view has just gone, so listeners
    // hear that it is hidden before they hear of the failure.
    if (BannerAdState() == AdState::Shown) {
        NotifyBannerAdHidden();
    }
    // Back to None before the failure event, so a listener may ask for a new load straight away.
    SetBannerAdState(AdState::None);
    NotifyBannerAdFailedToLoad(text);
}

void AdMobNetworkHandler::DoShowBannerAd() {
    // Recorded whatever the state, so that BannerAdLoaded can honour a request made during
    // Loading.
    showBannerAd = true;
    if (BannerAdState() == AdState::Loaded) {
        bannerView->Show();
        SetBannerAdState(AdState::Shown);
        NotifyBannerAdShown();
    } else if (BannerAdState() == AdState::None) {
        CreateBannerAd();
    } else {
        Log(fmt::format("DoShowBannerAd: Nothing will happen because BannerAdState is: {}",
                        AdStateName(BannerAdState())));
    }
}

void AdMobNetworkHandler::DoHideBannerAd() {
    // Cleared whatever the state, which cancels a show still waiting for its load.
    showBannerAd = false;
    if (BannerAdState() == AdState::Shown) {
        bannerView->Hide();
        // The view is kept, so the next show goes from Loaded straight to Shown without a new
        // request.
        SetBannerAdState(AdState::Loaded);
        NotifyBannerAdHidden();
    } else {
        Log(fmt::format("DoHideBannerAd: Nothing will happen because BannerAdState is: {}",
                        AdStateName(BannerAdState())));
    }
}

float AdMobNetworkHandler::DoGetBannerHeightInPixels() {
    // 0 stands for "not measured yet". A measured height is kept for the handler's life; a
    // measurement of 0 is taken again on the next call.
    if (bannerHeight != 0) {
        return bannerHeight;
    }
    if (bannerView != nullptr) {
        bannerHeight = bannerView->GetHeightInPixels();
    } else {
        // With no banner held, a temporary view gives the height. It is not loaded and leaves
        // bannerView, bannerNumber and the state alone.
        LocalBannerView measure(network, BannerAdUnitId(), GetBannerAdSize(), BannerPosition::Bottom);
        bannerHeight = measure.GetHeightInPixels();
        measure.Destroy();
    }
    return bannerHeight;
}

// The two full-screen kinds differ only in these texts and members.
struct AdMobNetworkHandler::FullScreenKind {
    const char* failureLine;
    const char* nullAdText;
    // Pointers to members, applied as this->*kind.ad, so HandOverLoad can serve both kinds with
    // one body.
    std::shared_ptr<LocalFullScreenAd> AdMobNetworkHandler::*ad;
    AdState (AdMobNetworkHandler::*state)() const;
    void (AdMobNetworkHandler::*notifyFailed)(std::string_view);
    void (AdMobNetworkHandler::*notifyLoaded)();
    void (AdMobNetworkHandler::*notifyShown)();
    void (AdMobNetworkHandler::*closed)(const LocalFullScreenAd*);
};

const AdMobNetworkHandler::FullScreenKind& AdMobNetworkHandler::InterstitialKind() {
    // Static, so the reference to it that the SDK callbacks and queued steps capture stays valid
    // however late they run.
    static const FullScreenKind kind{"Failed to load interstital ad",
                                     "Failed to laod interstitial, ad was null",
                                     &AdMobNetworkHandler::interstitialAd,
                                     &AdMobNetworkHandler::InterstitialAdState,
                                     &AdMobNetworkHandler::NotifyInterstitialAdFailedToLoad,
                                     &AdMobNetworkHandler::NotifyInterstitialAdLoaded,
                                     &AdMobNetworkHandler::NotifyInterstitialAdShown,
                                     &AdMobNetworkHandler::InterstitialAdClosed};
    return kind;
}

const AdMobNetworkHandler::FullScreenKind& AdMobNetworkHandler::RewardKind() {
    // Static for the same reason as the interstitial's; each entry has to name the reward member,
    // or one kind's answers would move the other's state.
    static const FullScreenKind kind{"Failed to load reward ad",
                                     "Failed to laod rewarded, ad was null",
                                     &AdMobNetworkHandler::rewardedAd,
                                     &AdMobNetworkHandler::RewardAdState,
                                     &AdMobNetworkHandler::NotifyRewardAdFailedToLoad,
                                     &AdMobNetworkHandler::NotifyRewardAdLoaded,
                                     &AdMobNetworkHandler::NotifyRewardAdShown,
                                     &AdMobNetworkHandler::RewardAdClosed};
    return kind;
}

// Network's thread: `this` is touched only by the steps handed to the main thread, which run only
// while the handler exists; the ad is kept by the main-thread step.
void AdMobNetworkHandler::HandOverLoad(const FullScreenKind& kind, const Alive& weak,
                                       const std::shared_ptr<LocalFullScreenAd>& ad,
                                       const LocalAdError* error) {
    if (error != nullptr || ad == nullptr) {
        // Made into a string of its own here, since the queued step must not rely on the error
        // pointer after this call.
        std::string text = error != nullptr ? LoadFailureText(kind.failureLine, *error) : kind.nullAdText;
        OnMainThread(weak, [this, &kind, text] { (this->*kind.notifyFailed)(text); });
        return;
    }
    // Held weakly, so a report for an ad that has been let go of (its memory perhaps reused by the
    // next ad) never passes for the current ad's.
    std::weak_ptr<LocalFullScreenAd> key = ad;
    auto isCurrent = [this, &kind](const std::weak_ptr<LocalFullScreenAd>& candidate) {
        // The null test matters: an expired key locks to null, and with no ad held the two nulls
        // would otherwise compare equal. The key is weak also because these callbacks are stored
        // in the ad, and a shared pointer there would keep the ad alive through itself.
        std::shared_ptr<LocalFullScreenAd> held = candidate.lock();
        return held != nullptr && held == this->*kind.ad;
    };
    // The network's "on screen" report is what tells a show that worked from one that failed, so
    // it stops the show timeout.
    ad->onAdShown = [this, weak, &kind, key, isCurrent] {
        OnMainThread(weak, [this, &kind, key, isCurrent] {
            // Only Showing may become Shown, so a repeated report raises no second event.
            if (isCurrent(key) && (this->*kind.state)() == AdState::Showing) {
                (this->*kind.notifyShown)();
            }
        });
    };
    ad->onAdClosed = [this, weak, &kind, key, isCurrent] {
        OnMainThread(weak, [this, &kind, key, isCurrent] {
            if (isCurrent(key)) {
                (this->*kind.closed)((this->*kind.ad).get());
            }
        });
    };
    OnMainThread(weak, [this, &kind, ad] {
        // Stored before the notification, because a listener may show the ad as soon as the state
        // is Loaded. The step owns the ad until then.
        this->*kind.ad = ad;
        (this->*kind.notifyLoaded)();
    });
}

// Interstitial

void AdMobNetworkHandler::DoLoadInterstitialAd() {
    if (interstitialAd != nullptr) {
        // Letting go of the old ad also makes its remaining reports fail isCurrent.
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    // Sets Loading before the request, so the Loaded or None brought by the answer is not
    // overwritten.
    NotifyInterstitialAdLoading();
    network.LoadInterstitialAd(
        InterstitialAdUnitId(), CreateAdRequestBuilder(),
        [this, weak = Alive(self)](const std::shared_ptr<LocalFullScreenAd>& ad, const LocalAdError* error) {
            HandOverLoad(InterstitialKind(), weak, ad, error);
        });
}

void AdMobNetworkHandler::DoShowInterstitialAd() {
    // The state must be Showing before Show, as HandOverLoad accepts the "on screen" report in
    // that state alone.
    NotifyInterstitialAdShowing();
    interstitialAd->Show();
}

void AdMobNetworkHandler::InterstitialAdClosed(const LocalFullScreenAd* ad) {
    if (ad != interstitialAd.get()) {
        return;
    }
    // Brings the state to None, without which the LoadInterstitialAd below would be refused.
    NotifyInterstitialAdClosed();
    if (preLoadInterstitialAds) {
        LoadInterstitialAd();
    }
}

void AdMobNetworkHandler::DoInterstitialAdShowTimedOut() {
    // The ad is let go of, so a report that comes after all is not heard; the kind then closes
    // as a watched ad does.
    if (interstitialAd != nullptr) {
        interstitialAd->Destroy();
    }
    // Passing the held pointer lets the check in InterstitialAdClosed succeed, even when it is
    // null.
    InterstitialAdClosed(interstitialAd.get());
}

// Reward

void AdMobNetworkHandler::DoLoadRewardAd() {
    if (rewardedAd != nullptr) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    // As for the interstitial, Loading is set before the request goes out.
    NotifyRewardAdLoading();
    network.LoadRewardedAd(
        RewardAdUnitId(), CreateAdRequestBuilder(),
        [this, weak = Alive(self)](const std::shared_ptr<LocalFullScreenAd>& ad, const LocalAdError* error) {
            HandOverLoad(RewardKind(), weak, ad, error);
        });
}

void AdMobNetworkHandler::DoShowRewardAd() {
    // Showing is entered only after CanShowAd agrees, so a refusing ad does not start the show
    // timeout.
    if (rewardedAd != nullptr && rewardedAd->CanShowAd()) {
        NotifyRewardAdShowing();
        rewardedAd->Show([this, weak = Alive(self)](const std::string& type, double amount) {
            // Not tied to the held ad, so a grant arriving after the close, when the next load has
            // begun, still counts.
            OnMainThread(weak, [this, type, amount] { NotifyRewardAdGranted(type, amount); });
        });
    } else if (preLoadRewardAds) {
        LoadRewardAd();
    }
}

void AdMobNetworkHandler::RewardAdClosed(const LocalFullScreenAd* ad) {
    if (ad != rewardedAd.get()) {
        return;
    }
    // Takes Showing or Shown back to None, which LoadRewardAd requires.
    NotifyRewardAdClosed();
    if (preLoadRewardAds) {
        LoadRewardAd();
    }
}

void AdMobNetworkHandler::DoRewardAdShowTimedOut() {
    // The ad is let go of, so a report that comes after all is not heard; the kind then closes
    // as a watched ad does.
    if (rewardedAd != nullptr) {
        rewardedAd->Destroy();
    }
    // The held pointer matches itself, so the close and the next pre-load follow as after a normal
    // close.
    RewardAdClosed(rewardedAd.get());
}

void AdMobNetworkHandler::DoAdsRemoved(bool dontRemoveRewardAds) {
    if (bannerView != nullptr) {
        bannerView->Destroy();
        bannerView.reset();
    }
    if (interstitialAd != nullptr) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    // When reward ads are to stay, the ad remains held, so one on screen can still report its
    // close.
    if (rewardAdsEnabled && !dontRemoveRewardAds && rewardedAd != nullptr) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
}

} // namespace Tovan::Fieldkit
