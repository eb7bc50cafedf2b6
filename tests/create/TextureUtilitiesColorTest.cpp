// Colour space, colour distances and the threshold palette of TextureUtilities.
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using Tovan::Color;

namespace {

// Holds one row of the distance tables, shared by two parameterised suites: one for the Lab
// distance and one for the plain RGB distance. The single tests after them follow a colour through
// the conversion, from linear light to XYZ to Lab, and then through what is built on the
// distances: finding the closest palette item and adding a colour under a threshold. The last ones
// cover painting a palette into a texture, averaging a block of pixels and forming index keys.
// Expected values are worked out apart from the code wherever a formula is tested.
struct DiffCase {
    const char* name;
    Color first;
    Color second;
    float expected;
};

// Worked out by hand from the conversion formulas (XYZ on 0..1, white point on 0..100).
const DiffCase kLabDiffCases[] = {
    {"WhiteToBlack", Color::White(), Color::Black(), 8.991442f},
    {"WhiteToMiddleGrey", Color::White(), Color(0.5f, 0.5f, 0.5f), 7.058026f},
    {"WhiteToRed", Color::White(), Color(1, 0, 0), 11.551312f},
    {"BlackToBlue", Color::Black(), Color(0, 0, 1), 13.298480f},
    {"GreenToRed", Color(0, 1, 0), Color(1, 0, 0), 23.179783f},
    {"YellowToCyan", Color(1, 1, 0), Color(0, 1, 1), 16.016216f},
    {"BlackToOneRedStep", Color::Black(), Color(16 / 255.0f, 0, 0), 0.048366f},
    {"TwoDarkColours", Color(0.02f, 0.03f, 0.01f), Color(0.03f, 0.01f, 0.02f), 0.038507f},
    {"SameColour", Color(0.3f, 0.6f, 0.9f), Color(0.3f, 0.6f, 0.9f), 0.0f},
    {"AlphaIsIgnored", Color(0.3f, 0.6f, 0.9f, 1), Color(0.3f, 0.6f, 0.9f, 0), 0.0f},
};

class LabDiff : public testing::TestWithParam<DiffCase> {};

// Both orders are measured because the distance must be symmetric. For white against middle grey,
// grey's Y of 0.2140411 over 100 stays on the straight line and gives an L of 1.933416; white's L
// is 8.991442, and the difference is 7.058026.
TEST_P(LabDiff, MatchesTheCompressedScale) {
    const DiffCase& c = GetParam();
    EXPECT_NEAR(TextureUtilities::GetColorDiff(c.first, c.second), c.expected, 1e-4f);
    EXPECT_NEAR(TextureUtilities::GetColorDiff(c.second, c.first), c.expected, 1e-4f);
}

// The row's name becomes part of the test's name, so it must be unique in its table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(TextureUtilities, LabDiff, testing::ValuesIn(kLabDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A step is 16/255 = 0.0627451, the spacing of the quantised colours in the palette conversion.
// Two channels multiply it by the root of 2 and three by the root of 3, which is also the distance
// from white to black.
const DiffCase kRgbDiffCases[] = {
    {"OneStepInOneChannel", Color::Black(), Color(16 / 255.0f, 0, 0), 0.0627451f},
    {"OneStepInTwoChannels", Color::Black(), Color(16 / 255.0f, 16 / 255.0f, 0), 0.0887357f},
    {"OneStepInAllChannels", Color::Black(), Color(16 / 255.0f, 16 / 255.0f, 16 / 255.0f), 0.1086777f},
    {"WhiteToBlack", Color::White(), Color::Black(), 1.7320508f},
    {"AlphaIsIgnored", Color(0.2f, 0.4f, 0.6f, 1), Color(0.2f, 0.4f, 0.6f, 0), 0.0f},
};

class RgbDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(RgbDiff, IsThePlainDistance) {
    const DiffCase& c = GetParam();
    EXPECT_NEAR(TextureUtilities::GetColorDiff2(c.first, c.second), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(TextureUtilities, RgbDiff, testing::ValuesIn(kRgbDiffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextureUtilities, LinearisationSwitchesAboveTheSrgbKnee) {
    // The knee itself still belongs to the straight part, a division by 12.92; only larger values
    // take the power curve.
    EXPECT_FLOAT_EQ(TextureUtilities::RGBToXYZHelper(0.04045f), 0.04045f / 12.92f);
    EXPECT_NEAR(TextureUtilities::RGBToXYZHelper(0.5f), 0.2140411f, 1e-6f);
    EXPECT_FLOAT_EQ(TextureUtilities::RGBToXYZHelper(1.0f), 1.0f);
}

TEST(TextureUtilities, XyzStaysOnTheUnitScale) {
    float x = 0, y = 0, z = 0;
    TextureUtilities::RGBToXYZ(Color::White(), x, y, z);
    // White's Y is 1 and not 100; the small Lab numbers in the other tests follow from this scale.
    EXPECT_NEAR(x, 0.950456f, 1e-5f);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
    EXPECT_NEAR(z, 1.088754f, 1e-5f);
}

TEST(TextureUtilities, LabThresholdIsComparedInDoublePrecision) {
    // 0.008856f lies just above the double 0.008856, so it takes the cube root, not the line.
    const float t = 0.008856f;
    // If the limit were a float as well, t would equal it instead of lying above it.
    EXPECT_FLOAT_EQ(TextureUtilities::XYZToLABHelper(t), std::pow(t, 0.33333334f));
    const float below = 0.008855f;
    EXPECT_FLOAT_EQ(TextureUtilities::XYZToLABHelper(below), 7.787f * below + 0.13793103f);
}

TEST(TextureUtilities, LabOfWhiteAndBlack) {
    float l = 0, a = 0, b = 0;
    TextureUtilities::RGBToLAB(Color::White(), l, a, b);
    // Y = 1 over a white point of 100 is 0.01, whose cube root is 0.215443; 116 times that less 16
    // gives 8.9914, not the usual 100.
    EXPECT_NEAR(l, 8.991442f, 1e-4f);
    EXPECT_NEAR(a, -0.000529f, 1e-4f);
    EXPECT_NEAR(b, 0.001003f, 1e-4f);
    TextureUtilities::RGBToLAB(Color::Black(), l, a, b);
    // Black takes the straight line, where 116 * 0.13793103 - 16 misses zero by a rounding error,
    // hence the tolerance.
    EXPECT_NEAR(l, 0.0f, 1e-5f);
    EXPECT_NEAR(a, 0.0f, 1e-5f);
    EXPECT_NEAR(b, 0.0f, 1e-5f);
}

TEST(TextureUtilities, LabColorHoldsTheConvertedTriple) {
    const Color red(1, 0, 0);
    float l = 0, a = 0, b = 0;
    TextureUtilities::RGBToLAB(red, l, a, b);
    const LABColor lab(red);
    EXPECT_EQ(lab.l, l);
    EXPECT_EQ(lab.a, a);
    EXPECT_EQ(lab.b, b);
}

TEST(TextureUtilities, ClosestItemOfAnEmptyPaletteIsNone) {
    std::vector<PaletteItem> palette;
    float diff = 0;
    EXPECT_EQ(TextureUtilities::GetClosestPaletteItem(Color::White(), palette, diff), nullptr);
    // With nothing to compare, the distance is the largest float, so it lies above every usable
    // threshold.
    EXPECT_EQ(diff, std::numeric_limits<float>::max());
}

TEST(TextureUtilities, ClosestItemTakesAnEqualColourAtOnce) {
    // The equal colour comes last; it still wins with distance 0 over an earlier near one.
    std::vector<PaletteItem> palette{PaletteItem(Color(0.5f, 0.5f, 0.5f)),
                                     PaletteItem(Color(0.2f, 0.4f, 0.6f))};
    // Starts at 1 so that the check for 0 proves the function wrote it.
    float diff = 1;
    const PaletteItem* found =
        TextureUtilities::GetClosestPaletteItem(Color(0.2f, 0.4f, 0.6f + 1e-6f), palette, diff);
    EXPECT_EQ(found, &palette[1]);
    EXPECT_EQ(diff, 0.0f);
}

TEST(TextureUtilities, ClosestItemKeepsTheEarliestOfEqualDistances) {
    const Color grey(0.5f, 0.5f, 0.5f);
    std::vector<PaletteItem> palette{PaletteItem(Color::Black()), PaletteItem(grey), PaletteItem(grey),
                                     PaletteItem(Color::White())};
    float diff = 0;
    const PaletteItem* found =
        TextureUtilities::GetClosestPaletteItem(Color(0.45f, 0.45f, 0.45f), palette, diff);
    // Items 1 and 2 have the same colour; the later one is not strictly closer and so does not
    // replace the earlier.
    EXPECT_EQ(found, &palette[1]);
    EXPECT_FLOAT_EQ(diff, TextureUtilities::GetColorDiff(Color(0.45f, 0.45f, 0.45f), grey));
}

TEST(TextureUtilities, ColourWithinTheThresholdJoinsTheClosestItem) {
    const Color dark(0.1f, 0.1f, 0.1f);
    const Color darker(0.12f, 0.1f, 0.1f);
    const float distance = TextureUtilities::GetColorDiff(darker, dark);
    struct Case {
        float threshold;
        size_t expectedItems;
    };
    // The threshold is inclusive: a distance equal to it still joins, while one percent less makes
    // a second item.
    const Case cases[] = {{distance, 1}, {distance * 2, 1}, {distance * 0.99f, 2}, {0, 2}};
    for (const Case& c : cases) {
        // Each case needs its own palette, because adding a colour changes the list and the mean
        // of the item it joins.
        std::vector<PaletteItem> palette;
        TextureUtilities::AddColorToPalette(dark, 0, 0, palette, c.threshold);
        TextureUtilities::AddColorToPalette(darker, 1, 0, palette, c.threshold);
        ASSERT_EQ(palette.size(), c.expectedItems) << "threshold " << c.threshold;
        if (c.expectedItems == 1) {
            EXPECT_EQ(palette[0].xCoords, (std::vector<int>{0, 1}));
            // Joining moves the item's colour to the mean of its cells: (0.1 + 0.12) / 2 = 0.11.
            EXPECT_FLOAT_EQ(palette[0].color.r, 0.11f);
        } else {
            EXPECT_EQ(palette[1].color, darker);
            EXPECT_EQ(palette[1].xCoords, (std::vector<int>{1}));
        }
    }
}

// The distance between equal colours is 0, which an inclusive threshold of 0 still admits, so the
// three cells share one item. The zero case in the test above differs only in that its colours are
// not equal.
TEST(TextureUtilities, EqualColourJoinsUnderAZeroThreshold) {
    std::vector<PaletteItem> palette;
    TextureUtilities::AddColorToPalette(Color::Black(), 0, 0, palette, 0);
    TextureUtilities::AddColorToPalette(Color::Black(), 0, 1, palette, 0);
    TextureUtilities::AddColorToPalette(Color::Black(), 0, 2, palette, 0);
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].yCoords, (std::vector<int>{0, 1, 2}));
}

TEST(TextureUtilities, ApplyPaletteToTexturePaintsCellsInListOrder) {
    Tovan::Texture texture(2, 2, Tovan::FilterMode::Point);
    texture.Fill({9, 9, 9, 9});
    texture.Apply();
    // Filling the texture would leave an upload pending too; clearing it here means that the last
    // check can only see the one caused by painting.
    texture.ClearPendingUpload();
    PaletteItem red(Color(1, 0, 0, 1), 0, 0);
    red.AddCoords(1, 0);
    PaletteItem blue(Color(0, 0, 1, 0.5f), 1, 0); // later item wins the shared cell, alpha included
    blue.AddCoords(5, 5);                         // outside the texture: ignored
    TextureUtilities::ApplyPaletteToTexture(texture, {red, blue});
    EXPECT_EQ(texture.GetPixel32(0, 0), (Tovan::Color32{255, 0, 0, 255}));
    // An alpha of 0.5 is 127.5 on the byte scale and rounds to 128.
    EXPECT_EQ(texture.GetPixel32(1, 0), (Tovan::Color32{0, 0, 255, 128}));
    EXPECT_EQ(texture.GetPixel32(0, 1), (Tovan::Color32{9, 9, 9, 9}));
    EXPECT_EQ(texture.GetPixel32(1, 1), (Tovan::Color32{9, 9, 9, 9}));
    EXPECT_FALSE(texture.PendingUpload().IsEmpty());
}

TEST(TextureUtilities, ColorAverageOfABlock) {
    // A 3 x 2 array, bottom row first: index = row * width + column.
    const std::vector<Color> pixels{
        Color(0.0f, 0.0f, 0.0f, 1), Color(0.2f, 0.4f, 0.6f, 1), Color(0.4f, 0.8f, 0.2f, 1),
        Color(1.0f, 1.0f, 1.0f, 0), Color(0.6f, 0.0f, 0.4f, 1), Color(0.9f, 0.9f, 0.9f, 0.5f),
    };
    struct Case {
        const char* name;
        int xStart, yStart, blockWidth, blockHeight;
        Color expected;
    };
    // In the full block four pixels have alpha 1, and each channel adds up to 1.2, so the mean is
    // 0.3; the two others are left out of both the sum and the count. The block that starts at
    // column 2, row 1 reaches only a half-transparent pixel and so has nothing to average.
    const Case cases[] = {
        {"SinglePixel", 1, 1, 1, 1, Color(0.6f, 0.0f, 0.4f, 1)},
        {"BottomRow", 0, 0, 3, 1, Color(0.2f, 0.4f, 0.26666668f, 1)},
        {"OnlyFullyOpaqueCount", 0, 0, 3, 2, Color(0.3f, 0.3f, 0.3f, 1)},
        {"RightColumn", 2, 0, 1, 2, Color(0.4f, 0.8f, 0.2f, 1)},
        {"BlockPastTheEdgeReadsOnlyInside", 2, 1, 4, 4, Color::Clear()},
        {"BlockPastTheTopReadsOnlyInside", 1, 0, 1, 9, Color(0.4f, 0.2f, 0.5f, 1)},
    };
    for (const Case& c : cases) {
        const Color average =
            TextureUtilities::GetColorAverage(pixels, 3, 2, c.xStart, c.yStart, c.blockWidth, c.blockHeight);
        EXPECT_EQ(average.a, c.expected.a) << c.name;
        // Without an opaque pixel the colour channels are NaN and only alpha, at 0, can be
        // compared. A caller has to look at alpha before using the colour.
        if (c.expected.a == 1) {
            EXPECT_NEAR(average.r, c.expected.r, 1e-6f) << c.name;
            EXPECT_NEAR(average.g, c.expected.g, 1e-6f) << c.name;
            EXPECT_NEAR(average.b, c.expected.b, 1e-6f) << c.name;
        } else {
            EXPECT_TRUE(std::isnan(average.r) && std::isnan(average.g) && std::isnan(average.b)) << c.name;
        }
    }
}

TEST(TextureUtilities, ColorAverageOfAnEmptyBlockIsTransparentNaN) {
    const std::vector<Color> pixels(4, Color::White());
    // A zero or negative size covers no pixel and ends in the same result as a block without
    // opaque pixels.
    for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 2}}) {
        const Color average = TextureUtilities::GetColorAverage(pixels, 2, 2, 0, 0, w, h);
        EXPECT_EQ(average.a, 0.0f);
        EXPECT_TRUE(std::isnan(average.r) && std::isnan(average.g) && std::isnan(average.b));
    }
}

TEST(TextureUtilities, ColorAverageNeverReadsPastTheArray) {
    const std::vector<Color> pixels(3, Color(0.5f, 0.5f, 0.5f, 1)); // shorter than the 2 x 2 it claims
    // The claimed size reaches index 3 while the array ends at 2. The missing pixel is skipped and
    // not counted, or the mean would fall to 0.375.
    const Color average = TextureUtilities::GetColorAverage(pixels, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(average, Color(0.5f, 0.5f, 0.5f, 1));
}

// The separator keeps pairs such as 1, 12 and 11, 2 apart, which would both read 112 without it. A
// negative number keeps its sign.
TEST(TextureUtilities, PaletteIndexKey) {
    EXPECT_EQ(TextureUtilities::PaletteIndexKey(3, 7), "3_7");
    EXPECT_EQ(TextureUtilities::PaletteIndexKey(0, 12), "0_12");
    EXPECT_EQ(TextureUtilities::PaletteIndexKey(-1, 2), "-1_2");
}

} // namespace
