// The AdMob handler against the local ad network: answers that arrive on the network's thread
// reach the handler only through the main-thread dispatcher, the banner's states, the
// full-screen cycle with its reload, load failures and their texts, consent in every request,
// removed ads, a show that never comes on screen, and the second network that is never set up.
#include "ads/AdMobNetworkHandler.h"

#include "AdsTestSupport.h"
#include "ads/LocalAdAnswerPump.h"
#include "ads/VessaAdsNetworkHandler.h"
#include "tests/ads/AnswerThreads.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace Tovan::Fieldkit {
namespace {

using namespace std::chrono_literals;

// A network that answers without delay, fills each load and brings each show on screen unless a
// test passes lower rates. The fixed seed makes rates between 0 and 1 repeat the same sequence,
// and the single creative lets a test name the title it expects.
LocalAdNetworkConfig FastNetwork(double fillRate = 1.0, double showRate = 1.0) {
    LocalAdNetworkConfig config;
    config.latency = 0ms;
    config.fillRate = fillRate;
    config.showRate = showRate;
    config.seed = 7;
    config.closeControlDelaySeconds = 3;
    config.creatives = {{"Try Animals", "Forty pictures to colour", nullptr}};
    return config;
}

// Each kind has its own unit id, so a log line or a recorded request shows which kind it belongs
// to. The banner stays hidden after its load unless a test asks otherwise.
AdMobPlatformConfig Units(bool showBannerOnStart = false) {
    AdMobPlatformConfig config;
    config.bannerUnitId = "banner-unit";
    config.interstitialUnitId = "interstitial-unit";
    config.rewardUnitId = "reward-unit";
    config.showBannerOnStart = showBannerOnStart;
    return config;
}

// Builds the scene, the network and the handler but does not initialise the handler, so a test can
// connect its listeners or set consent before the first load starts. Tests switch off the kinds
// they do not look at, which keeps the counts of requests and queued answers down to one kind.
class AdMobFixture {
public:
    explicit AdMobFixture(LocalAdNetworkConfig networkConfig = FastNetwork(),
                          AdMobPlatformConfig units = Units(), bool banner = true, bool interstitial = true,
                          bool reward = true, LocalAdAnswerThread answers = LocalAdAnswerThread::Own)
        : network(std::move(networkConfig), answers), handler(network, std::move(units)) {
        // The pump is added in both answer modes and lives in the scene whose frames Settle runs.
        scene.scene.CreateObject("ad_answers").AddComponent<LocalAdAnswerPump>()->network = &network;
        handler.bannerAdsEnabled = banner;
        handler.interstitialAdsEnabled = interstitial;
        handler.rewardAdsEnabled = reward;
    }

    // Frames until the network has answered everything and the dispatcher has run it.
    bool Settle() {
        // An answer can have left the network and still wait in the dispatcher, so both counts
        // must be 0. The network is read first: in the other order, an answer moving into the
        // queue between the two reads could be missed. The result is false when the frames run
        // out, so callers assert it.
        return scene.RunFramesUntil(
            [&] { return network.PendingAnswers() == 0 && scene.dispatcher->PendingCount() == 0; });
    }
    // Puts the full-screen ad on screen long enough for its close control, and closes it.
    void WatchAndClose(LocalFullScreenAd& ad) {
        // The time comes from the network's own configuration, so the control is due exactly now.
        // A failed ASSERT in this helper ends only the helper, and the calling test runs on.
        ad.Advance(network.Config().closeControlDelaySeconds);
        ASSERT_TRUE(ad.CloseControlVisible());
        ad.Close();
        ASSERT_TRUE(Settle());
    }

