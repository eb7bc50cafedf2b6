// The handler base: the guards on every request, the show answer by each kind's state, the
// states the notifications drive, removed ads, and the timeout of a full-screen ad that never
// comes on screen.
#include "ads/AdNetworkHandler.h"

#include "AdsTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Fieldkit {
namespace {

// Records which of its operations the base class called and exposes the notifications.
class RecordingHandler : public AdNetworkHandler {
public:
    // The operations in the order in which they were called. Tests clear it after their setup, or
    // count the "Initialize" entry in.
    std::vector<std::string> calls;

    // Appears in brackets in front of each log line, hence the "[Test] " in the expected texts.
    std::string LogTag() const override { return "Test"; }

    using AdNetworkHandler::NotifyInterstitialAdClosed;
    using AdNetworkHandler::NotifyInterstitialAdFailedToLoad;
    using AdNetworkHandler::NotifyInterstitialAdLoaded;
    using AdNetworkHandler::NotifyInterstitialAdLoading;
    using AdNetworkHandler::NotifyInterstitialAdShowing;
    using AdNetworkHandler::NotifyInterstitialAdShown;
    using AdNetworkHandler::NotifyRewardAdClosed;
    using AdNetworkHandler::NotifyRewardAdFailedToLoad;
    using AdNetworkHandler::NotifyRewardAdGranted;
    using AdNetworkHandler::NotifyRewardAdLoaded;
    using AdNetworkHandler::NotifyRewardAdLoading;
    using AdNetworkHandler::NotifyRewardAdShowing;
    using AdNetworkHandler::NotifyRewardAdShown;
    using AdNetworkHandler::SetInterstitialAdState;
    using AdNetworkHandler::SetRewardAdState;

protected:
    // The flag has to be set here: Initialize leaves it to the network's own operation, and
    // without it the later requests would be refused.
    void DoInitialize() override {
        calls.push_back("Initialize");
        isInitialized = true;
    }
    // This operation and those after it only record the call. They send no notification and change
    // no state, so a kind's state moves only when a test moves it.
    void DoLoadBannerAd() override { calls.push_back("LoadBanner"); }
    void DoShowBannerAd() override { calls.push_back("ShowBanner"); }
    void DoHideBannerAd() override { calls.push_back("HideBanner"); }
    void DoLoadInterstitialAd() override { calls.push_back("LoadInterstitial"); }
    void DoShowInterstitialAd() override { calls.push_back("ShowInterstitial"); }
    void DoLoadRewardAd() override { calls.push_back("LoadReward"); }
    void DoShowRewardAd() override { calls.push_back("ShowReward"); }
    void DoAdsRemoved(bool) override { calls.push_back("AdsRemoved"); }
    void ConsentStatusUpdated() override { calls.push_back("ConsentUpdated"); }
    // Any height other than 0 would do, as 0 is the base class's own answer when it does not ask
    // the network.
    float DoGetBannerHeightInPixels() override { return 50; }
    BannerPosition DoGetBannerPosition() override { return BannerPosition::Top; }
};

// Stands for the handler's public calls, so that one table can run through them by way of Call.
enum class Request {
    LoadBanner,
    ShowBanner,
    HideBanner,
    LoadInterstitial,
    ShowInterstitial,
    LoadReward,
    ShowReward
};
// The one thing that is wrong with the handler in a case; the rest of it is set up properly.
enum class Fault { Removed, Disabled, NotInitialized, NotSelected };

struct GuardCase {
    Request request;
    Fault fault;
    // Empty: refused without a word.
    std::string error;
};

// Turns a table entry into the call itself. Showing and hiding a banner return nothing, so they
// give false here to satisfy the shared check, and their refusal is proved by the empty list of
// operations instead.
bool Call(RecordingHandler& handler, Request request) {
    switch (request) {
    case Request::LoadBanner:
        return handler.LoadBannerAd();
    case Request::ShowBanner:
        handler.ShowBannerAd();
        return false;
    case Request::HideBanner:
        handler.HideBannerAd();
        return false;
    case Request::LoadInterstitial:
        return handler.LoadInterstitialAd();
    case Request::ShowInterstitial:
        return handler.ShowInterstitialAd();
    case Request::LoadReward:
        return handler.LoadRewardAd();
    case Request::ShowReward:
        return handler.ShowRewardAd();
    }
    // Reached only with a value outside the enum, since each case above returns.
    return false;
}

class HandlerGuardTest : public ::testing::TestWithParam<GuardCase> {};

// Sets up a handler with exactly one fault, makes one request and checks three things: the answer
// is false, no operation was called, and the log holds the expected error or nothing at all.
TEST_P(HandlerGuardTest, ARefusedRequestReachesNoNetworkAndSaysWhy) {
    const GuardCase& c = GetParam();
    AdsScene scene;
    RecordingHandler handler;
    // NotSelected switches off all three kinds, so the case need not know which kind its request
    // belongs to.
    handler.bannerAdsEnabled = handler.interstitialAdsEnabled = handler.rewardAdsEnabled =
        c.fault != Fault::NotSelected;
    if (c.fault != Fault::NotInitialized) {
        handler.Initialize();
    }
    // Set after Initialize, so that the handler is otherwise ready and this flag alone can be the
    // cause of the refusal.
    handler.adsRemoved = c.fault == Fault::Removed;
    handler.disabled = c.fault == Fault::Disabled;
    // Drops the "Initialize" entry, so that anything left in the list comes from the request.
    handler.calls.clear();
    // Opened only now, because the silent cases demand an empty log and the setup may have written
    // to it.
    LogCapture log;
    EXPECT_FALSE(Call(handler, c.request));
    EXPECT_TRUE(handler.calls.empty());
    if (c.error.empty()) {
        EXPECT_TRUE(log.Messages().empty());
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] " + c.error)) << c.error;
    }
}

