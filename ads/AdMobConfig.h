// The AdMob network's settings for one platform: unit ids and the banner's options.
#pragma once

#include "ads/AdTypes.h"

#include <string>
#include <vector>

namespace Tovan::Fieldkit {

struct AdMobPlatformConfig {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardUnitId;
    bool showBannerOnStart = false;
    std::vector<std::string> deviceTestIds;
    BannerSize bannerSize = BannerSize::Banner;
    BannerPosition bannerPosition = BannerPosition::Bottom;
};

} // namespace Tovan::Fieldkit