    // The order of these members matters: the handler is built on the network, so the network must
    // come first. Destruction runs the other way, so the handler goes while the network and the
    // scene's dispatcher still exist.
    AdsScene scene;
    LocalAdNetwork network;
    AdMobNetworkHandler handler;
};

// Every test of this suite runs with the network's own thread and with answers delivered on the
// main thread, as where the platform has no threads: the handler sees the same either way.
class AdMobNetworkHandlerTest : public ::testing::TestWithParam<LocalAdAnswerThread> {};

// The first argument is only the prefix of the test names; the call after the suite's name
// supplies the answer modes.
INSTANTIATE_TEST_SUITE_P(BothAnswerThreads, AdMobNetworkHandlerTest, BothAnswerThreads(),
                         AnswerThreadCaseName);

// Not a parameterised test, since it only makes sense with the network's own thread, which is the
// fixture's default.
TEST(AdMobNetworkThreadTest, AnswersFromTheNetworksThreadWaitForTheDispatcher) {
    AdMobFixture f(FastNetwork(), Units(), false, true, false);
    const std::thread::id mainThread = std::this_thread::get_id();
    // A default thread id stands for no thread, so the comparison at the end also fails if the
    // listener was never called.
    std::thread::id loadedOn;
    f.handler.OnInterstitialAdLoaded.Connect([&] { loadedOn = std::this_thread::get_id(); });
    f.handler.Initialize();
    ASSERT_EQ(f.handler.InterstitialAdState(), AdState::Loading);
    // The network answers on its own thread; the answer then waits in the dispatcher's queue.
    for (int spin = 0; spin < 2000 && f.scene.dispatcher->PendingCount() == 0; ++spin) {
        // Waits up to about two seconds by sleeping. Running frames instead would empty the queue
        // that the test wants to see filled.
        std::this_thread::sleep_for(1ms);
    }
    // Only interstitials are on, so exactly one load has been answered. Until a frame runs, the
    // handler still reports Loading and has no ad.
    ASSERT_EQ(f.scene.dispatcher->PendingCount(), 1u);
    EXPECT_EQ(f.handler.InterstitialAdState(), AdState::Loading);
    EXPECT_EQ(f.handler.InterstitialAd(), nullptr);
    // One frame is enough for the dispatcher to run the queued answer on this thread.
    f.scene.scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(f.handler.InterstitialAdState(), AdState::Loaded);
    EXPECT_NE(f.handler.InterstitialAd(), nullptr);
    EXPECT_EQ(loadedOn, mainThread);
}

// Follows one interstitial from load to close and checks that the close alone starts the next
// load, with no call from the test.
TEST_P(AdMobNetworkHandlerTest, AnInterstitialRunsItsCycleAndTheNextOneLoadsAfterTheClose) {
    AdMobFixture f(FastNetwork(), Units(), false, true, false, GetParam());
    int closed = 0;
    f.handler.OnInterstitialAdClosed.Connect([&] { ++closed; });
    LogCapture log;
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    EXPECT_TRUE(log.ContainsText("[AdMob] Initializing AdMob"));
    EXPECT_TRUE(log.ContainsText("[AdMob] Interstitial ads enabled, Unit Id: interstitial-unit"));
    ASSERT_EQ(f.handler.InterstitialAdState(), AdState::Loaded);
    // This pointer is used only up to the close, after which the handler's own accessor is asked
    // again for the next ad.
    LocalFullScreenAd* first = f.handler.InterstitialAd();
    EXPECT_EQ(first->Creative().title, "Try Animals");
    // A successful call only means that the show was requested: the state is Showing here and
    // becomes Shown once the network's answer has been handled by Settle.
    ASSERT_TRUE(f.handler.ShowInterstitialAd());
    EXPECT_EQ(f.handler.InterstitialAdState(), AdState::Showing);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.handler.InterstitialAdState(), AdState::Shown);
    // The close control is not there at first, and an early close does nothing.
    EXPECT_FALSE(first->CloseControlVisible());
    // The ad has not been advanced yet, so this close comes before the control's delay has passed.
    first->Close();
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(closed, 0);
    f.WatchAndClose(*first);
    EXPECT_EQ(closed, 1);
    // The close started the next load, which has arrived.
    EXPECT_EQ(f.handler.InterstitialAdState(), AdState::Loaded);
    ASSERT_NE(f.handler.InterstitialAd(), nullptr);
    EXPECT_TRUE(f.handler.InterstitialAd()->CanShowAd());
    // One request from Initialize and one after the real close. The early close must not have
    // added a third.
    EXPECT_EQ(f.network.Requests().size(), 2u);
}

