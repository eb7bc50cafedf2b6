// The consent popup's gate: a request made while the player may not be interrupted waits, and the
// popup comes up, once, as soon as it may; without a request nothing comes up.
#include "ads/ConsentPopupGate.h"

#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

TEST(ConsentPopupGateTest, ARequestWaitsUntilThePopupMayComeAndIsAnsweredOnce) {
    Testing::UITestScene ui;
    SceneObject& popup = ui.Root().CreateChild("popup");
    popup.SetActive(false);
    SceneObject& object = ui.scene.CreateObject("gate");
    SceneObject& request = object.CreateChild("request");
    request.SetActive(false);
    bool painting = true;
    auto* gate = object.AddComponent<ConsentPopupGate>();
    gate->request = &request;
    gate->popup = &popup;
    gate->canShow = [&] { return !painting; };

    painting = false;
    ui.Frame();
    EXPECT_FALSE(popup.ActiveSelf()) << "nothing asked for";

    painting = true;
    request.SetActive(true);
    ui.Frame();
    ui.Frame();
    EXPECT_FALSE(popup.ActiveSelf()) << "held back while the player paints";

    painting = false;
    ui.Frame();
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_FALSE(request.ActiveSelf());

    // The player puts it away without answering: it does not come back in this run.
    popup.SetActive(false);
    ui.Frame();
    EXPECT_FALSE(popup.ActiveSelf());
}

} // namespace
} // namespace Tovan::Fieldkit
