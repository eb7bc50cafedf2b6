// The ads canvas over the game: its loading layer, once switched on, takes every press meant for
// the screens and popups under it, and lets them through again once switched off.
#include "app/AdsOverlayBuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

TEST(AdsOverlayBuilderTest, TheLoadingLayerBlocksPressesOnlyWhileItIsUp) {
    Testing::UITestScene ui{1080, 1920};
    SceneObject& below = ui.Box("below", 540, 960, 300, 300);
    int presses = 0;
    below.AddComponent<UIButton>()->onClick.Connect([&] { ++presses; });
    AdsOverlayBuilder::Parts parts = AdsOverlayBuilder::Build(ui.scene);
    parts.canvas.GetComponent<Canvas>()->SetScreenSize(1080, 1920);
    EXPECT_FALSE(parts.loadingLayer.ActiveSelf());
    auto press = [&] {
        ui.Frame();
        ui.Down(0, {540, 960});
        ui.Up(0, {540, 960});
        ui.Frame();
    };
    press();
    EXPECT_EQ(presses, 1) << "the empty ad area lets presses through";
    parts.loadingLayer.SetActive(true);
    press();
    EXPECT_EQ(presses, 1);
    parts.loadingLayer.SetActive(false);
    press();
    EXPECT_EQ(presses, 2);
}

} // namespace
} // namespace Tovan::Hueset
