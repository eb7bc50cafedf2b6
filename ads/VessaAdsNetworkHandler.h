// The handler of the "VessaAds" network, which has no integration: it never becomes initialised,
// so the base class refuses every request made to it.
#pragma once

#include "ads/AdNetworkHandler.h"

namespace Tovan::Fieldkit {

struct VessaAdsPlatformConfig {
    std::string gameId;
    std::string bannerPlacement;
    std::string interstitialPlacement;
    std::string rewardPlacement;
    bool showBannerOnAppStart = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
};

class VessaAdsNetworkHandler : public AdNetworkHandler {
public:
    // `bannerHeight` in density-independent units; `dotsPerInch` of the screen.
    VessaAdsNetworkHandler(VessaAdsPlatformConfig config, float bannerHeight, float dotsPerInch);

    std::string LogTag() const override { return "VessaAds"; }

protected:
    void DoInitialize() override;
    void DoLoadBannerAd() override {}
    void DoShowBannerAd() override {}
    void DoHideBannerAd() override {}
    void DoLoadInterstitialAd() override {}
    void DoShowInterstitialAd() override {}
    void DoLoadRewardAd() override {}
    void DoShowRewardAd() override {}
    void DoAdsRemoved(bool) override {}
    void ConsentStatusUpdated() override {}
    float DoGetBannerHeightInPixels() override;
    BannerPosition DoGetBannerPosition() override { return config.bannerPosition; }

private:
    VessaAdsPlatformConfig config;
    float bannerHeight;
    float dotsPerInch;
};

} // namespace Tovan::Fieldkit
