// What the ads layer is configured with: whether ads run at all, when the player's consent is
// needed, which network serves each kind of ad, each network's unit ids and banner options, the
// retry of failed loads, and the two web addresses the start-up checks ask. Loaded once from the
// settings file assets/settings/MobileAdsSettings.json; absent keys keep the defaults below.
//
// Contents: enumerations and records; the fields; the per-kind tests; the web addresses.
#pragma once

#include "ads/AdMobConfig.h"
#include "ads/AdTypes.h"
#include "ads/VessaAdsNetworkHandler.h"

#include <array>
#include <string>
#include <string_view>

namespace Tovan {
class JSONNode;
}

namespace Tovan::Fieldkit {

enum class ConsentSetting { NotRequired = 0, RequireOnlyInEEA = 1, RequireAll = 2 };
// The value's own name; a value outside the enumeration gives "Unknown value".
std::string_view ConsentSettingName(ConsentSetting setting);

// Which network serves each kind of ad on one platform. "None" switches the kind off; an empty id
// counts as chosen (and then fails when the handlers are made).
struct PlatformSettings {
    std::string bannerNetworkId;
    std::string interstitialNetworkId;
    std::string rewardNetworkId;
};

// The AdMob network's options for each platform; the Android values are the ones in force.
struct AdMobConfig {
    AdMobPlatformConfig androidConfig;
    AdMobPlatformConfig iosConfig;

    const std::string& BannerPlacementId() const { return androidConfig.bannerUnitId; }
    const std::string& InterstitialPlacementId() const { return androidConfig.interstitialUnitId; }
    const std::string& RewardPlacementId() const { return androidConfig.rewardUnitId; }
    bool ShowBannerOnStart() const { return androidConfig.showBannerOnStart; }
    BannerSize GetBannerSize() const { return androidConfig.bannerSize; }
    BannerPosition GetBannerPosition() const { return androidConfig.bannerPosition; }
    const std::vector<std::string>& DeviceTestIds() const { return androidConfig.deviceTestIds; }
};

// The second network's options; it has no integration, so only its banner position is ever read.
struct VessaAdsConfig {
    VessaAdsPlatformConfig androidConfig;
    VessaAdsPlatformConfig iosConfig;
    // Density-independent units.
    float bannerHeight = 50;

    const std::string& GameId() const { return androidConfig.gameId; }
    const std::string& BannerPlacement() const { return androidConfig.bannerPlacement; }
    const std::string& InterstitialPlacement() const { return androidConfig.interstitialPlacement; }
    const std::string& RewardPlacement() const { return androidConfig.rewardPlacement; }
    bool ShowBannerOnAppStart() const { return androidConfig.showBannerOnAppStart; }
    BannerPosition GetBannerPosition() const { return androidConfig.bannerPosition; }
};

class MobileAdsSettings {
public:
    static constexpr const char* DisabledNetworkId = "None";
    static constexpr const char* AdMobNetworkId = "AdMob";
    static constexpr const char* VessaAdsNetworkId = "VessaAds";
    // The choices offered for a kind's network, in this order.
    static constexpr std::array<const char*, 3> NetworkIds{DisabledNetworkId, AdMobNetworkId,
                                                           VessaAdsNetworkId};
    // The path the region check asks below its base address.
    static constexpr const char* RegionCheckPath = "/getconfig/pubvendors";

    // The settings in force: the shipped file, read on first use (SingletonAsset).
    static MobileAdsSettings& Instance();

    // Master switch: when false no ads are initialised or requested.
    bool adsEnabled = false;
    ConsentSetting consentSetting = ConsentSetting::NotRequired;
    // Reward ads stay available after ads have been removed.
    bool dontRemoveRewardAds = false;
    bool retryLoadIfFailed = true;
    // Seconds before a failed load is tried again.
    float retryWaitTime = 3.0f;
    PlatformSettings androidSettings;
    PlatformSettings iosSettings;
    AdMobConfig adMobConfig;
    VessaAdsConfig vessaAdsConfig;

    // A page that answers whenever the device is online; the start-up waits until it does.
    std::string connectivityProbeUrl = "https://www.example.com/";
    // The ad vendor's configuration service; the region check asks base + RegionCheckPath. Empty
    // makes every region check fail, so the location stays unknown and consent is asked for.
    std::string regionCheckBaseUrl;
    // The privacy policy the consent popup offers; FieldkitManager opens it unless the scene
    // gives it another.
    std::string privacyPolicyUrl;
    // How long each of the two requests may take before it counts as failed.
    float connectivityProbeTimeoutSeconds = 10.0f;
    float regionCheckTimeoutSeconds = 10.0f;

    // The Android values are the ones in force.
    const PlatformSettings& CurrentPlatformSettings() const { return androidSettings; }
    // True when the current platform's id for the kind is not "None".
    bool AreBannerAdsEnabled() const;
    bool AreInterstitialAdsEnabled() const;
    bool AreRewardAdsEnabled() const;
    const std::string& SelectedBannerAdNetworkId() const { return CurrentPlatformSettings().bannerNetworkId; }
    const std::string& SelectedInterstitialAdNetworkId() const {
        return CurrentPlatformSettings().interstitialNetworkId;
    }
    const std::string& SelectedRewardAdNetworkId() const { return CurrentPlatformSettings().rewardNetworkId; }

    // One server that answers both start-up checks in place of the configured addresses (a test
    // server, given on the command line): the probe asks the address itself, the region check the
    // address + RegionCheckPath. An address that is not http:// or https:// is refused (logged)
    // and changes nothing; an empty one goes back to the configured addresses.
    void SetServerOverride(const std::string& baseUrl);
    const std::string& ServerOverride() const { return serverOverride; }
    // The addresses the start-up checks use, the override applied.
    std::string ConnectivityProbeUrl() const;
    std::string RegionCheckUrl() const;

    // Takes every value the settings file holds; absent keys and values of the wrong type keep
    // their defaults. Enumerations are read by name ("RequireOnlyInEEA") or by number.
    void Load(const JSONNode& settings);

private:
    std::string serverOverride;
};

} // namespace Tovan::Fieldkit
