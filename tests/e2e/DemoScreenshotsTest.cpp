// Reads back the shots that the real game binary wrote on its demo script and checks that they show
// the demo: its panel, text, masked image and list, and the swatch recoloured by the button press.
#include "tests/app/DemoShotChecks.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Tovan {
namespace {

const std::filesystem::path kShots = HUESET_E2E_SHOTS;

TEST(DemoScreenshots, BeforeThePressShowTheDemoAsBuilt) {
    TexturePtr before = Testing::DecodeScreenshot(kShots / "demo-before.png");
    ASSERT_TRUE(before);
    Testing::ExpectDemoAsBuilt(*before);
}

TEST(DemoScreenshots, AfterThePressTheSwatchIsRecoloured) {
    TexturePtr after = Testing::DecodeScreenshot(kShots / "demo-after.png");
    ASSERT_TRUE(after);
    Testing::ExpectDemoRecoloured(*after);
}

} // namespace
} // namespace Tovan
