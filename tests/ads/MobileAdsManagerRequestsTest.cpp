// The ads manager once it runs: full-screen ads with their callbacks and the loading layer, the
// show timeout the manager drives every frame, retries of failed loads, removed ads in this run
// and the next, and the save file with its consent.
#include "MobileAdsFixture.h"
#include "ads/AdMobNetworkHandler.h"
#include "ads/MobileAdsManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Fieldkit {
namespace {

// Call it only once start-up has made the handlers: GetAdNetworkHandler answers null before that,
// and the result is dereferenced here. The cast to a reference throws std::bad_cast if another
// handler type is registered under this id.
AdMobNetworkHandler& AdMob(MobileAdsManager& manager) {
    return dynamic_cast<AdMobNetworkHandler&>(*manager.GetAdNetworkHandler("AdMob"));
}

// Watches the ad up to its close control and closes it.
void WatchAndClose(MobileAdsFixture& f, LocalFullScreenAd& ad) {
    // The ad runs on its own clock, so advancing it by the full delay is what brings up the close
    // control. An ASSERT that fails in here ends only this helper; the calling test goes on to its
    // own checks.
    ad.Advance(f.network.Config().closeControlDelaySeconds);
    ASSERT_TRUE(ad.CloseControlVisible());
    ad.Close();
    ASSERT_TRUE(f.Settle());
}

// Counts over the network's whole request log, so each expected number includes the load made at
// start-up. After one retry a unit stands at 2, not 1.
std::size_t RequestsFor(const LocalAdNetwork& network, const std::string& unitId) {
    std::size_t count = 0;
    for (const auto& request : network.Requests()) {
        count += request.unitId == unitId ? 1 : 0;
    }
    return count;
}

TEST(MobileAdsManagerRequestsTest, AnInterstitialAskedForAgainWhileUpRunsTheNewestCallbackOnClose) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.CreateInitialized();
    std::vector<std::string> calls;
    manager.OnInterstitialAdClosed.Connect([&] { calls.push_back("event"); });

    ASSERT_TRUE(manager.ShowInterstitialAd([&] { calls.push_back("first"); }));
    EXPECT_TRUE(f.loading->ActiveSelf());
    ASSERT_TRUE(f.Settle());
    LocalFullScreenAd* ad = AdMob(manager).InterstitialAd();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->IsOnScreen());

    // The refused request still hands over its callback, which replaces the first one. A caller
    // that gets false may therefore still be called back when the ad on screen closes.
    EXPECT_FALSE(manager.ShowInterstitialAd([&] { calls.push_back("second"); }));
    EXPECT_TRUE(f.loading->ActiveSelf()) << "a refused request leaves the layer over the ad on screen";
    EXPECT_FALSE(manager.ShowRewardAd()) << "no reward ad over an interstitial";

    WatchAndClose(f, *ad);
    // "first" never runs, as only the newest callback is kept. The request's own callback comes
    // before the OnInterstitialAdClosed event.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "event"}));
    EXPECT_FALSE(f.loading->ActiveSelf());
    // Closing the ad starts the next load, and the Settle inside WatchAndClose lets that load
    // finish before the state is read.
    EXPECT_EQ(manager.InterstitialAdState(), AdState::Loaded) << "the next one was loaded after the close";
}

TEST(MobileAdsManagerRequestsTest, ARewardAdRunsTheGrantBeforeTheClose) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.CreateInitialized();
    std::vector<std::string> calls;
    manager.OnRewardAdShowing.Connect([&] { calls.push_back("showing"); });
    manager.OnRewardAdGranted.Connect([&] { calls.push_back("granted event"); });
    manager.OnRewardAdClosed.Connect([&] { calls.push_back("closed event"); });
    // The close callback is the first argument and the grant callback the second, although the
    // grant runs first. Swapping them would still compile, and only the order checked below would
    // show it.
    ASSERT_TRUE(
        manager.ShowRewardAd([&] { calls.push_back("closed"); }, [&] { calls.push_back("granted"); }));
    EXPECT_TRUE(f.loading->ActiveSelf());
    ASSERT_TRUE(f.Settle());
    WatchAndClose(f, *AdMob(manager).RewardedAd());
    // Both the grant and the close run the request's callback first and then the matching event,
    // so a listener on the event finds the caller's callback already done.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"showing", "granted", "granted event", "closed", "closed event"}));
    EXPECT_FALSE(f.loading->ActiveSelf());
}

