// The ads manager's start-up: the phases a run can stop in, the connection probe retried every
// ten seconds, the region answers and the consent they lead to, the handlers made once per
// network, the unknown network id, and the second network that never becomes ready.
#include "MobileAdsFixture.h"
#include "ads/AdMobNetworkHandler.h"
#include "ads/MobileAdsManager.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

using Phase = MobileAdsManager::Phase;

// One row holds the saved state and the two settings that the first frame looks at, then the phase
// it must end in and the information line it must write.
struct PhaseCase {
    const char* name;
    bool savedRemoved;
    bool keepRewardAds;
    bool adsEnabled;
    Phase phase;
    const char* line;
};

class StartupPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(StartupPhaseTest, TheFirstFrameDecidesWhetherAdsRunThisRun) {
    const PhaseCase& c = GetParam();
    MobileAdsFixture f;
    f.Settings().adsEnabled = c.adsEnabled;
    f.Settings().dontRemoveRewardAds = c.keepRewardAds;
    // Rows without removed ads run with no save file at all, which also covers the very first
    // start.
    if (c.savedRemoved) {
        f.WriteSave(true, 0);
    }
    MobileAdsManager& manager = f.Create();
    EXPECT_EQ(manager.StartupPhase(), Phase::Created);
    EXPECT_EQ(f.web.Count(), 0u) << "nothing is asked before the first frame";
    f.Frame();
    EXPECT_EQ(manager.StartupPhase(), c.phase);
    EXPECT_TRUE(f.Logged(LogLevel::Information, c.line)) << c.line;
    // Of the phases in the table only WaitingForConnection sends a request, so this one flag
    // decides each expected count below.
    bool probing = c.phase == Phase::WaitingForConnection;
    ASSERT_EQ(f.web.Count(), probing ? 1u : 0u);
    if (probing) {
        EXPECT_EQ(f.web.Last().url, "https://probe.test/");
    }
    // 30 s is three times the retry wait. That wait starts when a probe fails, so a probe still
    // without an answer is left alone, and a run in Off sends nothing however long it lasts.
    f.Advance(30);
    EXPECT_EQ(f.web.Count(), probing ? 1u : 0u) << "a waiting probe is not sent again";
    EXPECT_FALSE(manager.IsInitialized());
}

// The first two rows differ only in keepRewardAds: removed ads stop the start-up unless reward ads
// are kept, since those still need the network.
INSTANTIATE_TEST_SUITE_P(
    Phases, StartupPhaseTest,
    ::testing::Values(PhaseCase{"Removed", true, false, true, Phase::Off,
                                "Ads have been removed, ads will not be initialized or requested"},
                      PhaseCase{"RemovedRewardKept", true, true, true, Phase::WaitingForConnection,
                                "Waiting for internet connection..."},
                      PhaseCase{"NotEnabled", false, false, false, Phase::Off,
                                "Ads are not enabled in settings, ads will not be initialized or requested"},
                      PhaseCase{"Enabled", false, false, true, Phase::WaitingForConnection,
                                "Waiting for internet connection..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MobileAdsManagerStartupTest, AFailedProbeIsTriedAgainTenSecondsLaterUntilOneSucceeds) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.Create();
    f.Frame();
    // At the top of each round the count equals the attempt number. A round fails the open probe,
    // checks at 9.8 s that nothing new was sent, then passes ten seconds with 0.3 s more, so the
    // next round finds one request more.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_EQ(f.web.Count(), static_cast<std::size_t>(attempt));
        f.web.Fail("Could not resolve host: probe.test");
        f.Frame();
        EXPECT_TRUE(f.web.Last().released) << "a finished probe is let go of at once";
        f.Advance(9.8f);
        EXPECT_EQ(f.web.Count(), static_cast<std::size_t>(attempt)) << "no probe before ten seconds";
        f.Advance(0.3f);
    }
    // Three failed probes and the one now open make four.
    ASSERT_EQ(f.web.Count(), 4u);
    // The probe asks only whether a request gets through; the body is not examined, so an HTML
    // page does as well as the "ok" used elsewhere.
    f.web.Succeed("<html></html>");
    f.Frame();
    EXPECT_TRUE(f.web.Last().released);
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.StartupPhase(), Phase::Initialized);

    // The lines are counted by their exact text, because a check for presence would not notice the
    // waiting line being written again on each retry.
    int waitingLines = 0;
    int errorLines = 0;
    for (const LogMessage& message : f.logs.Messages()) {
        waitingLines += message.text == "[MobileAdsManager] Waiting for internet connection..." ? 1 : 0;
        errorLines +=
            message.level == LogLevel::Error &&
                    message.text == "[MobileAdsManager] Network error: Could not resolve host: probe.test"
                ? 1
                : 0;
    }
    EXPECT_EQ(waitingLines, 1) << "the waiting line is written once";
    EXPECT_EQ(errorLines, 3);
}

