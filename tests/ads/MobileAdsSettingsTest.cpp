// The ads settings: the defaults of a build without a file, the shipped file, values of the wrong
// kind, the per-kind tests and the addresses of the start-up checks with and without a server.
#include "ads/MobileAdsSettings.h"

#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/scene/Scene.h"
#include "ui/SingletonAsset.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

// Exercises the ads settings in three ways: a bare object with its built-in values, the shipped
// asset reached through SingletonAsset and a scene's DataPaths, and JSON handed straight to Load.
// A parameterised suite then sets the two start-up addresses by hand and checks what a server
// override makes of them. The SingletonAsset instance is the one piece of state that outlives a
// test, so the test that uses it resets it before and after; the others work on local objects.
TEST(MobileAdsSettingsTest, ANewAssetHasTheDocumentedDefaults) {
    MobileAdsSettings settings;
    EXPECT_FALSE(settings.adsEnabled);
    EXPECT_EQ(settings.consentSetting, ConsentSetting::NotRequired);
    EXPECT_FALSE(settings.dontRemoveRewardAds);
    EXPECT_TRUE(settings.retryLoadIfFailed);
    EXPECT_EQ(settings.retryWaitTime, 3.0f);
    EXPECT_EQ(settings.vessaAdsConfig.bannerHeight, 50.0f);
    EXPECT_EQ(std::string(MobileAdsSettings::NetworkIds[0]), "None");
    EXPECT_EQ(std::string(MobileAdsSettings::NetworkIds[1]), "AdMob");
    EXPECT_EQ(std::string(MobileAdsSettings::NetworkIds[2]), "VessaAds");
    // Empty ids count as chosen.
    EXPECT_TRUE(settings.AreBannerAdsEnabled());
    // One kind is switched off per platform, a different one each time, so the two checks tell
    // which platform's ids are read: banners go off, interstitials stay on.
    settings.androidSettings.bannerNetworkId = "None";
    settings.iosSettings.interstitialNetworkId = "None";
    EXPECT_FALSE(settings.AreBannerAdsEnabled());
    EXPECT_TRUE(settings.AreInterstitialAdsEnabled()) << "the Android values are the ones in force";
}

TEST(MobileAdsSettingsTest, TheShippedFileTurnsAdsOnWithOurOwnNetwork) {
    Scene scene;
    // The first folder does not exist, so the settings file can only come from the second, the
    // source assets.
    DataPaths paths("/nonexistent-data", HUESET_SOURCE_ASSETS);
    scene.SetService<DataPaths>(&paths);
    // Drops an instance left by an earlier test, so that Instance() below loads with this scene's
    // paths. The service has to be set before that call.
    SingletonAsset<MobileAdsSettings>::Reset();
    const MobileAdsSettings& settings = MobileAdsSettings::Instance();
    EXPECT_TRUE(settings.adsEnabled);
    EXPECT_EQ(settings.consentSetting, ConsentSetting::RequireOnlyInEEA);
    EXPECT_TRUE(settings.dontRemoveRewardAds);
    EXPECT_TRUE(settings.retryLoadIfFailed);
    EXPECT_EQ(settings.SelectedBannerAdNetworkId(), "AdMob");
    EXPECT_EQ(settings.SelectedInterstitialAdNetworkId(), "AdMob");
    EXPECT_EQ(settings.SelectedRewardAdNetworkId(), "AdMob");
    EXPECT_FALSE(settings.adMobConfig.BannerPlacementId().empty());
    EXPECT_FALSE(settings.adMobConfig.InterstitialPlacementId().empty());
    EXPECT_FALSE(settings.adMobConfig.RewardPlacementId().empty());
    EXPECT_EQ(settings.adMobConfig.GetBannerPosition(), BannerPosition::Bottom);
    EXPECT_TRUE(settings.ConnectivityProbeUrl().starts_with("https://"));
    EXPECT_TRUE(settings.RegionCheckUrl().starts_with("https://"));
    EXPECT_TRUE(settings.RegionCheckUrl().ends_with("/getconfig/pubvendors"));
    EXPECT_TRUE(settings.privacyPolicyUrl.starts_with("https://"));
    // The paths and the scene are locals about to go, and later tests must not find the shipped
    // values. EXPECT checks do not return early, so this line is reached even after one of them
    // fails.
    SingletonAsset<MobileAdsSettings>::Reset();
}