TEST_P(AdMobNetworkHandlerTest, AWatchedRewardAdGrantsBeforeItCloses) {
    AdMobFixture f(FastNetwork(), Units(), false, false, true, GetParam());
    // Grants and closes are written to one list, so that their order can be compared and not just
    // their number.
    std::vector<std::string> heard;
    f.handler.OnRewardAdGranted.Connect([&](const std::string& id, double amount) {
        // The cast drops the decimals: to_string on the double itself would give "1.000000"
        // instead of "1".
        heard.push_back(id + " " + std::to_string(int(amount)));
    });
    f.handler.OnRewardAdClosed.Connect([&] { heard.push_back("closed"); });
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    LocalFullScreenAd* ad = f.handler.RewardedAd();
    ASSERT_TRUE(f.handler.ShowRewardAd());
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.handler.RewardAdState(), AdState::Shown);
    // Once on screen, the ad cannot be shown a second time.
    EXPECT_FALSE(ad->CanShowAd());
    f.WatchAndClose(*ad);
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 1", "closed"}));
    // WatchAndClose ends with a Settle, so the load started by the close has already been answered
    // here.
    EXPECT_EQ(f.handler.RewardAdState(), AdState::Loaded);
}

// The close must go to the listeners connected when it happens, not to those that were there when
// the show began.
TEST_P(AdMobNetworkHandlerTest, ListenersReplacedWhileAnAdIsUpHearItsClose) {
    AdMobFixture f(FastNetwork(), Units(), false, true, false, GetParam());
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    int first = 0;
    int second = 0;
    auto id = f.handler.OnInterstitialAdClosed.Connect([&] { ++first; });
    LocalFullScreenAd* ad = f.handler.InterstitialAd();
    ASSERT_TRUE(f.handler.ShowInterstitialAd());
    ASSERT_TRUE(f.Settle());
    // Swapped after the ad is on screen and before it closes, so exactly one of the two counters
    // may move.
    f.handler.OnInterstitialAdClosed.Disconnect(id);
    f.handler.OnInterstitialAdClosed.Connect([&] { ++second; });
    // A second request while the ad is up is refused and changes nothing on screen.
    EXPECT_FALSE(f.handler.ShowInterstitialAd());
    f.WatchAndClose(*ad);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// One row for each full-screen kind. The tests enable only the kind chosen by `reward`, so that
// the other adds no requests.
struct FailureCase {
    bool reward;
    // The opening line of the reported error. It is the whole text when the answer carried no
    // error object.
    std::string firstLine;
};

class AdMobLoadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AdMobLoadFailureTest, AnUnfilledLoadIsReportedWithTheNetworksErrorAndCanBeTriedAgain) {
    const FailureCase& c = GetParam();
    // A fill rate of 0 makes each load fail.
    AdMobFixture f(FastNetwork(0.0), Units(), false, !c.reward, c.reward);
    std::string error;
    (c.reward ? f.handler.OnRewardAdFailedToLoad : f.handler.OnInterstitialAdFailedToLoad)
        .Connect([&](const std::string& text) { error = text; });
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    const LocalAdError noFill = LocalAdNetwork::NoFill();
    // The expected text has the case's own line first, then the code and the three other fields,
    // each on a new line and all but the code led by a comma. Message, cause and domain are taken
    // from NoFill, so only the code 3 and the layout are fixed here.
    EXPECT_EQ(error, c.firstLine + "\nCode: 3\n, Message: " + noFill.message + "\n, Cause: " + noFill.cause +
                         "\n, Domain: " + noFill.domain);
    EXPECT_EQ(c.reward ? f.handler.RewardAdState() : f.handler.InterstitialAdState(), AdState::None);
    // A retry is a new request, accepted since the kind is back to None.
    EXPECT_TRUE(c.reward ? f.handler.LoadRewardAd() : f.handler.LoadInterstitialAd());
    ASSERT_TRUE(f.Settle());
    // One request from Initialize and one from the retry above. A count of 2 also shows that the
    // handler did not try again by itself after either failure.
    EXPECT_EQ(f.network.Requests().size(), 2u);
}

class AdMobEmptyAnswerTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AdMobEmptyAnswerTest, AnAnswerWithNeitherAdNorErrorIsAFailure) {
    const FailureCase& c = GetParam();
    LocalAdNetworkConfig network = FastNetwork();
    // The fill rate stays at 1, so the failure comes from the empty answer and not from a missing
    // fill.
    network.emptyAnswerRate = 1.0;
    AdMobFixture f(network, Units(), false, !c.reward, c.reward);
    std::string error;
    (c.reward ? f.handler.OnRewardAdFailedToLoad : f.handler.OnInterstitialAdFailedToLoad)
        .Connect([&](const std::string& text) { error = text; });
    LogCapture log;
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    // With no error object there is no code, message, cause or domain to add, so the whole text is
    // compared.
    EXPECT_EQ(error, c.firstLine);
    EXPECT_EQ(c.reward ? f.handler.RewardAdState() : f.handler.InterstitialAdState(), AdState::None);
    EXPECT_EQ(c.reward ? f.handler.RewardedAd() : f.handler.InterstitialAd(), nullptr);
    // The tag and the kind's name are left out of the searched text, so one check serves both
    // kinds.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed to load, error: " + c.firstLine));
}

// These lines are compared character for character with what the handler reports, so a change of
// wording has to be made in both places. They also differ from the lines for an unfilled load.
INSTANTIATE_TEST_SUITE_P(BothKinds, AdMobEmptyAnswerTest,
                         ::testing::Values(FailureCase{false, "Failed to laod interstitial, ad was null"},
                                           FailureCase{true, "Failed to laod rewarded, ad was null"}));

INSTANTIATE_TEST_SUITE_P(BothKinds, AdMobLoadFailureTest,
                         ::testing::Values(FailureCase{false, "Failed to load interstital ad"},
                                           FailureCase{true, "Failed to load reward ad"}));

TEST_P(AdMobNetworkHandlerTest, TheSameSeedGivesTheSameFillsAndFailures) {
    auto outcomes = [answers = GetParam()] {
        // A new fixture for each run starts the network again from the same seed. At a fill rate
        // of 0.5 the run should contain both outcomes.
        AdMobFixture f(FastNetwork(0.5), Units(), false, true, false, GetParam());
        f.handler.Initialize();
        std::string seen;
        // Each round starts with one load that has been asked for: by Initialize at first, later
        // by the close of a shown ad or by the explicit load after a failure.
        for (int i = 0; i < 12; ++i) {
            // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing and this
            // lambda returns a string.
            EXPECT_TRUE(f.Settle());
            seen += f.handler.InterstitialAdState() == AdState::Loaded ? 'L' : 'F';
            if (f.handler.InterstitialAdState() == AdState::Loaded) {
                f.handler.ShowInterstitialAd();
                EXPECT_TRUE(f.Settle());
                f.WatchAndClose(*f.handler.InterstitialAd());
            } else {
                f.handler.LoadInterstitialAd();
            }
        }
        return seen;
    };
    const std::string first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Two runs of only fills or only failures would also be equal, so both letters must occur for
    // the comparison to mean something.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

class AdMobShowTimeoutTest : public ::testing::TestWithParam<bool> {};

TEST_P(AdMobShowTimeoutTest, AShowThatNeverComesOnScreenClosesTheKindAndLoadsAnother) {
    const bool reward = GetParam();
    // Loads are filled but a show rate of 0 keeps each show from coming on screen, which leaves
    // the handler's timeout as the way out of Showing.
    AdMobFixture f(FastNetwork(1.0, 0.0), Units(), false, !reward, reward);
    int closed = 0;
    (reward ? f.handler.OnRewardAdClosed : f.handler.OnInterstitialAdClosed).Connect([&] { ++closed; });
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    ASSERT_TRUE(reward ? f.handler.ShowRewardAd() : f.handler.ShowInterstitialAd());
    auto state = [&] { return reward ? f.handler.RewardAdState() : f.handler.InterstitialAdState(); };
    // Frames pass, the handler's clock with them, until the timeout has closed the kind.
    const int bound = static_cast<int>(f.handler.showTimeoutSeconds * 60) + 10;
    ASSERT_TRUE(f.scene.RunFramesUntil(
        [&] {
            // The handler is a plain member of the fixture and not a component of the scene, so
            // the test moves its clock on by hand, once a frame.
            f.handler.Update(1.0f / 60.0f);
            return closed == 1;
        },
        bound));
    // Not compared with None, since the close starts the next load and the state may already have
    // moved on.
    EXPECT_NE(state(), AdState::Showing);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(state(), AdState::Loaded);
    // Checked again after the reload, so that a late second close would be noticed.
    EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, AdMobShowTimeoutTest, ::testing::Bool());

// `after` and `visible` are what is expected once the load has been answered.
struct BannerStartCase {
    bool showBannerOnStart;
    AdState after;
    bool visible;
};

class AdMobBannerStartTest : public ::testing::TestWithParam<BannerStartCase> {};

TEST_P(AdMobBannerStartTest, TheBannerComesOnScreenAfterItsLoadOnlyWhenWanted) {
    const BannerStartCase& c = GetParam();
    AdMobFixture f(FastNetwork(), Units(c.showBannerOnStart), true, false, false);
    f.handler.Initialize();
    // The view exists as soon as Initialize returns, before its load is answered, but it is still
    // hidden.
    ASSERT_NE(f.handler.BannerView(), nullptr);
    EXPECT_FALSE(f.handler.BannerView()->IsVisible());
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.handler.BannerAdState(), c.after);
    EXPECT_EQ(f.handler.BannerView()->IsVisible(), c.visible);
}