TEST(MobileAdsManagerStartupTest, WithoutAWebClientTheProbeCountsAsFailedAndIsTriedAgain) {
    MobileAdsFixture f;
    // Registering null stands for having no client, which the manager must get through without
    // sending anything.
    f.ui.scene.SetService<IWebClient>(nullptr);
    MobileAdsManager& manager = f.Create();
    f.Frame();
    EXPECT_TRUE(f.Logged(LogLevel::Warning, "There is no web client to send requests with"));
    // A missing client takes the same path as a failed request, so it gets the same error line and
    // the same wait of ten seconds.
    EXPECT_TRUE(f.Logged(LogLevel::Error, "Network error: No web client is registered"));
    f.ui.scene.SetService<IWebClient>(&f.web);
    f.Advance(10.1f);
    // The client is looked up anew for each try. The count is 1 and not 2, because the first try
    // never reached the fake client.
    ASSERT_EQ(f.web.Count(), 1u) << "the next try finds the client registered meanwhile";
    f.web.Succeed("ok");
    f.Frame();
    EXPECT_TRUE(manager.IsInitialized());
}

TEST(MobileAdsManagerStartupTest, AnAdsServerAnswersBothChecksInPlaceOfTheConfiguredAddresses) {
    MobileAdsFixture f;
    f.Settings().consentSetting = ConsentSetting::RequireOnlyInEEA;
    f.Settings().connectivityProbeTimeoutSeconds = 4;
    // The ftp address is refused with an error. The https one set next is the one both requests
    // below must use.
    f.Settings().SetServerOverride("ftp://127.0.0.1:8443");
    EXPECT_TRUE(
        f.logs.Contains(LogLevel::Error, "[MobileAdsSettings] The ads server \"ftp://127.0.0.1:8443\""));
    f.Settings().SetServerOverride("https://127.0.0.1:8443/");
    f.Create();
    f.Frame();
    ASSERT_EQ(f.web.Count(), 1u);
    // The trailing slash of the override is dropped, so adding "/getconfig/pubvendors" for the
    // region check gives one slash and not two.
    EXPECT_EQ(f.web.Last().url, "https://127.0.0.1:8443");
    // The setting is in seconds and the request takes milliseconds: 4 becomes 4000.
    EXPECT_EQ(f.web.Last().timeout, std::chrono::milliseconds(4000));
    f.web.Succeed("ok");
    f.Frame();
    // The second request is the region check. It is made because the setting asks for consent only
    // in the EEA and none has been saved.
    ASSERT_EQ(f.web.Count(), 2u);
    EXPECT_EQ(f.web.Last().url, "https://127.0.0.1:8443/getconfig/pubvendors");
}

TEST(MobileAdsManagerStartupTest, AManagerDestroyedWhileWaitingLetsGoOfItsRequest) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.Create();
    f.Frame();
    ASSERT_EQ(f.web.OpenCount(), 1u);
    // The probe is still unanswered here. The manager has to release it on destruction, or the
    // client would keep a request whose owner is gone.
    f.ui.scene.Destroy(manager.Object());
    f.Frame();
    EXPECT_TRUE(f.web.Last().released);
    EXPECT_EQ(f.web.OpenCount(), 0u);
}

// One row is an answer to the region check and what the manager must make of it. Whether consent
// is asked for is not in the table, as it follows from the location.
struct RegionCase {
    const char* name;
    bool succeeds;
    const char* body; // the answer's body, or the failure's error text
    UserLocation location;
    const char* extraLine; // an information line besides "User location: ", or empty
};

class RegionAnswerTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionAnswerTest, TheAnswerSetsTheLocationAndWhetherConsentIsAskedFor) {
    const RegionCase& c = GetParam();
    MobileAdsFixture f;
    f.Settings().consentSetting = ConsentSetting::RequireOnlyInEEA;
    // CreateOnline leaves the manager with its probe answered, so the region check is request
    // number two and is still open.
    MobileAdsManager& manager = f.CreateOnline();
    EXPECT_TRUE(
        f.Logged(LogLevel::Information,
                 "User consent is unknown and the consent setting is \"require only in EEA\", checking is "
                 "user is in EEA now..."));
    EXPECT_EQ(manager.StartupPhase(), Phase::CheckingRegion);
    ASSERT_EQ(f.web.Count(), 2u);
    EXPECT_EQ(f.web.Last().url, "https://region.test/getconfig/pubvendors");
    if (c.succeeds) {
        f.web.Succeed(c.body);
    } else {
        f.web.Fail(c.body, 503);
    }
    f.Frame();
    EXPECT_TRUE(f.web.Last().released);
    EXPECT_EQ(manager.GetUserLocation(), c.location);
    EXPECT_TRUE(f.Logged(LogLevel::Information,
                         std::string("User location: ") + std::string(UserLocationName(c.location))));
    // An empty text means that the row expects no further line; the first character is tested,
    // since the field is a plain C string.
    if (*c.extraLine != '\0') {
        EXPECT_TRUE(f.Logged(LogLevel::Information, c.extraLine)) << c.extraLine;
    }
    // Only a definite NotInEEA lets the ads start without consent. Unknown is treated like InEEA,
    // so a failed or unreadable answer leads to the question and not past it.
    bool consentAsked = c.location != UserLocation::NotInEEA;
    EXPECT_EQ(f.popup->ActiveSelf(), consentAsked);
    EXPECT_EQ(manager.IsInitialized(), !consentAsked);
    // WaitingForConsent and Initialized exclude each other here: while the popup is up, nothing is
    // initialized.
    EXPECT_EQ(manager.StartupPhase(), consentAsked ? Phase::WaitingForConsent : Phase::Initialized);
    if (consentAsked) {
        EXPECT_TRUE(
            f.Logged(LogLevel::Information,
                     "Consent is required and has not been given, ads will not be initialized or requested"));
    }
}

// The key must hold a real JSON boolean. The text "false", a missing key, an array and broken JSON
// all give Unknown, while an additional key such as "x" does no harm. A failed request also gives
// Unknown but writes a line with its error text.
INSTANTIATE_TEST_SUITE_P(
    Answers, RegionAnswerTest,
    ::testing::Values(
        RegionCase{"InArea", true, R"({"is_request_in_eea_or_unknown": true})", UserLocation::InEEA, ""},
        RegionCase{"OutsideArea", true, R"({"is_request_in_eea_or_unknown":false,"x":1})",
                   UserLocation::NotInEEA, ""},
        RegionCase{"FalseAsText", true, R"({"is_request_in_eea_or_unknown": "false"})", UserLocation::Unknown,
                   "Could not parse response, invalid or unexpected format"},
        RegionCase{"NotJson", true, R"({"is_request_in_eea_or_unknown": fal)", UserLocation::Unknown,
                   "Could not parse response, invalid or unexpected format"},
        RegionCase{"NotAnObject", true, "[false]", UserLocation::Unknown,
                   "Could not parse response, invalid or unexpected format"},
        RegionCase{"KeyMissing", true, R"({"in_eea": false})", UserLocation::Unknown,
                   "Could not parse response, invalid or unexpected format"},
        RegionCase{"RequestFailed", false, "HTTP 503", UserLocation::Unknown,
                   "Error when checking users location, error: HTTP 503"}),
    [](const auto& info) { return std::string(info.param.name); });

// One row is a setting with a saved consent, and the questions they must lead to: the region
// request, the popup, both or neither.
struct ConsentCase {
    const char* name;
    ConsentSetting setting;
    int savedConsent; // -1: no save file
    bool asksRegion;
    bool asksConsent;
    const char* line; // an information line the start-up writes, or empty
};

