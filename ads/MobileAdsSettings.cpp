// The ads settings: reading the settings file over the defaults, the per-kind tests and the web
// addresses of the start-up checks.
#include "ads/MobileAdsSettings.h"

#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "ui/SingletonAsset.h"

#include <cmath>

namespace Tovan::Fieldkit {

namespace {

// ReadEnum casts an index in these tables straight to the enumeration, so the order of the names
// must match the order of the enumerators. "RequireOnlyInEEA", for instance, is read as value 1.
constexpr std::array<std::string_view, 3> kConsentSettingNames{"NotRequired", "RequireOnlyInEEA",
                                                               "RequireAll"};
constexpr std::array<std::string_view, 6> kBannerPositionNames{"Top",    "TopLeft",    "TopRight",
                                                               "Bottom", "BottomLeft", "BottomRight"};
constexpr std::array<std::string_view, 5> kBannerSizeNames{"Banner", "MediumRectangle", "IABBanner",
                                                           "Leaderboard", "Adaptive"};

// A missing key or a value of another type leaves `value` as it was, without a log line. This is
// how the defaults survive a partial settings file; ReadText and ReadSeconds work the same way.
void ReadBool(const JSONNode& node, bool& value) {
    if (node.IsBool()) {
        value = node.AsBool();
    }
}

void ReadText(const JSONNode& node, std::string& value) {
    if (node.IsString()) {
        value = node.AsString();
    }
}

// A finite number at or above 0.
void ReadSeconds(const JSONNode& node, float& value) {
    // Zero is accepted; a negative or non-finite number keeps the old value.
    if (node.IsNumber() && std::isfinite(node.AsDouble()) && node.AsDouble() >= 0) {
        value = static_cast<float>(node.AsDouble());
    }
}

void ReadTexts(const JSONNode& node, std::vector<std::string>& values) {
    if (!node.IsArray()) {
        return;
    }
    // An array replaces the old list instead of adding to it, so an empty array clears it. Items
    // that are not text are skipped.
    values.clear();
    for (const JSONNode& item : node.AsArray()) {
        if (item.IsString()) {
            values.push_back(item.AsString());
        }
    }
}

// An enumeration by its name or its number; anything else is logged and keeps the value.
template <typename E, std::size_t N>
void ReadEnum(const JSONNode& node, const std::array<std::string_view, N>& names, std::string_view key,
              E& value) {
    // A missing key is normal and stays silent; only a value that is present but unusable reaches
    // the warning below.
    if (node.IsAbsent()) {
        return;
    }
    if (node.IsString()) {
        for (std::size_t i = 0; i < N; ++i) {
            // The match is exact, including case. A name that matches nothing leaves the loop and
            // ends at the warning.
            if (names[i] == node.AsString()) {
                value = static_cast<E>(i);
                return;
            }
        }
    } else if (node.IsNumber() && node.AsDouble() >= 0 && node.AsDouble() < static_cast<double>(N) &&
               node.AsDouble() == std::floor(node.AsDouble())) {
        // Only whole numbers from 0 to N - 1 get here, so the cast gives a listed value. With
        // three names, 2 is taken, while 3, -1 and 1.5 are refused.
        value = static_cast<E>(node.AsInt());
        return;
    }
    // Uses the current value as an index, so `value` must already hold one of the named
    // enumerators.
    Log::Warning("[MobileAdsSettings] {} cannot be {}; keeping {}", key, node.AsString(),
                 names[static_cast<std::size_t>(value)]);
}

// The ids are not checked here. One that names no network is reported later, when the manager
// tries to make its handler.
void ReadPlatform(const JSONNode& node, PlatformSettings& settings) {
    ReadText(node["bannerNetworkId"], settings.bannerNetworkId);
    ReadText(node["interstitialNetworkId"], settings.interstitialNetworkId);
    ReadText(node["rewardNetworkId"], settings.rewardNetworkId);
}

void ReadAdMob(const JSONNode& node, AdMobPlatformConfig& config) {
    ReadText(node["bannerUnitId"], config.bannerUnitId);
    ReadText(node["interstitialUnitId"], config.interstitialUnitId);
    ReadText(node["rewardUnitId"], config.rewardUnitId);
    ReadBool(node["showBannerOnStart"], config.showBannerOnStart);
    ReadTexts(node["deviceTestIds"], config.deviceTestIds);
    ReadEnum(node["bannerSize"], kBannerSizeNames, "bannerSize", config.bannerSize);
    ReadEnum(node["bannerPosition"], kBannerPositionNames, "bannerPosition", config.bannerPosition);
}

void ReadVessaAds(const JSONNode& node, VessaAdsPlatformConfig& config) {
    ReadText(node["gameId"], config.gameId);
    ReadText(node["bannerPlacement"], config.bannerPlacement);
    ReadText(node["interstitialPlacement"], config.interstitialPlacement);
    ReadText(node["rewardPlacement"], config.rewardPlacement);
    ReadBool(node["showBannerOnAppStart"], config.showBannerOnAppStart);
    ReadEnum(node["bannerPosition"], kBannerPositionNames, "bannerPosition", config.bannerPosition);
}

// Looks at the start of the text only, and in lower case; the rest of the address is not examined.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// Any id but the disabled one counts as a choice, even one that no handler exists for.
bool IsChosen(const std::string& networkId) {
    return networkId != MobileAdsSettings::DisabledNetworkId;
}

} // namespace

std::string_view ConsentSettingName(ConsentSetting setting) {
    // A negative value turns into a very large index in the unsigned cast, so the single upper
    // bound test covers both ends.
    auto index = static_cast<std::size_t>(setting);
    return index < kConsentSettingNames.size() ? kConsentSettingNames[index] : "Unknown value";
}

MobileAdsSettings& MobileAdsSettings::Instance() {
    return SingletonAsset<MobileAdsSettings>::Instance();
}

// Tells only whether a network is chosen for the kind. The general switch `adsEnabled` and the
// removal of ads are not considered here or in the two tests below; the manager's own tests take
// them into account.
bool MobileAdsSettings::AreBannerAdsEnabled() const {
    return IsChosen(SelectedBannerAdNetworkId());
}

bool MobileAdsSettings::AreInterstitialAdsEnabled() const {
    return IsChosen(SelectedInterstitialAdNetworkId());
}

bool MobileAdsSettings::AreRewardAdsEnabled() const {
    return IsChosen(SelectedRewardAdNetworkId());
}

void MobileAdsSettings::SetServerOverride(const std::string& baseUrl) {
    // An empty text passes and removes the override. A refused address leaves an earlier override
    // in force.
    if (!baseUrl.empty() && !IsWebAddress(baseUrl)) {
        Log::Error("[MobileAdsSettings] The ads server \"{}\" is not an http:// or https:// address; "
                   "keeping the configured addresses",
                   baseUrl);
        return;
    }
    serverOverride = baseUrl;
    // The region path is appended to it, so a trailing slash would double up.
    while (serverOverride.ends_with('/') && !serverOverride.ends_with("://")) {
        serverOverride.pop_back();
    }
}

std::string MobileAdsSettings::ConnectivityProbeUrl() const {
    // With an override in place the probe asks for the server's base address itself, with no path
    // added.
    return serverOverride.empty() ? connectivityProbeUrl : serverOverride;
}

std::string MobileAdsSettings::RegionCheckUrl() const {
    const std::string& base = serverOverride.empty() ? regionCheckBaseUrl : serverOverride;
    // An empty base stays empty instead of becoming a lone path, so the sender can recognise that
    // no address is configured.
    return base.empty() ? std::string() : base + RegionCheckPath;
}

// Lays the file over the present values and resets nothing first: a key that is absent keeps what
// the object already holds, including values from an earlier load.
void MobileAdsSettings::Load(const JSONNode& settings) {
    ReadBool(settings["adsEnabled"], adsEnabled);
    ReadEnum(settings["consentSetting"], kConsentSettingNames, "consentSetting", consentSetting);
    ReadBool(settings["dontRemoveRewardAds"], dontRemoveRewardAds);
    ReadBool(settings["retryLoadIfFailed"], retryLoadIfFailed);
    ReadSeconds(settings["retryWaitTime"], retryWaitTime);
    ReadPlatform(settings["androidSettings"], androidSettings);
    ReadPlatform(settings["iosSettings"], iosSettings);
    // The chained lookups count on a missing section yielding an absent node, which the readers
    // then ignore.
    ReadAdMob(settings["adMobConfig"]["androidConfig"], adMobConfig.androidConfig);
    ReadAdMob(settings["adMobConfig"]["iosConfig"], adMobConfig.iosConfig);
    ReadVessaAds(settings["vessaAdsConfig"]["androidConfig"], vessaAdsConfig.androidConfig);
    ReadVessaAds(settings["vessaAdsConfig"]["iosConfig"], vessaAdsConfig.iosConfig);
    // Not a time, but the same rule suits it: a finite number at or above 0. It sits beside the
    // platform sections because both platforms share it.
    ReadSeconds(settings["vessaAdsConfig"]["bannerHeight"], vessaAdsConfig.bannerHeight);
    ReadText(settings["connectivityProbeUrl"], connectivityProbeUrl);
    ReadText(settings["regionCheckBaseUrl"], regionCheckBaseUrl);
    ReadText(settings["privacyPolicyUrl"], privacyPolicyUrl);
    ReadSeconds(settings["connectivityProbeTimeoutSeconds"], connectivityProbeTimeoutSeconds);
    ReadSeconds(settings["regionCheckTimeoutSeconds"], regionCheckTimeoutSeconds);
}

} // namespace Tovan::Fieldkit
