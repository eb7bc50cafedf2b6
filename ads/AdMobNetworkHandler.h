// The handler of the "AdMob" network: the base class's operations as calls to the ad network's
// SDK, every request built with the player's consent, the banner's own state machine, and every
// answer of the SDK (which may come from any thread) handed to the main thread before it touches
// a state or a notification.
#pragma once

#include "ads/AdMobConfig.h"
#include "ads/AdNetworkHandler.h"
#include "ads/sdk/LocalAdNetwork.h"

#include <memory>
#include <string>

namespace Tovan::Fieldkit {

class AdMobNetworkHandler : public AdNetworkHandler {
public:
    // The network must outlive the handler.
    AdMobNetworkHandler(LocalAdNetwork& network, AdMobPlatformConfig config);
    ~AdMobNetworkHandler() override;

    std::string LogTag() const override { return "AdMob"; }

    const std::string& BannerAdUnitId() const { return config.bannerUnitId; }
    const std::string& InterstitialAdUnitId() const { return config.interstitialUnitId; }
    const std::string& RewardAdUnitId() const { return config.rewardUnitId; }

    // Every request carries "collapsible" = "top"; non-personalised consent adds "npa" = "1".
    LocalAdRequest CreateAdRequestBuilder() const;
    BannerSize GetBannerAdSize() const { return config.bannerSize; }
    BannerPosition GetAdMobBannerPosition() const;

    // What the SDK holds now, for the screens that draw it and for checks.
    LocalBannerView* BannerView() const { return bannerView.get(); }
    LocalFullScreenAd* InterstitialAd() const { return interstitialAd.get(); }
    LocalFullScreenAd* RewardedAd() const { return rewardedAd.get(); }
    bool ShowBannerWanted() const { return showBannerAd; }

protected:
    void DoInitialize() override;
    void DoLoadBannerAd() override;
    void DoShowBannerAd() override;
    void DoHideBannerAd() override;
    void DoLoadInterstitialAd() override;
    void DoShowInterstitialAd() override;
    void DoLoadRewardAd() override;
    void DoShowRewardAd() override;
    void DoAdsRemoved(bool dontRemoveRewardAds) override;
    // Nothing: the consent is read again for every new request.
    void ConsentStatusUpdated() override {}
    float DoGetBannerHeightInPixels() override;
    BannerPosition DoGetBannerPosition() override { return config.bannerPosition; }
    void DoInterstitialAdShowTimedOut() override;
    void DoRewardAdShowTimedOut() override;

private:
    void CreateBannerAd();
    // The SDK's answers, on the main thread. Each first checks that the ad it answers for is still
    // the one held, so a late answer for a destroyed ad changes nothing.
    void BannerAdLoaded(int view);
    void BannerAdFailedToLoad(int view, const LocalAdError& error);
    using Alive = std::weak_ptr<AdMobNetworkHandler*>;
    struct FullScreenKind;
    static const FullScreenKind& InterstitialKind();
    static const FullScreenKind& RewardKind();
    // Network's thread: the answer to a full-screen load, handed to the main thread.
    void HandOverLoad(const FullScreenKind& kind, const Alive& weak,
                      const std::shared_ptr<LocalFullScreenAd>& ad, const LocalAdError* error);
    void InterstitialAdClosed(const LocalFullScreenAd* ad);
    void RewardAdClosed(const LocalFullScreenAd* ad);
    // Any thread: runs `action` on the main thread if the handler `weak` names still exists then.
    static void OnMainThread(const Alive& weak, std::function<void()> action);

    LocalAdNetwork& network;
    AdMobPlatformConfig config;
    std::unique_ptr<LocalBannerView> bannerView;
    std::shared_ptr<LocalFullScreenAd> interstitialAd;
    std::shared_ptr<LocalFullScreenAd> rewardedAd;
    bool showBannerAd = false;
    float bannerHeight = 0;
    // Counts the banner views made, naming the current one.
    int bannerNumber = 0;
    // Expires with the handler, so answers queued for the main thread drop out after it.
    std::shared_ptr<AdMobNetworkHandler*> self = std::make_shared<AdMobNetworkHandler*>(this);
};

} // namespace Tovan::Fieldkit