class ConsentStartupTest : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentStartupTest, ConsentIsAskedForOnlyWhenNeededAndNotGiven) {
    const ConsentCase& c = GetParam();
    MobileAdsFixture f;
    f.Settings().consentSetting = c.setting;
    if (c.savedConsent >= 0) {
        f.WriteSave(false, c.savedConsent);
    }
    int initializedEvents = 0;
    MobileAdsManager& manager = f.Create();
    // Connected before the first frame, so an initialization that needs no consent is counted too.
    manager.OnInitialized.Connect([&] { ++initializedEvents; });
    f.Frame();
    f.web.Succeed("ok");
    f.Frame();
    // One request is the probe; the second, where there is one, is the region check.
    EXPECT_EQ(f.web.Count(), c.asksRegion ? 2u : 1u);
    if (c.asksRegion) {
        // The answer is fixed to "in the area", so each row that asks for the region goes on to
        // ask for consent.
        f.web.Succeed(R"({"is_request_in_eea_or_unknown": true})");
        f.Frame();
    }
    EXPECT_EQ(f.popup->ActiveSelf(), c.asksConsent);
    EXPECT_EQ(manager.IsInitialized(), !c.asksConsent);
    EXPECT_EQ(initializedEvents, c.asksConsent ? 0 : 1);
    if (*c.line != '\0') {
        EXPECT_TRUE(f.Logged(LogLevel::Information, c.line)) << c.line;
    }
    if (c.asksConsent) {
        EXPECT_EQ(manager.GetAdNetworkHandler("AdMob"), nullptr) << "no handler before consent";
        // The popup's "no" answer.
        manager.SetConsentStatus(0);
        EXPECT_TRUE(f.Logged(LogLevel::Information, "Setting consent status to: NonPersonalized"));
        // No frame runs after the choice: SetConsentStatus finishes the waiting start-up within
        // the call, including the handlers and the one OnInitialized event.
        EXPECT_TRUE(manager.IsInitialized());
        EXPECT_EQ(initializedEvents, 1);
        ASSERT_NE(manager.GetAdNetworkHandler("AdMob"), nullptr);
        // The handler is made after the choice and must already carry it, so that no ad is
        // requested under an unknown consent.
        EXPECT_EQ(manager.GetAdNetworkHandler("AdMob")->consentStatus, ConsentType::NonPersonalized);
    }
}