// Each of the seven requests has one silent case, from removed ads or a disabled handler, while
// the other two faults must name their reason. The wording is compared as it stands: loading a
// banner is refused with the words "Cannot show banner", the same as showing one, and hiding says
// "show/hide".
INSTANTIATE_TEST_SUITE_P(
    EveryRequest, HandlerGuardTest,
    ::testing::Values(
        GuardCase{Request::LoadBanner, Fault::Removed, ""},
        GuardCase{Request::ShowBanner, Fault::Disabled, ""},
        GuardCase{Request::HideBanner, Fault::Removed, ""},
        GuardCase{Request::LoadInterstitial, Fault::Disabled, ""},
        GuardCase{Request::ShowInterstitial, Fault::Removed, ""},
        GuardCase{Request::LoadReward, Fault::Removed, ""},
        GuardCase{Request::ShowReward, Fault::Disabled, ""},
        GuardCase{Request::LoadBanner, Fault::NotInitialized,
                  "Cannot show banner, network handler has not been initialized"},
        GuardCase{Request::ShowBanner, Fault::NotSelected,
                  "Cannot show banner, banner ads have not been selected for this ad network"},
        GuardCase{Request::HideBanner, Fault::NotInitialized,
                  "Cannot show/hide banner, network handler has not been initialized"},
        GuardCase{Request::HideBanner, Fault::NotSelected,
                  "Cannot show/hide banner, banner ads have not been selected for this ad network"},
        GuardCase{Request::LoadInterstitial, Fault::NotInitialized,
                  "Cannot pre-load interstitial ad, network handler has not been initialized"},
        GuardCase{
            Request::LoadInterstitial, Fault::NotSelected,
            "Cannot pre-load interstitial ad, interstitial ads have not been selected for this ad network"},
        GuardCase{Request::ShowInterstitial, Fault::NotInitialized,
                  "Cannot show interstitial ad, network handler has not been initialized"},
        GuardCase{Request::ShowInterstitial, Fault::NotSelected,
                  "Cannot show interstitial ad, interstitial ads have not been selected for this ad network"},
        GuardCase{Request::LoadReward, Fault::NotInitialized,
                  "Cannot pre-load reward ad, network handler has not been initialized"},
        GuardCase{Request::LoadReward, Fault::NotSelected,
                  "Cannot pre-load reward ad, reward ads have not been selected for this ad network"},
        GuardCase{Request::ShowReward, Fault::NotInitialized,
                  "Cannot show reward ad, network handler has not been initialized"},
        GuardCase{Request::ShowReward, Fault::NotSelected,
                  "Cannot show reward ad, reward ads have not been selected for this ad network"}));

// `shown` is the expected return value. An empty `call` means that no operation may be reached,
// and an empty `line` that no further log line is looked for.
struct ShowCase {
    bool reward;
    AdState state;
    bool shown;
    std::string call;
    std::string line;
};

class HandlerShowTest : public ::testing::TestWithParam<ShowCase> {};

