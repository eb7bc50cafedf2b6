// The console's ads tab: its lines with and without an ads manager, the state lines refreshed
// every frame, and the four buttons, pressed with real pointer events.
#include "ads/AdsConsoleItem.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tests/ads/MobileAdsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Fieldkit {
namespace {

// Tests the ads tab by reading the text it builds and by pressing buttons wired to its handlers.
// The fixture adds a tab, with its line template and container, to the scene that MobileAdsFixture
// provides, and the tests make a manager first when they need one. MakeItem must come before Lines
// or a tap, since both go through the item pointer it sets, and Initialize must run before the
// lines are read.
class AdsTabFixture : public MobileAdsFixture {
public:
    AdsConsoleItem& MakeItem() {
        SceneObject& object = ui.Root().CreateChild("ads_tab");
        item = object.AddComponent<AdsConsoleItem>();
        SceneObject& templateObject = object.CreateChild("line_template");
        item->textTemplate = templateObject.AddComponent<UIText>();
        // Switched off so the template itself is not drawn; it sits beside the container, not in
        // it, so Lines does not count it either.
        templateObject.SetActive(false);
        item->textContainer = &object.CreateChild("lines");
        return *item;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Takes the lines in child order, which is what lets the tests address them by index; each
        // child must carry a UIText.
        for (const auto& child : item->textContainer->Children()) {
            lines.push_back(child->GetComponent<UIText>()->Text());
        }
        return lines;
    }
    // A button centred at (x, 700) that calls `handler`.
    void Button(float x, void (AdsConsoleItem::*handler)()) {
        SceneObject& object = ui.Box("button", x, 700, 80, 40);
        // The item is looked up when the click arrives, not when the button is made.
        object.AddComponent<UIButton>()->onClick.Connect([this, handler] { (item->*handler)(); });
    }
    void Tap(float x) {
        // Press and release share one pointer id and one point, so they make a click; 700 matches
        // the height at which Button places its buttons.
        ui.Down(1, {x, 700});
        ui.Up(1, {x, 700});
    }

    AdsConsoleItem* item = nullptr;
};

TEST(AdsConsoleItemTest, WithoutAnAdsManagerTheTabSaysSoInRed) {
    AdsTabFixture f;
    AdsConsoleItem& item = f.MakeItem();
    EXPECT_EQ(item.GetTabName(), "Ads");
    item.Initialize();
    f.Frame();
    EXPECT_EQ(f.Lines(), std::vector<std::string>{
                             "<color=#ff0000>MobileAdsManager does not exist in the scene</color>"});
    EXPECT_EQ(item.adsInitializedText, nullptr);
    // These calls carry no expectation: the test passes if each handler returns although there is
    // no manager to call.
    item.OnShowBanner();
    item.OnHideBanner();
    item.OnShowInterstitial();
    item.OnShowReward();
}

TEST(AdsConsoleItemTest, TheStateLinesFollowTheManagerEveryFrame) {
    AdsTabFixture f;
    // With consent required, start-up waits for the player's choice, so the test decides when the
    // ads initialize.
    f.Settings().consentSetting = ConsentSetting::RequireAll;
    MobileAdsManager& manager = f.Create();
    AdsConsoleItem& item = f.MakeItem();
    item.Initialize();
    f.Frame();
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{
                             "Ads Enabled: <color=#00ff00>True</color>",
                             "",
                             "Ads Initialized: <color=#ff0000>False</color>",
                             "Ads Removed: False",
                             "Consent Status: Unknown",
                             "Banner Ad State: None",
                             "Interstitial Ad State: None",
                             "Reward Ad State: None",
                         }));
    f.web.Succeed("ok");
    f.Frame();
    // Status 0 is the choice that the tab prints as NonPersonalized.
    manager.SetConsentStatus(0);
    ASSERT_TRUE(f.Settle());
    manager.RemoveAds();
    f.Frame();
    std::vector<std::string> lines = f.Lines();
    // Stops the test here if a line is missing, as the indexes below would otherwise read past the
    // end.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], "Ads Initialized: <color=#00ff00>True</color>");
    EXPECT_EQ(lines[3], "Ads Removed: True");
    EXPECT_EQ(lines[4], "Consent Status: NonPersonalized");
    EXPECT_EQ(lines[5], "Banner Ad State: Loaded");
    EXPECT_EQ(lines[6], "Interstitial Ad State: Loaded");
}

TEST(AdsConsoleItemTest, TheButtonsShowAndHideAds) {
    AdsTabFixture f;
    MobileAdsManager& manager = f.CreateInitialized();
    AdsConsoleItem& item = f.MakeItem();
    item.Initialize();
    // The buttons are 80 wide and 100 apart, so the first spans 10 to 90 and the second 110 to
    // 190, and no tap can hit two.
    f.Button(50, &AdsConsoleItem::OnShowBanner);
    f.Button(150, &AdsConsoleItem::OnHideBanner);
    f.Button(250, &AdsConsoleItem::OnShowInterstitial);
    f.Button(350, &AdsConsoleItem::OnShowReward);
    f.Frame();

    f.Tap(50);
    EXPECT_EQ(manager.BannerAdState(), AdState::Shown);
    f.Tap(150);
    // Hiding takes the banner back to Loaded, not None.
    EXPECT_EQ(manager.BannerAdState(), AdState::Loaded);
    f.Tap(250);
    EXPECT_EQ(manager.InterstitialAdState(), AdState::Showing);
    EXPECT_TRUE(f.loading->ActiveSelf());
    // Has to follow the interstitial tap directly: the refusal depends on that ad still being in
    // its Showing state.
    f.Tap(350);
    EXPECT_EQ(manager.RewardAdState(), AdState::Loaded) << "no reward ad over an interstitial";
    EXPECT_TRUE(f.logs.Contains(LogLevel::Information,
                                "[AdMob] Reward ad will not show because the interstitial ad is showing"));
}

} // namespace
} // namespace Tovan::Fieldkit