TEST(MobileAdsManagerRequestsTest, AShowWithNothingLoadedAnswersFalseAndKeepsTheLayerDown) {
    // With 0.0 the loads fail. Retries are switched off as well, so that the state rests at None
    // and the show below finds neither an ad nor a load under way.
    MobileAdsFixture f(InstantNetwork(0.0));
    f.Settings().retryLoadIfFailed = false;
    MobileAdsManager& manager = f.CreateInitialized();
    ASSERT_EQ(manager.InterstitialAdState(), AdState::None);
    bool finished = false;
    // The refused show starts a load itself, which is why the state moves from None to Loading
    // without a Settle in between.
    EXPECT_FALSE(manager.ShowInterstitialAd([&] { finished = true; }));
    EXPECT_FALSE(f.loading->ActiveSelf());
    EXPECT_EQ(manager.InterstitialAdState(), AdState::Loading) << "a load starts at once";
    EXPECT_FALSE(finished);
}

TEST(MobileAdsManagerRequestsTest, AnAdThatNeverComesOnScreenIsClosedByTheFrameLoopInTime) {
    LocalAdNetworkConfig config = InstantNetwork();
    // The request is accepted and the layer goes up, but the ad never appears. Only the show
    // timeout can then end the request, so the callback and the layer both depend on it.
    config.showRate = 0;
    MobileAdsFixture f(config);
    MobileAdsManager& manager = f.CreateInitialized();
    bool finished = false;
    ASSERT_TRUE(manager.ShowInterstitialAd([&] { finished = true; }));
    // Stops one second short of the timeout, where the layer must still be up. The 1.5 s that
    // follow end half a second past it, which leaves room for the frame steps.
    f.Advance(AdNetworkHandler::kDefaultShowTimeoutSeconds - 1);
    EXPECT_TRUE(f.loading->ActiveSelf());
    EXPECT_FALSE(finished);
    f.Advance(1.5f);
    ASSERT_TRUE(f.Settle());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(f.loading->ActiveSelf());
}

TEST(MobileAdsManagerRequestsTest, AFailedLoadIsTriedAgainAfterTheWaitForEveryKind) {
    MobileAdsFixture f(InstantNetwork(0.0));
    int failures = 0;
    // Uses Create and runs the start-up by hand so that the failure listener is connected before
    // the first load. The first frame sends the probe, and the frame after its answer makes the
    // handlers and starts the loads.
    MobileAdsManager& manager = f.Create();
    manager.OnInterstitialAdFailedToLoad.Connect([&] { ++failures; });
    f.Frame();
    f.web.Succeed("ok");
    f.Frame();
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(failures, 1);
    for (const char* unit : {"banner-unit", "interstitial-unit", "reward-unit"}) {
        EXPECT_EQ(RequestsFor(f.network, unit), 1u) << unit;
    }
    // The wait is 3 s: at 2.8 s no retry may have gone out, and at 3.1 s each of the three units
    // must have been asked for a second time.
    f.Advance(2.8f);
    EXPECT_EQ(RequestsFor(f.network, "interstitial-unit"), 1u) << "not before the wait is over";
    f.Advance(0.3f);
    ASSERT_TRUE(f.Settle());
    for (const char* unit : {"banner-unit", "interstitial-unit", "reward-unit"}) {
        EXPECT_EQ(RequestsFor(f.network, unit), 2u) << unit;
    }
    // The retry fails too, and each failed load raises the event once.
    EXPECT_EQ(failures, 2);
}

TEST(MobileAdsManagerRequestsTest, AManualLoadCancelsThePendingRetrySoOnlyOneIsEverPending) {
    MobileAdsFixture f(InstantNetwork(0.0));
    MobileAdsManager& manager = f.CreateInitialized();
    ASSERT_EQ(RequestsFor(f.network, "interstitial-unit"), 1u);
    // The failed start-up load has a retry due at 3 s. The manual load at 1 s fails as well and
    // sets its own retry for about 4 s.
    f.Advance(1.0f);
    manager.LoadInterstitialAd();
    ASSERT_TRUE(f.Settle());
    ASSERT_EQ(RequestsFor(f.network, "interstitial-unit"), 2u);
    // The first retry would have loaded at 3 s; only the one of the manual load's failure is left.
    f.Advance(2.4f);
    // About 3.4 s have passed, beyond the 3 s of the cancelled retry. A third request here would
    // mean that both retries were still pending.
    EXPECT_EQ(RequestsFor(f.network, "interstitial-unit"), 2u);
    // Brings the time to about 4.4 s, past the retry that belongs to the manual load.
    f.Advance(1.0f);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(RequestsFor(f.network, "interstitial-unit"), 3u);
}

