// The house ads' presenter over the game's own network: a card for the full-screen ad the network
// has put on screen, taken down when the player closes it or the network lets go of the ad, and a
// banner strip exactly while the banner view is loaded and visible, its height the view's pixels
// in canvas units.
#include "ads/HouseAdPresenter.h"

#include "ads/HouseAdView.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "app/HouseAdBuilder.h"
#include "platform/ui/UIText.h"
#include "tests/platform/UITestScene.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace Tovan::Fieldkit {
namespace {

class HouseAdPresenterTest : public ::testing::Test {
protected:
    HouseAdPresenterTest() {
        LocalAdNetworkConfig config;
        config.latency = std::chrono::milliseconds(0);
        config.closeControlDelaySeconds = 0.5f;
        config.density = 3;
        config.creatives = {{"Try Animals", "Forty pictures waiting", nullptr}};
        network = std::make_unique<LocalAdNetwork>(config);
        SceneObject& area = ui.Root().CreateChild("ad_area");
        presenter = area.AddComponent<HouseAdPresenter>();
        presenter->adArea = &area;
        presenter->buildFullScreen = [](SceneObject& parent,
                                        const HouseAdCreative& creative) -> HouseAdView& {
            return HouseAdBuilder::BuildFullScreen(parent, creative);
        };
        presenter->buildBanner = [](SceneObject& parent, const HouseAdCreative& creative, float height,
                                    BannerPosition position) -> SceneObject& {
            return HouseAdBuilder::BuildBanner(parent, creative, height, position);
        };
        presenter->fullScreenAds = [this] { return held; };
        presenter->bannerView = [this] { return banner.get(); };
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            ui.Frame(dt);
        }
    }
    // Until the network's thread has answered everything asked of it.
    void Settle() {
        for (int wait = 0; wait < 2000 && network->PendingAnswers() > 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static Vector2 CentreOf(const SceneObject& object) {
        std::array<Vector2, 4> c = object.Rect().WorldCorners();
        return (c[0] + c[2]) * 0.5f;
    }

    Testing::UITestScene ui{1080, 1920};
    std::unique_ptr<LocalAdNetwork> network;
    HouseAdPresenter* presenter = nullptr;
    std::vector<LocalFullScreenAd*> held;
    std::unique_ptr<LocalBannerView> banner;
};

TEST_F(HouseAdPresenterTest, AFullScreenAdGetsACardWhileOnScreenAndLosesItWhenClosed) {
    LocalFullScreenAd ad(*network, LocalFullScreenAd::Kind::Interstitial,
                         {"Make a picture", "From a photo", nullptr}, true);
    held = {&ad};
    Frames(2);
    EXPECT_EQ(presenter->FullScreenView(), nullptr) << "a loaded ad is not on screen until shown";

    ad.Show();
    Frames(1);
    HouseAdView* view = presenter->FullScreenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Ad(), &ad);
    EXPECT_EQ(view->Object().Find("card/title")->GetComponent<UIText>()->Text(), "Make a picture");

    Frames(40);
    ASSERT_TRUE(view->closeControl->ActiveSelf());
    Vector2 close = CentreOf(*view->closeControl);
    ui.Down(0, close);
    ui.Up(0, close);
    Frames(2);
    EXPECT_EQ(presenter->FullScreenView(), nullptr);
    EXPECT_FALSE(ad.IsOnScreen());
    Settle();
}

TEST_F(HouseAdPresenterTest, ACardWhoseAdTheNetworkLetGoOfIsTakenDownWithoutReadingTheAd) {
    auto ad = std::make_unique<LocalFullScreenAd>(*network, LocalFullScreenAd::Kind::Rewarded,
                                                  HouseAdCreative{"Colour it now", "", nullptr}, true);
    held = {ad.get()};
    ad->Show();
    Frames(1);
    ASSERT_NE(presenter->FullScreenView(), nullptr);
    // The network lets go of the ad while it is drawn; the card must go in the same frame.
    held.clear();
    ad.reset();
    Frames(1);
    EXPECT_EQ(presenter->FullScreenView(), nullptr);
    Settle();
}

TEST_F(HouseAdPresenterTest, TheBannerStripShowsExactlyWhileTheViewIsLoadedAndVisible) {
    banner =
        std::make_unique<LocalBannerView>(*network, "banner", BannerSize::Banner, BannerPosition::Bottom);
    banner->Show();
    Frames(1);
    EXPECT_EQ(presenter->BannerStrip(), nullptr) << "nothing to draw before the banner has loaded";

    banner->LoadAd({});
    Settle();
    Frames(1);
    SceneObject* strip = presenter->BannerStrip();
    ASSERT_NE(strip, nullptr);
    // 50 units at density 3 on a canvas of one unit per pixel.
    EXPECT_FLOAT_EQ(strip->Rect().SizeDelta().y, 150);
    EXPECT_EQ(strip->Find("text/title")->GetComponent<UIText>()->Text(), "Try Animals");

    banner->Hide();
    Frames(1);
    EXPECT_EQ(presenter->BannerStrip(), nullptr);
    banner->Show();
    Frames(1);
    EXPECT_NE(presenter->BannerStrip(), nullptr);
    banner.reset();
    Frames(1);
    EXPECT_EQ(presenter->BannerStrip(), nullptr);
}

} // namespace
} // namespace Tovan::Fieldkit