// Without the setting the banner waits as Loaded and hidden; with it, the load's answer takes it
// straight to Shown.
INSTANTIATE_TEST_SUITE_P(BothSettings, AdMobBannerStartTest,
                         ::testing::Values(BannerStartCase{false, AdState::Loaded, false},
                                           BannerStartCase{true, AdState::Shown, true}));

TEST_P(AdMobNetworkHandlerTest, BannerRequestsWhileLoadingOrLoadedAreRememberedNotActedOn) {
    AdMobFixture f(FastNetwork(), Units(false), true, false, false, GetParam());
    f.handler.Initialize();
    // Capturing starts after Initialize, so the log holds only what the requests below cause.
    LogCapture log;
    f.handler.ShowBannerAd();
    EXPECT_TRUE(
        log.ContainsText("[AdMob] DoShowBannerAd: Nothing will happen because BannerAdState is: Loading"));
    ASSERT_TRUE(f.Settle());
    // The setting to show on start is off, so only the request made during loading can have
    // brought the banner on screen.
    EXPECT_EQ(f.handler.BannerAdState(), AdState::Shown);
    // Hiding keeps the view and its loaded ad: the state goes back to Loaded, not to None.
    f.handler.HideBannerAd();
    EXPECT_EQ(f.handler.BannerAdState(), AdState::Loaded);
    EXPECT_FALSE(f.handler.BannerView()->IsVisible());
    f.handler.HideBannerAd();
    EXPECT_TRUE(
        log.ContainsText("[AdMob] DoHideBannerAd: Nothing will happen because BannerAdState is: Loaded"));
    // The last request was to hide, and that wish is kept even though the second call changed
    // nothing.
    EXPECT_FALSE(f.handler.ShowBannerWanted());
}

