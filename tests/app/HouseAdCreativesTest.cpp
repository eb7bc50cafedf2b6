// The house ads' creatives: each kind's title and line, and the picture it carries.
#include "app/HouseAdCreatives.h"

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

namespace Tovan::Fieldkit {
namespace {

// One already built creative beside the texts it should carry, so a row in the list below covers a
// factory call and its exact wording together.
struct CreativeCase {
    HouseAdCreative creative;
    std::string title;
    std::string line;
    // Only the presence of a texture is compared, so a creative carrying the wrong picture would
    // still pass.
    bool hasPicture;
};

class HouseAdCreativesTest : public ::testing::TestWithParam<CreativeCase> {};

TEST_P(HouseAdCreativesTest, EachKindSaysWhatItOffers) {
    const CreativeCase& c = GetParam();
    EXPECT_EQ(c.creative.title, c.title);
    EXPECT_EQ(c.creative.line, c.line);
    EXPECT_EQ(c.creative.texture != nullptr, c.hasPicture);
}

// Stands in for real artwork: the test reads no pixels, so size and filter don't affect the
// result.
std::shared_ptr<Texture> Picture() {
    return std::make_shared<Texture>(4, 4, FilterMode::Point);
}

// The count picks the wording: 40 gives "40 pictures waiting", while 1 gives "A picture waiting"
// with no numeral. The Food row also omits the picture argument, so its texture must be null.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, HouseAdCreativesTest,
    ::testing::Values(CreativeCase{HouseAdCreatives::CategoryToTry("Animals", 40, Picture()), "Try Animals",
                                   "40 pictures waiting for your colours", true},
                      CreativeCase{HouseAdCreatives::CategoryToTry("Food", 1), "Try Food",
                                   "A picture waiting for your colours", false},
                      CreativeCase{HouseAdCreatives::MakeFromPhoto(), "Make a picture from your photo",
                                   "Turn a snapshot into your own colour-by-number", false},
                      CreativeCase{HouseAdCreatives::PictureUnlocked("Sunflower", Picture()),
                                   "Sunflower is unlocked", "Colour it now", true}));

} // namespace
} // namespace Tovan::Fieldkit
