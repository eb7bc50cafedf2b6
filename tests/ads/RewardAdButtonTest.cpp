// The reward button, pressed with real pointer events: shown only while a reward ad is loaded,
// hidden while its ad is up and back with the next one, its three events, hidden for good once ads
// are removed, and never shown when reward ads are off.
#include "ads/RewardAdButton.h"

#include "MobileAdsFixture.h"
#include "ads/AdMobNetworkHandler.h"
#include "platform/ui/UIButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Fieldkit {
namespace {

// Drives a RewardAdButton against a manager and a local ad network, through taps at a fixed point.
// The fixture builds the button there and records its three signals in order as strings, so a test
// compares a whole course of events at once. Tests create the manager first, then the button, then
// run a frame before looking at it; Settle lets loading or showing finish before the next check.
constexpr Vector2 kButtonCentre{200, 400};

class RewardButtonFixture : public MobileAdsFixture {
public:
    RewardAdButton& MakeButton() {
        SceneObject& object = ui.Box("reward_button", kButtonCentre.x, kButtonCentre.y, 120, 60);
        object.AddComponent<UIButton>();
        button = object.AddComponent<RewardAdButton>();
        // The handlers write into this fixture, so it must outlive any signal the button sends.
        button->onRewardAdShowing.Connect([this] { events.push_back("showing"); });
        button->onRewardGranted.Connect([this] { events.push_back("granted"); });
        button->onRewardAdClosed.Connect([this] { events.push_back("closed"); });
        return *button;
    }
    // Presses by position, not through the button, so the same call also shows that a hidden
    // button does not react.
    void Tap() {
        ui.Down(1, kButtonCentre);
        ui.Up(1, kButtonCentre);
    }
    // Reads through the stored pointer: valid only after MakeButton and until the button's object
    // is destroyed.
    bool Shown() const { return button->Object().ActiveSelf(); }

    RewardAdButton* button = nullptr;
    std::vector<std::string> events;
};

TEST(RewardAdButtonTest, OffersTheAdWhileOneIsLoadedAndReportsItsCourse) {
    RewardButtonFixture f;
    MobileAdsManager& manager = f.Create();
    f.MakeButton();
    f.Frame();
    EXPECT_FALSE(f.Shown()) << "nothing is loaded yet";
    // Create leaves the manager waiting for a web answer; without this one no ad would load.
    f.web.Succeed("ok");
    f.Frame();
    ASSERT_TRUE(f.Settle());
    ASSERT_EQ(manager.RewardAdState(), AdState::Loaded);
    EXPECT_TRUE(f.Shown());

    f.Tap();
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.events, std::vector<std::string>{"showing"});
    ASSERT_TRUE(f.Settle());
    // The cast is to a reference, so a handler of another type throws instead of giving null.
    LocalFullScreenAd* ad = dynamic_cast<AdMobNetworkHandler&>(*manager.RewardAdHandler()).RewardedAd();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->IsOnScreen());
    f.Tap();
    EXPECT_EQ(f.events.size(), 1u) << "a hidden button takes no taps";

    // The ad runs for as long as its close control is held back before it is closed; the reward is
    // then reported ahead of the closing.
    ad->Advance(f.network.Config().closeControlDelaySeconds);
    ad->Close();
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.events, (std::vector<std::string>{"showing", "granted", "closed"}));
    EXPECT_TRUE(f.Shown()) << "back once the next ad has loaded";
}

TEST(RewardAdButtonTest, RemovedAdsHideTheButtonForGood) {
    RewardButtonFixture f;
    MobileAdsManager& manager = f.CreateInitialized();
    f.MakeButton();
    f.Frame();
    ASSERT_TRUE(f.Shown());
    manager.RemoveAds();
    // Checked with no frame in between, so the button must hide within RemoveAds itself; the five
    // seconds after it show that it does not come back.
    EXPECT_FALSE(f.Shown());
    f.Advance(5);
    EXPECT_FALSE(f.Shown());
    f.Tap();
    EXPECT_TRUE(f.events.empty());
}

TEST(RewardAdButtonTest, StaysHiddenWhenRewardAdsAreOff) {
    RewardButtonFixture f;
    // Set before the manager is created, so that it starts with reward ads already off.
    f.Settings().androidSettings.rewardNetworkId = "None";
    f.CreateInitialized();
    f.MakeButton();
    f.Frame();
    f.Advance(1);
    EXPECT_FALSE(f.Shown());
}

TEST(RewardAdButtonTest, AButtonGoneBeforeItsAdClosesIsNotCalled) {
    RewardButtonFixture f;
    MobileAdsManager& manager = f.CreateInitialized();
    f.MakeButton();
    f.Frame();
    f.Tap();
    ASSERT_TRUE(f.Settle());
    // The ad is still up here. The button pointer must not be used after this, and a late signal
    // would show as an extra entry in events.
    f.ui.scene.Destroy(f.button->Object());
    f.Frame();
    LocalFullScreenAd* ad = dynamic_cast<AdMobNetworkHandler&>(*manager.RewardAdHandler()).RewardedAd();
    ad->Advance(f.network.Config().closeControlDelaySeconds);
    ad->Close();
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.events, std::vector<std::string>{"showing"});
    // The manager still handles the closing and loads the next ad, though the button has gone.
    EXPECT_EQ(manager.RewardAdState(), AdState::Loaded);
}

} // namespace
} // namespace Tovan::Fieldkit