TEST(MobileAdsSettingsTest, EnumerationsReadByNameOrNumberAndWrongValuesKeepTheDefault) {
    MobileAdsSettings settings;
    // Has to exist before Load runs, or the warnings checked at the end would not be captured.
    LogCapture logs;
    // Good and bad values are mixed to show that each is judged alone. The number 2 becomes
    // RequireAll and the name TopRight is accepted; -4 leaves the wait at 3, "yes" leaves
    // adsEnabled false, and size 9 leaves Banner. A bad position in vessaAdsConfig does not stop
    // the bannerHeight of 60 next to it from being taken.
    settings.Load(JSONNode::Parse(R"({
        "consentSetting": 2,
        "retryWaitTime": -4,
        "adsEnabled": "yes",
        "adMobConfig": {"androidConfig": {"bannerPosition": "TopRight", "bannerSize": 9,
                                          "deviceTestIds": ["a", 3, "b"]}},
        "vessaAdsConfig": {"androidConfig": {"bannerPosition": "Middle"}, "bannerHeight": 60}
    })"));
    EXPECT_EQ(settings.consentSetting, ConsentSetting::RequireAll);
    EXPECT_EQ(settings.retryWaitTime, 3.0f);
    EXPECT_FALSE(settings.adsEnabled);
    EXPECT_EQ(settings.adMobConfig.GetBannerPosition(), BannerPosition::TopRight);
    EXPECT_EQ(settings.adMobConfig.GetBannerSize(), BannerSize::Banner);
    // Only the entry of the wrong kind, the 3, is dropped; the strings around it stay in order.
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(settings.adMobConfig.DeviceTestIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.vessaAdsConfig.GetBannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(settings.vessaAdsConfig.bannerHeight, 60.0f);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Warning, "[MobileAdsSettings] bannerSize cannot be 9; keeping Banner"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "[MobileAdsSettings] bannerPosition cannot be Middle"));
}

// One override with the two addresses expected from it. The name becomes part of the test's name,
// so it must be unique and made of letters and digits.
struct AddressCase {
    const char* name;
    const char* override;
    const char* probe;
    const char* region;
};

class CheckAddressTest : public ::testing::TestWithParam<AddressCase> {};

// Both configured addresses are set first, so a refused override shows as those values coming
// back. The region address is a base plus /getconfig/pubvendors, while the probe address is used
// as it stands, which is why an override is returned bare for one and with the path for the other.
TEST_P(CheckAddressTest, OneServerReplacesBothAddresses) {
    const AddressCase& c = GetParam();
    MobileAdsSettings settings;
    settings.connectivityProbeUrl = "https://probe.example/";
    settings.regionCheckBaseUrl = "https://vendor.example";
    settings.SetServerOverride(c.override);
    EXPECT_EQ(settings.ConnectivityProbeUrl(), c.probe);
    EXPECT_EQ(settings.RegionCheckUrl(), c.region);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, CheckAddressTest,
    ::testing::Values(AddressCase{"None", "", "https://probe.example/",
                                  "https://vendor.example/getconfig/pubvendors"},
                      AddressCase{"Loopback", "https://127.0.0.1:9443", "https://127.0.0.1:9443",
                                  "https://127.0.0.1:9443/getconfig/pubvendors"},
                      AddressCase{"TrailingSlash", "http://localhost:8080//", "http://localhost:8080",
                                  "http://localhost:8080/getconfig/pubvendors"},
                      AddressCase{"NotAWebAddress", "127.0.0.1:9443", "https://probe.example/",
                                  "https://vendor.example/getconfig/pubvendors"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Tovan::Fieldkit
