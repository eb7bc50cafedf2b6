// Tests of the safe-area adjuster with a fixed safe area and a banner source.
#include "ui/SafeAreaAdjuster.h"

#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

// Feeds the adjuster a chosen safe area and a fake banner source, and checks how far it pulls in
// the top and bottom offsets of its rect. Both fakes reach it as scene services, so a test fills
// in their fields and registers them before the first frame. Later banner changes reach the
// adjuster through the fake's signals, and it reads the fields again when one is emitted. Insets
// and banner heights are in pixels while offsets are in UI units, so each expected offset is half
// the pixel sum.
class FixedSafeArea : public SafeAreaAdjuster::IDeviceSafeArea {
public:
    float topInset = 0;
    float bottomInset = 0;
    // The rectangle's y counts up from the bottom edge. With insets of 88 and 40 on an 800 x 800
    // screen it is {0, 40, 800, 672}.
    Rectangle SafeArea(Vector2 screen) const override {
        return {0, bottomInset, screen.x, screen.y - topInset - bottomInset};
    }
};

class FakeBanner : public SafeAreaAdjuster::IBannerAdSource {
public:
    bool initialized = true;
    bool enabled = true;
    float height = 0;
    bool atTop = false;
    Signal<> initializedEvent;
    Signal<> adsRemovedEvent;
    Signal<> bannerLoadedEvent;

    bool IsInitialized() const override { return initialized; }
    bool AreBannerAdsEnabled() const override { return enabled; }
    float GetBannerHeightInPixels() const override { return height; }
    bool IsBannerAtTop() const override { return atTop; }
    Signal<>& InitializedEvent() override { return initializedEvent; }
    Signal<>& AdsRemovedEvent() override { return adsRemovedEvent; }
    Signal<>& BannerAdLoadedEvent() override { return bannerLoadedEvent; }
};

class Adjuster : public Cloneable<Adjuster, SafeAreaAdjuster> {};

// An 800 x 800 window over a 400 x 400 design: two pixels per UI unit.
class SafeAreaAdjusterTest : public ::testing::Test {
protected:
    SafeAreaAdjusterTest() {
        ui.canvas->referenceResolution = {400, 400};
        ui.canvas->SetScreenSize(800, 800);
        SceneObject& object = ui.Root().CreateChild("screen");
        object.Rect().SetAnchors({0, 0}, {1, 1});
        // The sides get offsets other than zero so that a test notices if the adjuster overwrites
        // them. They also make the rect 400 - 6 - 4 = 390 units wide.
        object.Rect().SetOffsetMin({6, 0});
        object.Rect().SetOffsetMax({-4, 0});
        adjuster = object.AddComponent<Adjuster>();
    }
    Vector2 OffsetMin() const { return adjuster->Object().Rect().OffsetMin(); }
    Vector2 OffsetMax() const { return adjuster->Object().Rect().OffsetMax(); }

    // Services outlive the scene that uses them.
    FixedSafeArea device;
    FakeBanner banner;
    // Members are destroyed in reverse order, so declaring the scene last takes it down while the
    // services and their signals still exist.
    Testing::UITestScene ui{800, 800};
    Adjuster* adjuster = nullptr;
};

// Expected values are distances from the edges, so both are positive. The top one is negated when
// compared, because OffsetMax goes below zero as the top edge moves down.
struct InsetCase {
    const char* name;
    float deviceTop, deviceBottom;
    bool adjustForBanner, bannersEnabled, bannerAtTop;
    float bannerHeight;
    float expectedTop, expectedBottom; // in UI units
};

class SafeAreaInsetTest : public SafeAreaAdjusterTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(SafeAreaInsetTest, PullsTheEdgesInByTheInsets) {
    const InsetCase& c = GetParam();
    device.topInset = c.deviceTop;
    device.bottomInset = c.deviceBottom;
    banner.enabled = c.bannersEnabled;
    banner.atTop = c.bannerAtTop;
    banner.height = c.bannerHeight;
    // The adjuster exists already, but no frame has run since it was added, so it finds the
    // services in place when it first adjusts.
    ui.scene.SetService<SafeAreaAdjuster::IDeviceSafeArea>(&device);
    ui.scene.SetService<SafeAreaAdjuster::IBannerAdSource>(&banner);
    adjuster->adjustForBannerAd = c.adjustForBanner;
    ui.Frame();
    EXPECT_FLOAT_EQ(OffsetMax().y, -c.expectedTop);
    EXPECT_FLOAT_EQ(OffsetMin().y, c.expectedBottom);
    // Horizontal offsets are the scene's own.
    EXPECT_FLOAT_EQ(OffsetMin().x, 6);
    EXPECT_FLOAT_EQ(OffsetMax().x, -4);
}