// The last row saves 2, which is a refusal of personalized ads but still counts as consent given.
// Neither the region nor the popup is needed then, although the setting is the same as in the row
// above it.
INSTANTIATE_TEST_SUITE_P(
    Settings, ConsentStartupTest,
    ::testing::Values(ConsentCase{"NotRequired", ConsentSetting::NotRequired, -1, false, false, ""},
                      ConsentCase{
                          "RequireAllNotGiven", ConsentSetting::RequireAll, -1, false, true,
                          "Consent is required and has not been given, ads will not be initialized or "
                          "requested"},
                      ConsentCase{"RequireAllGiven", ConsentSetting::RequireAll, 1, false, false,
                                  "Consent type is set to: Personalized"},
                      ConsentCase{"InAreaNotGiven", ConsentSetting::RequireOnlyInEEA, -1, true, true, ""},
                      ConsentCase{"InAreaGivenBefore", ConsentSetting::RequireOnlyInEEA, 2, false, false,
                                  "Consent type is set to: NonPersonalized"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MobileAdsManagerStartupTest, ConsentGivenWhileOfflineIsKeptAndTheHandlersAreMadeOnce) {
    MobileAdsFixture f;
    f.Settings().consentSetting = ConsentSetting::RequireAll;
    MobileAdsManager& manager = f.Create();
    f.Frame();
    // The choice is stored at once but must not skip the connection phase. When the probe is
    // answered later, start-up finds the consent given and goes straight on without the popup.
    manager.SetConsentStatus(1);
    EXPECT_FALSE(manager.IsInitialized()) << "the start-up still waits for its connection";
    f.web.Succeed("ok");
    f.Frame();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_FALSE(f.popup->ActiveSelf());
    EXPECT_EQ(manager.GetAdNetworkHandler("AdMob")->consentStatus, ConsentType::Personalized);
}

TEST(MobileAdsManagerStartupTest, KindsThatChooseTheSameNetworkShareOneHandlerInitialisedOnce) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.CreateInitialized();
    AdNetworkHandler* handler = manager.GetAdNetworkHandler("AdMob");
    ASSERT_NE(handler, nullptr);
    // The handlers are kept by network id, so three kinds that name AdMob must give the same
    // pointer. A handler for each kind would initialize the network three times.
    EXPECT_EQ(manager.BannerAdHandler(), handler);
    EXPECT_EQ(manager.InterstitialAdHandler(), handler);
    EXPECT_EQ(manager.RewardAdHandler(), handler);
    // The shared handler learns which kinds it serves from these flags, one for each kind that
    // chose its network.
    EXPECT_TRUE(handler->bannerAdsEnabled && handler->interstitialAdsEnabled && handler->rewardAdsEnabled);
    int initializing = 0;
    for (const LogMessage& message : f.logs.Messages()) {
        initializing += message.text == "[AdMob] Initializing AdMob" ? 1 : 0;
    }
    EXPECT_EQ(initializing, 1);
    EXPECT_EQ(manager.BannerAdState(), AdState::Loaded);
    EXPECT_EQ(manager.InterstitialAdState(), AdState::Loaded);
    EXPECT_EQ(manager.RewardAdState(), AdState::Loaded);
}

TEST(MobileAdsManagerStartupTest, AnUnknownNetworkIdLeavesThatKindOutAndItsRequestsSaySo) {
    MobileAdsFixture f;
    f.Settings().androidSettings.bannerNetworkId = "Elsewhere";
    f.Settings().androidSettings.rewardNetworkId = "";
    MobileAdsManager& manager = f.CreateInitialized();
    EXPECT_TRUE(f.Logged(LogLevel::Error,
                         "Could not create banner AdNetworkHandler: Unknown ad network id: Elsewhere"));
    EXPECT_TRUE(
        f.Logged(LogLevel::Error, "Could not create reward AdNetworkHandler: Unknown ad network id: "));
    AdNetworkHandler* handler = manager.GetAdNetworkHandler("AdMob");
    ASSERT_NE(handler, nullptr);
    // The AdMob handler exists only for interstitials now, so its banner flag must stay off even
    // though it could serve banners.
    EXPECT_FALSE(handler->bannerAdsEnabled);
    EXPECT_TRUE(handler->interstitialAdsEnabled);
    EXPECT_EQ(manager.InterstitialAdState(), AdState::Loaded) << "the other kinds go on";

    // Clears the start-up lines, so the warnings checked below can only come from the three
    // requests that follow.
    f.logs.Clear();
    manager.LoadBannerAd();
    manager.ShowBannerAd();
    EXPECT_FALSE(manager.ShowRewardAd());
    EXPECT_TRUE(f.Logged(LogLevel::Warning, "Banner ads are not enabled"));
    EXPECT_TRUE(f.Logged(LogLevel::Warning, "Reward ads are not enabled"));
    // With no handler for the kind, the questions still have answers: state None, height 0 and
    // position Bottom. Callers need not check first whether banners are enabled.
    EXPECT_EQ(manager.BannerAdState(), AdState::None);
    EXPECT_EQ(manager.GetBannerHeightInPixels(), 0.0f);
    EXPECT_EQ(manager.GetBannerPosition(), BannerPosition::Bottom);
}

TEST(MobileAdsManagerStartupTest, TheSecondNetworkIsMadeButRefusesEveryRequest) {
    MobileAdsFixture f;
    f.Settings().androidSettings.bannerNetworkId = "VessaAds";
    // TopLeft differs from the Bottom given when there is no handler, so the position check at the
    // end shows that the value comes from this network's settings.
    f.Settings().vessaAdsConfig.androidConfig.bannerPosition = BannerPosition::TopLeft;
    MobileAdsManager& manager = f.CreateInitialized();
    AdNetworkHandler* vessa = manager.GetAdNetworkHandler("VessaAds");
    ASSERT_NE(vessa, nullptr);
    EXPECT_EQ(manager.BannerAdHandler(), vessa);
    // The manager counts as initialized although this handler does not, so a ready manager is no
    // proof that each network is ready.
    EXPECT_FALSE(vessa->isInitialized);
    EXPECT_TRUE(f.logs.Contains(LogLevel::Information, "[VessaAds] Initializing Vessa Ads"));
    EXPECT_TRUE(
        f.logs.Contains(LogLevel::Error, "[VessaAds] Vessa Ads has not been setup in Mobile Ads Settings"));
    // The kind is enabled and has a handler, so the request gets through to it and is refused
    // there, with an error under the network's own prefix and not the manager's "not enabled"
    // warning.
    manager.ShowBannerAd();
    EXPECT_TRUE(f.logs.Contains(LogLevel::Error,
                                "[VessaAds] Cannot show banner, network handler has not been initialized"));
    EXPECT_EQ(manager.GetBannerHeightInPixels(), 0.0f) << "an uninitialised handler has no banner";
    EXPECT_EQ(manager.GetBannerPosition(), BannerPosition::TopLeft);
    EXPECT_EQ(manager.InterstitialAdState(), AdState::Loaded) << "AdMob still serves the other kinds";
}

} // namespace
} // namespace Tovan::Fieldkit
