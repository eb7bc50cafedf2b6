// VessaAdsNetworkHandler: says it has not been set up and stays uninitialised.
#include "ads/VessaAdsNetworkHandler.h"

#include <cmath>

namespace Tovan::Fieldkit {

VessaAdsNetworkHandler::VessaAdsNetworkHandler(VessaAdsPlatformConfig config, float bannerHeight,
                                               float dotsPerInch)
    : config(std::move(config)), bannerHeight(bannerHeight), dotsPerInch(dotsPerInch) {}

void VessaAdsNetworkHandler::DoInitialize() {
    Log("Initializing Vessa Ads");
    LogError("Vessa Ads has not been setup in Mobile Ads Settings");
}

float VessaAdsNetworkHandler::DoGetBannerHeightInPixels() {
    return std::round(bannerHeight * dotsPerInch / 160.0f);
}

} // namespace Tovan::Fieldkit
