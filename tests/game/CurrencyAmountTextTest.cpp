// The coin count follows the controller's coins from frame to frame, and waits quietly without one.
#include "game/CurrencyAmountText.h"

#include "tests/game/GameTestScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestScene;

TEST(CurrencyAmountText, ShowsTheCoinsAndFollowsTheirChanges) {
    GameTestScene s;
    SceneObject& label = s.ui.Root().CreateChild("coins");
    auto* text = label.AddComponent<UIText>();
    label.AddComponent<CurrencyAmountText>();
    s.Frame();
    EXPECT_EQ(text->Text(), "100");
    s.game->AddCurrency(25);
    s.Frame();
    EXPECT_EQ(text->Text(), "125");
    // Takes away exactly what is left, 100 + 25 - 125, so the label must show a plain zero.
    s.game->AddCurrency(-125);
    s.Frame();
    EXPECT_EQ(text->Text(), "0");
}

TEST(CurrencyAmountText, ACompletionsAwardIsCountedUpToAfterAPause) {
    // A 2 x 1 picture of one colour that pays 5 coins; frames are a tenth of a second.
    PictureInformation picture{Testing::GridPicture("award", 2, 1, 1, [](int, int) { return 0; })};
    GameTestScene s;
    SceneObject& label = s.ui.Root().CreateChild("coins");
    auto* text = label.AddComponent<UIText>();
    auto* coins = label.AddComponent<CurrencyAmountText>();
    // At a tenth of a second a frame the pause lasts 5 frames and the count 10. The 17 frames
    // below therefore cover both, with two to spare.
    coins->awardCountDelay = 0.5f;
    coins->awardCountDuration = 1;
    s.Open(picture);
    ASSERT_EQ(text->Text(), "100");
    s.game->CompleteActiveLevel();
    // The controller's balance jumps to the full amount at once; only the label lags behind.
    ASSERT_EQ(s.game->CurrencyAmount(), 100 + picture.AwardAmount());
    std::vector<std::string> shown;
    for (int frame = 0; frame < 17; ++frame) {
        s.Frame();
        shown.push_back(text->Text());
    }
    // The fourth frame, 0.4 seconds in, is still inside the pause of 0.5.
    EXPECT_EQ(shown[3], "100") << "still the coins before, while the popup shows the award";
    EXPECT_EQ(shown.back(), std::to_string(100 + picture.AwardAmount()));
    // Compared as numbers, because as text "99" would sort after "100". Equal neighbours are
    // allowed, as in the pause.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) < std::stoi(b);
    })) << "counting up, never down";
    // The eleventh frame, 1.1 seconds in, is 0.6 seconds into the one-second count.
    EXPECT_NE(shown[10], shown.back()) << "on its way half-way through the count";
    // Coins spent show at once.
    s.game->AddCurrency(-5);
    s.Frame();
    EXPECT_EQ(text->Text(), "100");
}

TEST(CurrencyAmountText, WithoutAControllerTheTextIsLeftAlone) {
    // This scene has no game controller, so the placeholder must survive a frame.
    Tovan::Testing::UITestScene ui;
    SceneObject& label = ui.Root().CreateChild("coins");
    auto* text = label.AddComponent<UIText>();
    text->SetText("--");
    label.AddComponent<CurrencyAmountText>();
    ui.Frame();
    EXPECT_EQ(text->Text(), "--");
}

} // namespace
} // namespace Tovan::Hueset