TEST(MobileAdsManagerRequestsTest, WithoutRetriesAFailedLoadStaysFailed) {
    MobileAdsFixture f(InstantNetwork(0.0));
    f.Settings().retryLoadIfFailed = false;
    f.CreateInitialized();
    // Ten seconds would hold three waits of 3 s, so a retry that was still scheduled would show up
    // in the count.
    f.Advance(10);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(RequestsFor(f.network, "interstitial-unit"), 1u);
}

// The parameter is the value of dontRemoveRewardAds, so each test below runs once with reward ads
// removed and once with them kept.
class RemoveAdsTest : public ::testing::TestWithParam<bool> {};

TEST_P(RemoveAdsTest, RemovingAdsStopsEveryHandlerAndIsSavedAtOnce) {
    const bool keepRewardAds = GetParam();
    MobileAdsFixture f;
    f.Settings().dontRemoveRewardAds = keepRewardAds;
    MobileAdsManager& manager = f.CreateInitialized();
    int removedEvents = 0;
    manager.OnAdsRemoved.Connect([&] { ++removedEvents; });
    manager.RemoveAds();
    EXPECT_TRUE(f.Logged(LogLevel::Information, "Removing ads"));
    EXPECT_EQ(removedEvents, 1);
    EXPECT_TRUE(manager.AdsRemoved());
    EXPECT_TRUE(AdMob(manager).adsRemoved);
    EXPECT_FALSE(manager.AreBannerAdsEnabled());
    EXPECT_FALSE(manager.AreInterstitialAdsEnabled());
    // The setting keeps the kind enabled in the manager, yet the show below is refused in both
    // runs, because the handler carries its own adsRemoved flag. Kept reward ads work again from
    // the next start.
    EXPECT_EQ(manager.AreRewardAdsEnabled(), keepRewardAds);
    EXPECT_FALSE(manager.ShowRewardAd()) << "the handler of this run stops answering, reward ads included";
    ASSERT_TRUE(f.SavedRecord().has_value()) << "written at once, not only at pause";
    EXPECT_TRUE((*f.SavedRecord())["ads_removed"].AsBool());

    // A second call only logs: the event count stays at 1, so listeners need no guard of their own
    // against repeats.
    manager.RemoveAds();
    EXPECT_TRUE(f.Logged(LogLevel::Information, "RemoveAds: Ads already removed"));
    EXPECT_EQ(removedEvents, 1);
}

TEST_P(RemoveAdsTest, AtTheNextStartOnlyKeptRewardAdsAreMade) {
    const bool keepRewardAds = GetParam();
    MobileAdsFixture f;
    f.Settings().dontRemoveRewardAds = keepRewardAds;
    f.WriteSave(true, 1);
    // With nothing kept, start-up ends in Off on the first frame and sends no probe. There is no
    // initialized manager to look at, so this run checks that and returns.
    if (!keepRewardAds) {
        MobileAdsManager& manager = f.Create();
        f.Frame();
        EXPECT_EQ(manager.StartupPhase(), MobileAdsManager::Phase::Off);
        EXPECT_EQ(f.web.Count(), 0u);
        EXPECT_EQ(manager.GetAdNetworkHandler("AdMob"), nullptr);
        return;
    }
    MobileAdsManager& manager = f.CreateInitialized();
    EXPECT_TRUE(manager.IsInitialized());
    AdNetworkHandler* handler = manager.GetAdNetworkHandler("AdMob");
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->bannerAdsEnabled);
    EXPECT_FALSE(handler->interstitialAdsEnabled);
    EXPECT_TRUE(handler->rewardAdsEnabled);
    EXPECT_EQ(RequestsFor(f.network, "banner-unit"), 0u);
    EXPECT_EQ(RequestsFor(f.network, "interstitial-unit"), 0u);
    EXPECT_EQ(manager.RewardAdState(), AdState::Loaded);
    // ShowBannerAd returns nothing, so the refusal can only be seen in the banner state staying
    // None.
    manager.ShowBannerAd();
    EXPECT_FALSE(manager.ShowInterstitialAd());
    EXPECT_EQ(manager.BannerAdState(), AdState::None);
    EXPECT_TRUE(manager.ShowRewardAd());
}

