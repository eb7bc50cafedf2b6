// The coin count follows the controller's coins from frame to frame, and waits quietly without one.
#include "game/CurrencyAmountText.h"

#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>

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
    s.game->AddCurrency(-125);
    s.Frame();
    EXPECT_EQ(text->Text(), "0");
}

TEST(CurrencyAmountText, WithoutAControllerTheTextIsLeftAlone) {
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