// Puts one kind into a given state and asks for a show, while the other kind stays at None and so
// cannot be what stops it.
TEST_P(HandlerShowTest, TheKindsStateDecidesTheAnswer) {
    const ShowCase& c = GetParam();
    AdsScene scene;
    RecordingHandler handler;
    handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
    handler.Initialize();
    if (c.reward) {
        // The state is set directly, since this handler gets no answers that would lead it there.
        handler.SetRewardAdState(c.state);
    } else {
        handler.SetInterstitialAdState(c.state);
    }
    handler.calls.clear();
    LogCapture log;
    EXPECT_EQ(c.reward ? handler.ShowRewardAd() : handler.ShowInterstitialAd(), c.shown);
    // The whole list is compared, so a second or different operation fails the case too.
    EXPECT_EQ(handler.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
    // This line is expected in each state, so it reports the request and not that an ad came on
    // screen.
    EXPECT_TRUE(log.Contains(LogLevel::Information,
                             c.reward ? "[Test] Showing reward ad" : "[Test] Showing interstitial ad"));
    if (!c.line.empty()) {
        EXPECT_TRUE(log.Contains(LogLevel::Information, "[Test] " + c.line)) << c.line;
    }
}

// Loaded is the only state that answers true. None also reaches the network, but with a load: the
// caller gets false and has to ask again once that ad has arrived. The other states do nothing
// except explain themselves in the log.
INSTANTIATE_TEST_SUITE_P(
    EveryState, HandlerShowTest,
    ::testing::Values(
        ShowCase{false, AdState::None, false, "LoadInterstitial",
                 "Interstitial ad will not show because there is no loaded interstitial ad to show, loading "
                 "one now"},
        ShowCase{false, AdState::Loading, false, "",
                 "Interstitial ad will not show because there is no loaded interstitial ad to show, the "
                 "interstitial "
                 "ad is currently being loaded"},
        ShowCase{false, AdState::Loaded, true, "ShowInterstitial", ""},
        ShowCase{false, AdState::Showing, false, "", "Interstitial ad is about to show"},
        ShowCase{false, AdState::Shown, false, "", "Interstitial ad is already showing"},
        ShowCase{false, AdState::Wait, false, "",
                 "Interstitial ad will not show because the AdState is set to Wait"},
        ShowCase{true, AdState::None, false, "LoadReward",
                 "Reward ad will not show because there is no loaded reward ad to show, loading one now"},
        ShowCase{true, AdState::Loading, false, "",
                 "Reward ad will not show because there is no loaded reward ad to show, the reward ad is "
                 "currently "
                 "being loaded"},
        ShowCase{true, AdState::Loaded, true, "ShowReward", ""},
        ShowCase{true, AdState::Showing, false, "", "Reward ad is about to show"},
        ShowCase{true, AdState::Shown, false, "", "Reward ad is already showing"},
        ShowCase{true, AdState::Wait, false, "",
                 "Reward ad will not show because the AdState is set to Wait"}));

TEST(AdNetworkHandlerTest, AFullScreenKindOnScreenKeepsTheOtherOff) {
    AdsScene scene;
    // An ad that is about to appear blocks the other kind just as one already on screen does. Each
    // pass uses a new handler, so no state is carried over.
    for (AdState onScreen : {AdState::Showing, AdState::Shown}) {
        RecordingHandler handler;
        handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
        handler.Initialize();
        handler.SetRewardAdState(onScreen);
        // Loaded, so that the show would succeed if the reward ad were not in the way.
        handler.SetInterstitialAdState(AdState::Loaded);
        LogCapture log;
        EXPECT_FALSE(handler.ShowInterstitialAd());
        EXPECT_TRUE(
            log.ContainsText("[Test] Interstitial ad will not show because the reward ad is showing"));
        // Now the roles are swapped: the reward ad is ready and the interstitial stands in its
        // way.
        handler.SetRewardAdState(AdState::Loaded);
        handler.SetInterstitialAdState(onScreen);
        EXPECT_FALSE(handler.ShowRewardAd());
        EXPECT_TRUE(
            log.ContainsText("[Test] Reward ad will not show because the interstitial ad is showing"));
        // Neither refusal may reach the network, not even to start a load.
        EXPECT_EQ(handler.calls, std::vector<std::string>{"Initialize"});
    }
}

TEST(AdNetworkHandlerTest, ALoadIsRefusedUnlessTheKindIsNone) {
    AdsScene scene;
    RecordingHandler handler;
    handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
    handler.Initialize();
    // One kind already has an ad and the other is waiting for one; a second load is refused in
    // both situations.
    handler.SetInterstitialAdState(AdState::Loaded);
    handler.SetRewardAdState(AdState::Loading);
    LogCapture log;
    EXPECT_FALSE(handler.LoadInterstitialAd());
    EXPECT_FALSE(handler.LoadRewardAd());
    EXPECT_TRUE(log.ContainsText(
        "[Test] Interstitial ad will not be pre-loaded because the AdState is not None, AdState: Loaded"));
    EXPECT_TRUE(log.ContainsText(
        "[Test] Reward ad will not be pre-loaded because the AdState is not None, AdState: Loading"));
    // Back at None, the same request is accepted, so it was the state alone that refused it.
    handler.SetInterstitialAdState(AdState::None);
    EXPECT_TRUE(handler.LoadInterstitialAd());
    EXPECT_EQ(handler.calls.back(), "LoadInterstitial");
}

// Sends both kinds through a full cycle side by side, noting both states after each step, so a
// notification that moved the wrong kind would show up in the lists.
TEST(AdNetworkHandlerTest, NotificationsDriveEachFullScreenKindThroughItsStates) {
    AdsScene scene;
    // Never initialised and with no kind switched on: the notifications change the states without
    // the guards that requests have to pass.
    RecordingHandler handler;
    LogCapture log;
    std::vector<AdState> interstitial;
    std::vector<AdState> reward;
    auto record = [&] {
        interstitial.push_back(handler.InterstitialAdState());
        reward.push_back(handler.RewardAdState());
    };
    handler.NotifyInterstitialAdLoading();
    handler.NotifyRewardAdLoading();
    record();
    // One failure without a text and one with, to check both forms of the log line below.
    handler.NotifyInterstitialAdFailedToLoad("");
    handler.NotifyRewardAdFailedToLoad("no fill");
    record();
    handler.NotifyInterstitialAdLoaded();
    handler.NotifyRewardAdLoaded();
    record();
    // A reward close that comes while the ad is only loaded leaves it loaded.
    handler.NotifyRewardAdClosed();
    record();
    handler.NotifyInterstitialAdShowing();
    handler.NotifyRewardAdShowing();
    record();
    handler.NotifyInterstitialAdShown();
    handler.NotifyRewardAdShown();
    record();
    handler.NotifyInterstitialAdClosed();
    handler.NotifyRewardAdClosed();
    record();
    using S = AdState;
    // Seven entries, one for each call of `record`. Loaded stands twice because the fourth step is
    // the early reward close, which changes neither kind.
    EXPECT_EQ(interstitial,
              (std::vector<S>{S::Loading, S::None, S::Loaded, S::Loaded, S::Showing, S::Shown, S::None}));
    EXPECT_EQ(reward,
              (std::vector<S>{S::Loading, S::None, S::Loaded, S::Loaded, S::Showing, S::Shown, S::None}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] Interstitial Ad failed to load"));
    // With an empty text the line ends after "failed to load", without an "error:" that has
    // nothing behind it.
    EXPECT_FALSE(log.ContainsText("Interstitial Ad failed to load, error:"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Test] Reward Ad failed to load, error: no fill"));
}

TEST(AdNetworkHandlerTest, OnceAdsAreRemovedOnlyClosesAndGrantsAreHeard) {
    AdsScene scene;
    RecordingHandler handler;
    handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
    handler.Initialize();
    // The reward ad is already on its way to the screen when the ads are removed, which is how a
    // grant and a close can still arrive afterwards.
    handler.NotifyRewardAdShowing();
    // False means that reward ads are not spared either, and still the ad in progress may finish.
    handler.AdsRemoved(false);
    EXPECT_TRUE(handler.adsRemoved);
    int loaded = 0;
    int closed = 0;
    std::string granted;
    handler.OnInterstitialAdLoaded.Connect([&] { ++loaded; });
    handler.OnRewardAdClosed.Connect([&] { ++closed; });
    handler.OnRewardAdGranted.Connect(
        [&](const std::string& id, double amount) { granted = id + std::to_string(int(amount)); });
    LogCapture log;
    // This notification is dropped whole: no listener hears it, the state stays None and nothing
    // is logged.
    handler.NotifyInterstitialAdLoaded();
    // Passed on in spite of the removal, with its id and amount unchanged: "coins" and 5 are
    // joined to "coins5".
    handler.NotifyRewardAdGranted("coins", 5);
    handler.NotifyRewardAdClosed();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(handler.InterstitialAdState(), AdState::None);
    EXPECT_EQ(granted, "coins5");
    EXPECT_EQ(closed, 1);
    // The close still takes the kind from Showing back to None, and does not merely call the
    // listener.
    EXPECT_EQ(handler.RewardAdState(), AdState::None);
    EXPECT_TRUE(log.ContainsText("[Test] Reward Ad reward granted, rewardId: coins, rewardAmount: 5"));
    EXPECT_FALSE(log.ContainsText("Interstitial Ad loaded"));
    // The position is still asked of the network's own operation after the ads are gone.
    EXPECT_EQ(handler.GetBannerPosition(), BannerPosition::Top);
}

TEST(AdNetworkHandlerTest, ConsentReachesTheNetworkOnlyWhenItChangesOnAnInitialisedHandler) {
    AdsScene scene;
    RecordingHandler handler;
    // Before Initialize the status is only stored. The list of calls below has no entry for it.
    handler.SetConsentStatus(ConsentType::Personalized);
    EXPECT_EQ(handler.consentStatus, ConsentType::Personalized);
    handler.Initialize();
    // The same value again, so the network is not told.
    handler.SetConsentStatus(ConsentType::Personalized);
    handler.SetConsentStatus(ConsentType::NonPersonalized);
    // One "ConsentUpdated" for three calls: the first came before initialisation and the second
    // changed nothing.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"Initialize", "ConsentUpdated"}));
    // Initialised once only, and the banner's height is asked of the network only when on.
    handler.Initialize();
    EXPECT_EQ(handler.GetBannerHeightInPixels(), 50);
    // A disabled handler answers 0 although its operation would still return 50.
    handler.disabled = true;
    EXPECT_EQ(handler.GetBannerHeightInPixels(), 0);
}

// `reached` is the state the ad has got to before the clock runs, and `closes` tells whether the
// timeout must end it.
struct TimeoutCase {
    bool reward;
    AdState reached;
    bool closes;
};

class ShowTimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(ShowTimeoutTest, AnAdThatNeverComesOnScreenIsClosedAfterTheTimeout) {
    const TimeoutCase& c = GetParam();
    AdsScene scene;
    RecordingHandler handler;
    handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
    handler.Initialize();
    int closed = 0;
    // Both closes feed one counter, so an expected 1 also rules out a close of the other kind.
    handler.OnInterstitialAdClosed.Connect([&] { ++closed; });
    handler.OnRewardAdClosed.Connect([&] { ++closed; });
    auto state = [&] { return c.reward ? handler.RewardAdState() : handler.InterstitialAdState(); };
    if (c.reward) {
        handler.NotifyRewardAdShowing();
        // Shown is reached through Showing, as in a real cycle. From then on the timeout must no
        // longer apply, however long the ad stays up.
        if (c.reached == AdState::Shown) {
            handler.NotifyRewardAdShown();
        }
    } else {
        handler.NotifyInterstitialAdShowing();
        if (c.reached == AdState::Shown) {
            handler.NotifyInterstitialAdShown();
        }
    }
    LogCapture log;
    // Just short of the timeout nothing happens.
    handler.Update(handler.showTimeoutSeconds - 0.5f);
    EXPECT_EQ(state(), c.reached);
    // Together with the step above this comes to the timeout plus half a second. Staying half a
    // second clear on either side keeps rounding out of the result.
    handler.Update(1.0f);
    EXPECT_EQ(state(), c.closes ? AdState::None : c.reached);
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    // Compared with `closes`, so the warning must appear when the timeout fires and must be absent
    // when it does not.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "did not come on screen in time, closing it"), c.closes);
    // The other kind is left alone.
    EXPECT_EQ(c.reward ? handler.InterstitialAdState() : handler.RewardAdState(), AdState::None);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ShowTimeoutTest,
                         ::testing::Values(TimeoutCase{false, AdState::Showing, true},
                                           TimeoutCase{true, AdState::Showing, true},
                                           TimeoutCase{false, AdState::Shown, false},
                                           TimeoutCase{true, AdState::Shown, false}),
                         [](const auto& info) {
                             // Builds names such as "RewardShowing" from the two fields that
                             // differ between the cases. GoogleTest needs them to be unique and
                             // free of spaces.
                             return std::string(info.param.reward ? "Reward" : "Interstitial") +
                                    (info.param.reached == AdState::Shown ? "Shown" : "Showing");
                         });

} // namespace
} // namespace Tovan::Fieldkit