INSTANTIATE_TEST_SUITE_P(KeepRewardAds, RemoveAdsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RewardAdsKept" : "AllRemoved"; });

TEST(MobileAdsManagerSaveTest, AConsentChoiceIsOnDiskAtOnceAndReadByTheNextRun) {
    MobileAdsFixture f;
    f.Settings().consentSetting = ConsentSetting::RequireAll;
    MobileAdsManager& first = f.CreateOnline();
    ASSERT_TRUE(f.popup->ActiveSelf());
    EXPECT_FALSE(f.SavedRecord().has_value());
    // The argument and the saved number differ: 0 means non-personalized here but is stored as 2,
    // while 1 is stored as 1. A stored 0 means that no choice was made.
    first.SetConsentStatus(0);
    ASSERT_TRUE(f.SavedRecord().has_value()) << "a kill right after the choice keeps it";
    EXPECT_EQ((*f.SavedRecord())["consent_status"].AsInt(), 2);
    EXPECT_FALSE((*f.SavedRecord())["ads_removed"].AsBool());

    f.ui.scene.Destroy(first.Object());
    f.Frame();
    MobileAdsManager& second = f.Create();
    // The save file is read during Create, so the consent is known before the first frame runs.
    EXPECT_EQ(second.ConsentStatus(), ConsentType::NonPersonalized);
    EXPECT_FALSE(second.AdsRemoved());
    f.Frame();
    f.web.Succeed("ok");
    f.Frame();
    EXPECT_TRUE(second.IsInitialized()) << "no popup: consent was given in the last run";
}

TEST(MobileAdsManagerSaveTest, AnUnreadableSaveFileGivesTheDefaultsAndIsKeptAside) {
    MobileAdsFixture f;
    std::filesystem::path file = std::filesystem::path(Utils::SaveFolderPath()) / "ads.json";
    std::filesystem::create_directories(file.parent_path());
    // The text breaks off in the middle of a value, as a write cut short would leave it, so the
    // parser must reject the whole file.
    Testing::TempFolder::Write(file, "{\"ads_removed\": tr");
    MobileAdsManager& manager = f.Create();
    EXPECT_FALSE(manager.AdsRemoved());
    EXPECT_EQ(manager.ConsentStatus(), ConsentType::Unknown);
    manager.SetConsentStatus(1);
    ASSERT_TRUE(f.SavedRecord().has_value());
    EXPECT_EQ((*f.SavedRecord())["consent_status"].AsInt(), 1);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        // Only the start of the name is compared, because the ending after "corrupt-" is not
        // fixed.
        keptAside = keptAside || entry.path().filename().string().starts_with("ads.json.corrupt-");
    }
    EXPECT_TRUE(keptAside) << "the unreadable file is not overwritten by the next save";
}

TEST(MobileAdsManagerSaveTest, PauseWritesTheRecord) {
    MobileAdsFixture f;
    f.Create();
    f.Frame();
    // A frame alone writes nothing, so the record found below can only come from the pause.
    EXPECT_FALSE(f.SavedRecord().has_value());
    f.ui.scene.Pause(true);
    ASSERT_TRUE(f.SavedRecord().has_value());
    EXPECT_EQ((*f.SavedRecord())["consent_status"].AsInt(), 0);
}

TEST(MobileAdsManagerSaveTest, DestroyingTheManagerWritesTheRecord) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.Create();
    f.Frame();
    EXPECT_FALSE(f.SavedRecord().has_value());
    f.ui.scene.Destroy(manager.Object());
    f.Frame();
    ASSERT_TRUE(f.SavedRecord().has_value()) << "the destruction step writes the file as the instance";
    EXPECT_EQ((*f.SavedRecord())["consent_status"].AsInt(), 0);
}

TEST(MobileAdsManagerSaveTest, AConsentNumberOtherThanZeroOrOneChangesNothing) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.Create();
    manager.SetConsentStatus(1);
    // 2 is a valid number in the save file but not a valid argument, so passing a stored value
    // back in is refused like -1 and 5.
    for (int wrong : {2, -1, 5}) {
        manager.SetConsentStatus(wrong);
        EXPECT_TRUE(
            f.Logged(LogLevel::Error, "Invalid constent status: " + std::to_string(wrong) +
                                          ". Must be either 0 (non-personalized) or 1 (personalized)"));
        EXPECT_EQ(manager.ConsentStatus(), ConsentType::Personalized);
        // The record exists because the valid call before the loop wrote it. The refused calls
        // must leave both the value in memory and the one on disk alone.
        EXPECT_EQ((*f.SavedRecord())["consent_status"].AsInt(), 1);
    }
}

TEST(MobileAdsManagerSaveTest, ASavedConsentOutsideTheKnownValuesCountsAsUnknown) {
    MobileAdsFixture f;
    // 7 is replaced by Unknown with a warning, not cast to the enum, so consent counts as not
    // given.
    f.WriteSave(false, 7);
    MobileAdsManager& manager = f.Create();
    EXPECT_EQ(manager.ConsentStatus(), ConsentType::Unknown);
    EXPECT_TRUE(f.Logged(LogLevel::Warning, "The saved consent status 7 is not one of 0, 1 and 2"));
}

} // namespace
} // namespace Tovan::Fieldkit
