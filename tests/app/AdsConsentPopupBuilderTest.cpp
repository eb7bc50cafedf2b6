// The consent popup, pressed as a player would: each choice passes its consent number on and puts
// the popup away; the privacy-policy link opens the policy and leaves the popup up for a choice.
#include "app/AdsConsentPopupBuilder.h"

#include "platform/ui/UIButton.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using B = AdsConsentPopupBuilder;

// Builds the consent popup in a test scene, switches it on and presses it with pointer events,
// counting what its two callbacks receive. CentreOf gives the point to press by averaging two
// opposite corners of a control. One test runs through the buttons by name; the other presses
// beside the panel, over a button of the screen below.
Vector2 CentreOf(const SceneObject& object) {
    std::array<Vector2, 4> c = object.Rect().WorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

TEST(AdsConsentPopupBuilderTest, EachChoicePassesItsConsentOnAndThePolicyLinkKeepsThePopupUp) {
    struct Case {
        const char* button;
        int consent; // -1: no consent passed on
        bool policyOpened;
        bool staysUp;
    };
    const Case cases[] = {
        {B::kPersonalisedButtonName, 1, false, false},
        {B::kNonPersonalisedButtonName, 0, false, false},
        {B::kPrivacyPolicyButtonName, -1, true, true},
    };
    // Each case gets its own scene, popup and counters, so a choice made in one cannot affect the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Testing::UITestScene ui{1080, 1400};
        std::vector<int> consents;
        int policies = 0;
        B::Parts parts =
            B().Build(ui.Root(), {[&](int consent) { consents.push_back(consent); }, [&] { ++policies; }});
        EXPECT_FALSE(parts.root.ActiveSelf()) << "built switched off, for the ads manager to show";
        // The popup has to be active and have had a frame before its corners are read and pressed.
        parts.root.SetActive(true);
        ui.Frame();

        SceneObject* button = parts.root.Find(std::string("panel/") + c.button);
        ASSERT_NE(button, nullptr);
        ui.Down(0, CentreOf(*button));
        ui.Up(0, CentreOf(*button));
        ui.Frame();

        // The test is for below zero because 0 is a real consent number, that of the
        // non-personalised choice; only -1 expects an empty list.
        EXPECT_EQ(consents, c.consent < 0 ? std::vector<int>{} : std::vector<int>{c.consent});
        EXPECT_EQ(policies, c.policyOpened ? 1 : 0);
        EXPECT_EQ(parts.root.ActiveSelf(), c.staysUp);
    }
}

TEST(AdsConsentPopupBuilderTest, TheDimLayerTakesThePressesMeantForTheScreensBelow) {
    Testing::UITestScene ui{1080, 1400};
    SceneObject& below = ui.Box("below", 100, 100, 150, 150);
    int pressedBelow = 0;
    below.AddComponent<UIButton>()->onClick.Connect([&] { ++pressedBelow; });
    // No callbacks are given, as the press below is not meant to reach a choice.
    B::Parts parts = B().Build(ui.Root(), {});
    parts.root.SetActive(true);
    ui.Frame();
    // This point is the centre of the button below, so a press let through would raise the count.
    ui.Down(0, {100, 100});
    ui.Up(0, {100, 100});
    ui.Frame();
    EXPECT_EQ(pressedBelow, 0);
    EXPECT_TRUE(parts.root.ActiveSelf()) << "a press beside the panel makes no choice";
}

} // namespace
} // namespace Tovan::Hueset
