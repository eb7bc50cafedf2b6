// Screens leave room for the ads manager's banner: on the banner's side only, only when they ask
// for it and banners are enabled, again once the manager has started, and no more once ads are
// removed.
#include "MobileAdsFixture.h"
#include "ads/MobileAdsManager.h"
#include "ui/SafeAreaAdjuster.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

class TestScreen : public Cloneable<TestScreen, SafeAreaAdjuster> {};

struct InsetCase {
    const char* name;
    BannerPosition position;
    bool adjustForBanner;
    const char* bannerNetwork;
    float top, bottom;
};

class BannerInsetTest : public ::testing::TestWithParam<InsetCase> {};

TEST_P(BannerInsetTest, TheBannersHeightIsLeftFreeOnItsSide) {
    const InsetCase& c = GetParam();
    MobileAdsFixture f;
    f.Settings().androidSettings.bannerNetworkId = c.bannerNetwork;
    f.Settings().adMobConfig.androidConfig.bannerPosition = c.position;
    f.Settings().adMobConfig.androidConfig.bannerSize = BannerSize::Leaderboard;
    MobileAdsManager& manager = f.Create();
    // Made while the manager is still starting: it adjusts at once, and again once ads run.
    SceneObject& object = f.ui.Root().CreateChild("screen");
    object.Rect().SetAnchors({0, 0}, {1, 1});
    auto* screen = object.AddComponent<TestScreen>();
    screen->adjustForBannerAd = c.adjustForBanner;
    f.Frame();
    EXPECT_EQ(object.Rect().OffsetMax().y, 0.0f);
    EXPECT_EQ(object.Rect().OffsetMin().y, 0.0f);

    f.web.Succeed("ok");
    f.Frame();
    ASSERT_TRUE(f.Settle());
    ASSERT_TRUE(manager.IsInitialized());
    EXPECT_EQ(object.Rect().OffsetMax().y, -c.top);
    EXPECT_EQ(object.Rect().OffsetMin().y, c.bottom);

    manager.RemoveAds();
    EXPECT_EQ(object.Rect().OffsetMax().y, 0.0f) << "no banner once ads are removed";
    EXPECT_EQ(object.Rect().OffsetMin().y, 0.0f);
}

// A leaderboard is 90 pixels high on this screen (one pixel per UI unit).
INSTANTIATE_TEST_SUITE_P(
    Placements, BannerInsetTest,
    ::testing::Values(InsetCase{"Top", BannerPosition::Top, true, "AdMob", 90, 0},
                      InsetCase{"TopRight", BannerPosition::TopRight, true, "AdMob", 90, 0},
                      InsetCase{"Bottom", BannerPosition::Bottom, true, "AdMob", 0, 90},
                      InsetCase{"BottomLeft", BannerPosition::BottomLeft, true, "AdMob", 0, 90},
                      InsetCase{"NotAsked", BannerPosition::Bottom, false, "AdMob", 0, 0},
                      InsetCase{"BannersOff", BannerPosition::Bottom, true, "None", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MobileAdsBannerSourceTest, TheManagerIsTheScenesBannerSourceForItsLifeOnly) {
    MobileAdsFixture f;
    MobileAdsManager& manager = f.Create();
    EXPECT_EQ(f.ui.scene.Service<SafeAreaAdjuster::IBannerAdSource>(), &manager);
    f.ui.scene.Destroy(manager.Object());
    f.Frame();
    EXPECT_EQ(f.ui.scene.Service<SafeAreaAdjuster::IBannerAdSource>(), nullptr);
}

} // namespace
} // namespace Tovan::Fieldkit