TEST_P(AdMobNetworkHandlerTest, ABannerThatFailsIsForgottenAndAShowRequestLoadsAnother) {
    AdMobFixture f(FastNetwork(0.0), Units(true), true, false, false, GetParam());
    std::string error;
    f.handler.OnBannerAdFailedToLoad.Connect([&](const std::string& text) { error = text; });
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.handler.BannerAdState(), AdState::None);
    EXPECT_EQ(f.handler.BannerView(), nullptr);
    // Only the first line is compared. A text without a line break would be compared whole, since
    // substr accepts npos as a length.
    EXPECT_EQ(error.substr(0, error.find('\n')), "Failed to load banner ad");
    f.handler.ShowBannerAd();
    // Read before any frame runs. After a Settle this load would have failed too, and the state
    // would be None again.
    EXPECT_EQ(f.handler.BannerAdState(), AdState::Loading);
}

// One screen and banner size with the height in pixels that it must give.
struct HeightCase {
    BannerSize size;
    float density;
    int screenWidth;
    float pixels;
};

class AdMobBannerHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(AdMobBannerHeightTest, TheHeightFollowsTheSizeAndTheScreenAndIsMeasuredOnce) {
    const HeightCase& c = GetParam();
    LocalAdNetworkConfig network = FastNetwork();
    network.density = c.density;
    network.screenWidthPixels = c.screenWidth;
    AdMobPlatformConfig units = Units();
    units.bannerSize = c.size;
    AdMobFixture f(network, units, true, false, false);
    // Before initialisation the base answers 0 without asking the network.
    EXPECT_EQ(f.handler.GetBannerHeightInPixels(), 0);
    f.handler.Initialize();
    // Asked once before the load is answered and once after, and both must agree with the view's
    // own height.
    EXPECT_EQ(f.handler.GetBannerHeightInPixels(), c.pixels);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.handler.GetBannerHeightInPixels(), c.pixels);
    EXPECT_EQ(f.handler.BannerView()->GetHeightInPixels(), c.pixels);
}

// Fixed sizes are their height times the density: 50 × 2.625 is 131.25, expected as 131, and 250 ×
// 2 is 500. The adaptive height depends on the width too: 1080 pixels at density 3 are 360 units
// wide and give 54 units, so 162 pixels, while 1280 units give 90.
INSTANTIATE_TEST_SUITE_P(EverySize, AdMobBannerHeightTest,
                         ::testing::Values(HeightCase{BannerSize::Banner, 1.0f, 1080, 50},
                                           HeightCase{BannerSize::Banner, 2.625f, 1080, 131},
                                           HeightCase{BannerSize::MediumRectangle, 2.0f, 1080, 500},
                                           HeightCase{BannerSize::IABBanner, 1.5f, 1080, 90},
                                           HeightCase{BannerSize::Leaderboard, 1.0f, 1280, 90},
                                           HeightCase{BannerSize::Adaptive, 3.0f, 1080, 162},
                                           HeightCase{BannerSize::Adaptive, 1.0f, 1280, 90}));

TEST_P(AdMobNetworkHandlerTest, TheBannerHeightIsMeasuredWithoutABannerView) {
    LocalAdNetworkConfig network = FastNetwork();
    network.density = 2;
    AdMobFixture f(network, Units(), true, false, false, GetParam());
    // The flag is set directly instead of calling Initialize, which would create the view and
    // start a load.
    f.handler.isInitialized = true;
    EXPECT_EQ(f.handler.BannerView(), nullptr);
    // A height of 50 at density 2. Measuring must not cost an ad request, as the empty list below
    // confirms.
    EXPECT_EQ(f.handler.GetBannerHeightInPixels(), 100);
    EXPECT_EQ(f.network.Requests().size(), 0u);
}

TEST_P(AdMobNetworkHandlerTest, EveryRequestCarriesTheConsentItWasBuiltWith) {
    AdMobFixture f(FastNetwork(), Units(), false, true, false, GetParam());
    // Set before Initialize, since the first request is built there.
    f.handler.SetConsentStatus(ConsentType::Personalized);
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    // The ad already loaded keeps the consent of its request. The new status appears in the
    // request that follows the close.
    f.handler.SetConsentStatus(ConsentType::NonPersonalized);
    f.handler.ShowInterstitialAd();
    ASSERT_TRUE(f.Settle());
    f.WatchAndClose(*f.handler.InterstitialAd());
    const auto requests = f.network.Requests();
    ASSERT_EQ(requests.size(), 2u);
    using Extras = std::map<std::string, std::string>;
    EXPECT_EQ(requests[0].request.extras, (Extras{{"collapsible", "top"}}));
    // Only the extra "npa" entry tells the two requests apart; the "collapsible" entry is in both.
    EXPECT_EQ(requests[1].request.extras, (Extras{{"collapsible", "top"}, {"npa", "1"}}));
    EXPECT_EQ(requests[1].unitId, "interstitial-unit");
}