// The banner adds to the inset on its own side only. On top that is (88 + 100) / 2 = 94 with 20
// left at the bottom; at the bottom it is (40 + 100) / 2 = 70 with 44 left on top. It counts only
// when the adjuster asks for it and banners are enabled.
INSTANTIATE_TEST_SUITE_P(
    Insets, SafeAreaInsetTest,
    ::testing::Values(InsetCase{"none", 0, 0, true, true, false, 0, 0, 0},
                      InsetCase{"notch_and_home_bar", 88, 40, false, true, false, 100, 44, 20},
                      InsetCase{"top_banner", 88, 40, true, true, true, 100, 94, 20},
                      InsetCase{"bottom_banner", 88, 40, true, true, false, 100, 44, 70},
                      InsetCase{"banners_not_enabled", 88, 40, true, false, false, 100, 44, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeAreaAdjusterTest, WithoutServicesTheWholeWindowIsUsed) {
    // Starting from -50 shows that the adjuster writes the offset back to 0; an offset that was 0
    // already would prove nothing.
    adjuster->Object().Rect().SetOffsetMax({-4, -50});
    ui.Frame();
    EXPECT_FLOAT_EQ(OffsetMax().y, 0);
    EXPECT_FLOAT_EQ(OffsetMin().y, 0);
    EXPECT_EQ(adjuster->Object().Rect().Size(), Vector2(390, 400));
}

TEST_F(SafeAreaAdjusterTest, AdjustsAgainWhenTheAdsLayerStartsAndWhenBannersChange) {
    banner.initialized = false;
    banner.height = 0;
    adjuster->adjustForBannerAd = true;
    ui.scene.SetService<SafeAreaAdjuster::IBannerAdSource>(&banner);
    ui.Frame();
    EXPECT_FLOAT_EQ(OffsetMin().y, 0);

    banner.height = 100;
    banner.initialized = true;
    // The adjustment happens inside Emit, with no frame in between: 100 pixels at the bottom
    // become 50 units.
    banner.initializedEvent.Emit();
    EXPECT_FLOAT_EQ(OffsetMin().y, 50);
    // It stopped listening to the start-up.
    banner.height = 60;
    banner.initializedEvent.Emit();
    EXPECT_FLOAT_EQ(OffsetMin().y, 50);
    // The height has been 60 since before the previous signal, but only this one makes the
    // adjuster read it: 60 / 2 = 30.
    banner.bannerLoadedEvent.Emit();
    EXPECT_FLOAT_EQ(OffsetMin().y, 30);
    banner.enabled = false;
    banner.adsRemovedEvent.Emit();
    EXPECT_FLOAT_EQ(OffsetMin().y, 0);
}

TEST_F(SafeAreaAdjusterTest, ABannerThatArrivesDuringAStrokeMovesTheScreenOnlyAfterIt) {
    banner.height = 0;
    adjuster->adjustForBannerAd = true;
    ui.scene.SetService<SafeAreaAdjuster::IBannerAdSource>(&banner);
    ui.Frame();
    ASSERT_FLOAT_EQ(OffsetMin().y, 0);

    // The finger has to be down before the signal arrives. With no press held, the same signal
    // moves the screen at once.
    ui.Down(0, {400, 400});
    ui.Frame();
    banner.height = 100;
    banner.bannerLoadedEvent.Emit();
    ui.Move(0, {420, 400});
    ui.Frame();
    EXPECT_FLOAT_EQ(OffsetMin().y, 0) << "the screen holds still under the finger";
    ui.Up(0, {420, 400});
    ui.Frame();
    EXPECT_FLOAT_EQ(OffsetMin().y, 50) << "and makes room once the finger lifts";
}

TEST_F(SafeAreaAdjusterTest, StopsListeningWhenDestroyed) {
    ui.scene.SetService<SafeAreaAdjuster::IBannerAdSource>(&banner);
    ui.Frame();
    ui.scene.Destroy(adjuster->Object());
    ui.Frame();
    EXPECT_TRUE(banner.adsRemovedEvent.Empty());
    EXPECT_TRUE(banner.bannerLoadedEvent.Empty());
    // Emitting with no listener left must do nothing. A connection that outlived the adjuster
    // would be called here on a destroyed object.
    banner.bannerLoadedEvent.Emit();
}

TEST_F(SafeAreaAdjusterTest, AnAdjusterInsideAnotherIsNotPulledInTwice) {
    device.topInset = 88;
    device.bottomInset = 40;
    banner.height = 100;
    ui.scene.SetService<SafeAreaAdjuster::IDeviceSafeArea>(&device);
    ui.scene.SetService<SafeAreaAdjuster::IBannerAdSource>(&banner);
    SceneObject& tabObject = adjuster->Object().CreateChild("tab");
    tabObject.Rect().SetAnchors({0, 0}, {1, 1});
    tabObject.AddComponent<Adjuster>();
    SceneObject& bannerTabObject = adjuster->Object().CreateChild("banner_tab");
    bannerTabObject.Rect().SetAnchors({0, 0}, {1, 1});
    auto* bannerTab = bannerTabObject.AddComponent<Adjuster>();
    // The outer adjuster takes the device insets, 88 / 2 = 44 and 40 / 2 = 20, so the plain tab
    // has nothing left to add. This one adds only the banner, 100 / 2 = 50, and not 20 + 50 = 70.
    bannerTab->adjustForBannerAd = true;
    ui.Frame();
    EXPECT_FLOAT_EQ(OffsetMax().y, -44);
    EXPECT_FLOAT_EQ(OffsetMin().y, 20);
    EXPECT_FLOAT_EQ(tabObject.Rect().OffsetMax().y, 0);
    EXPECT_FLOAT_EQ(tabObject.Rect().OffsetMin().y, 0);
    // The outer one leaves no room for the banner, so the inner one that asks for it takes it.
    EXPECT_FLOAT_EQ(bannerTabObject.Rect().OffsetMin().y, 50);
}

} // namespace
} // namespace Tovan
