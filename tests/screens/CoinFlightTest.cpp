// The coins of an award fly from the award line to the counter, one after another, and are gone
// once they arrive; without a counter on screen nothing flies.
#include "screens/CoinFlight.h"

#include "platform/scene/UIRect.h"
#include "tests/platform/UITestScene.h"
#include "ui/UIBuilder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

class CoinFlightTest : public ::testing::Test {
protected:
    Testing::UITestScene ui{800, 1000};
    CoinFlight* flight = nullptr;
    SceneObject* to = nullptr;

    void SetUp() override {
        SceneObject& award = ui.Box("award", 200, 300, 40, 40);
        to = &ui.Box("counter", 700, 900, 80, 40);
        SceneObject& flock = ui.Root().CreateChild("flock");
        UIBuilder::Stretch(flock);
        flight = flock.AddComponent<CoinFlight>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& coin = flock.CreateChild("coin");
            UIBuilder::Centre(coin, {20, 20});
            coin.SetActive(false);
            flight->coins.push_back(&coin);
        }
        flight->from = &award.Rect();
        flight->to = &to->Rect();
        flight->delay = 0.2f;
        flight->stagger = 0.1f;
        flight->duration = 0.5f;
    }
    Vector2 Centre(int coin) const {
        auto corners = flight->coins[static_cast<size_t>(coin)]->Rect().WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    int Flying() const {
        int count = 0;
        for (SceneObject* coin : flight->coins) {
            count += coin->ActiveSelf() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CoinFlightTest, CoinsFlyOneAfterAnotherFromTheAwardToTheCounterAndVanish) {
    flight->Fly();
    ui.Frame(0.1f);
    EXPECT_EQ(Flying(), 0) << "not before the delay";
    ui.Frame(0.15f); // 0.25 s: the first coin has just left
    EXPECT_EQ(Flying(), 1);
    // A tenth of its flight, eased out: 19 % of the way from the award (x 200) to the counter (700).
    EXPECT_NEAR(Centre(0).x, 295, 1);
    ui.Frame(0.25f); // 0.5 s: all three in the air, the first furthest on
    EXPECT_EQ(Flying(), 3);
    EXPECT_GT(Centre(0).x, Centre(1).x);
    EXPECT_GT(Centre(1).x, Centre(2).x);
    for (int i = 0; i < 6; ++i) {
        ui.Frame(0.1f);
    }
    EXPECT_EQ(Flying(), 0) << "arrived and gone";
    EXPECT_FALSE(flight->IsFlying());
}

TEST_F(CoinFlightTest, NothingFliesWithoutTheCounterOnScreen) {
    to->SetActive(false);
    flight->Fly();
    for (int i = 0; i < 5; ++i) {
        ui.Frame(0.1f);
    }
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(flight->IsFlying());
}

} // namespace
} // namespace Tovan::Hueset