// The flag handed to AdsRemoved, and whether the loaded reward ad should still be held afterwards.
struct RemovalCase {
    bool dontRemoveRewardAds;
    bool rewardKept;
};

class AdMobAdsRemovedTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(AdMobAdsRemovedTest, RemovingAdsLetsGoOfTheirAds) {
    const RemovalCase& c = GetParam();
    AdMobFixture f;
    f.handler.Initialize();
    ASSERT_TRUE(f.Settle());
    // All three kinds have been loaded by now, so a null pointer below means that the ad was let
    // go and not that it never arrived.
    f.handler.AdsRemoved(c.dontRemoveRewardAds);
    EXPECT_EQ(f.handler.BannerView(), nullptr);
    EXPECT_EQ(f.handler.InterstitialAd(), nullptr);
    EXPECT_EQ(f.handler.RewardedAd() != nullptr, c.rewardKept);
    // Every request is refused from now on, reward ads included.
    EXPECT_FALSE(f.handler.ShowRewardAd());
    // Removal does not turn the height into 0: an initialised handler still answers it, even
    // without a view.
    EXPECT_EQ(f.handler.GetBannerHeightInPixels(), 50);
}

INSTANTIATE_TEST_SUITE_P(BothSettings, AdMobAdsRemovedTest,
                         ::testing::Values(RemovalCase{false, false}, RemovalCase{true, true}));

TEST(AdMobNetworkThreadTest, AnswersQueuedForAHandlerThatIsGoneAreDropped) {
    AdsScene scene;
    LocalAdNetwork network(FastNetwork());
    // Held by pointer so that it can be destroyed on its own, while the scene and the network live
    // on. The fixture could not do that.
    auto handler = std::make_unique<AdMobNetworkHandler>(network, Units());
    handler->interstitialAdsEnabled = true;
    handler->Initialize();
    // No frame runs, so the load's answer stays queued for the main thread.
    for (int spin = 0; spin < 2000 && scene.dispatcher->PendingCount() == 0; ++spin) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(scene.dispatcher->PendingCount(), 1u);
    handler.reset();
    // The frame runs the answer queued for the destroyed handler. It must leave the queue without
    // touching the handler.
    scene.scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(scene.dispatcher->PendingCount(), 0u);
}

TEST(VessaAdsNetworkHandlerTest, ItIsNeverSetUpSoEveryRequestIsRefused) {
    AdsScene scene;
    VessaAdsPlatformConfig config;
    config.bannerPosition = BannerPosition::TopRight;
    VessaAdsNetworkHandler handler(config, 50, 320);
    // With all kinds selected, the refusals below can only come from the missing initialisation.
    handler.bannerAdsEnabled = handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
    LogCapture log;
    handler.Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[VessaAds] Initializing Vessa Ads"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[VessaAds] Vessa Ads has not been setup in Mobile Ads Settings"));
    // Initialize was called, yet the handler stays uninitialised, and the guards of the base class
    // then refuse each request.
    EXPECT_FALSE(handler.isInitialized);
    EXPECT_FALSE(handler.LoadBannerAd());
    EXPECT_FALSE(handler.ShowInterstitialAd());
    EXPECT_FALSE(handler.ShowRewardAd());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[VessaAds] Cannot show reward ad, network handler has not been initialized"));
    EXPECT_EQ(handler.GetBannerHeightInPixels(), 0);
    // The position is answered from the configuration even though the handler was never
    // initialised.
    EXPECT_EQ(handler.GetBannerPosition(), BannerPosition::TopRight);
}

} // namespace
} // namespace Tovan::Fieldkit
