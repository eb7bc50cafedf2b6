// The full-screen house ad's close control, pressed with real pointer events: nothing to press
// until the network's delay has passed, then a press closes the ad and hides the view.
#include "ads/HouseAdView.h"

#include "ads/sdk/LocalAdNetwork.h"
#include "app/HouseAdBuilder.h"
#include "tests/platform/UITestScene.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace Tovan::Fieldkit {
namespace {

using B = HouseAdBuilder;

TEST(HouseAdViewTest, TheCloseControlClosesTheAdOnlyOnceItHasAppeared) {
    Testing::UITestScene ui{1080, 1920};
    LocalAdNetworkConfig config;
    config.latency = std::chrono::milliseconds(0);
    config.closeControlDelaySeconds = 2;
    LocalAdNetwork network(config);
    LocalFullScreenAd ad(network, LocalFullScreenAd::Kind::Interstitial,
                         {"Make a picture", "From your photo", nullptr}, true);
    std::atomic<int> closed = 0;
    ad.onAdClosed = [&] { ++closed; };
    HouseAdView& view = B::BuildFullScreen(ui.Root(), ad.Creative());
    EXPECT_FALSE(view.Object().ActiveSelf());
    ad.Show();
    view.SetAd(&ad);
    ui.Frame();

    // The close control's place, from the bottom-left corner.
    const Vector2 close{1080 - (40 + B::kCloseSize / 2), 1920 - (40 + B::kCloseSize / 2)};
    auto tap = [&] {
        ui.Down(0, close);
        ui.Up(0, close);
        ui.Frame();
    };
    tap();
    EXPECT_FALSE(view.closeControl->ActiveSelf());
    for (int frame = 0; frame < 2 * 60 + 2; ++frame) {
        ui.Frame();
    }
    ASSERT_TRUE(view.closeControl->ActiveSelf());
    EXPECT_EQ(closed, 0);
    tap();
    EXPECT_FALSE(view.Object().ActiveSelf());
    EXPECT_EQ(view.Ad(), nullptr);
    for (int wait = 0; wait < 2000 && closed == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad.IsOnScreen());
}

} // namespace
} // namespace Tovan::Fieldkit
