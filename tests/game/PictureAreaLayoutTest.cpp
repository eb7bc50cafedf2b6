// Tests of the picture area's layout sums: opening scale, zoom range, number fading and visible
// cells.
#include "game/PictureAreaLayout.h"

#include <gtest/gtest.h>
#include <limits>

namespace Tovan::Hueset {
namespace {

struct StartCase {
    const char* name;
    float width, height;
    int columns, rows;
    float scale, maxZoom;
};

TEST(PictureAreaLayout, OpeningScaleAndZoomRange) {
    const StartCase cases[] = {
        {"40 x 40 in 1000 x 1400: fitted", 1000, 1400, 40, 40, 950.0f / 4800, 4800.0f / 950},
        {"10 x 10: capped at the starting cell size", 1000, 1400, 10, 10, 1.0f / 3, 3},
        {"very wide: fitted by its width", 1000, 1400, 200, 10, 950.0f / 24000, 24000.0f / 950},
        {"very tall: fitted by its height", 1000, 1400, 10, 300, 1350.0f / 36000, 36000.0f / 1350},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureStartLayout layout = PictureAreaLayout::StartLayout(c.width, c.height, c.columns, c.rows, {});
        EXPECT_NEAR(layout.scale, c.scale, 1e-5);
        EXPECT_NEAR(layout.maxZoom, c.maxZoom, 1e-3);
        EXPECT_FLOAT_EQ(layout.contentWidth, 120.0f * c.columns);
    }
    // Cells of the 40 x 40 picture open at 23.75 units; numbers show from zoom 40 / 23.75 on.
    PictureStartLayout layout = PictureAreaLayout::StartLayout(1000, 1400, 40, 40, {});
    EXPECT_NEAR(120 * layout.scale, 23.75f, 1e-4);
}

TEST(PictureAreaLayout, NumbersFadeInBetweenTheirSizes) {
    PictureAreaSettings settings;
    EXPECT_FLOAT_EQ(PictureAreaLayout::NumbersAlpha(40, settings), 0);
    EXPECT_FLOAT_EQ(PictureAreaLayout::NumbersAlpha(104, settings), 1);
    EXPECT_FLOAT_EQ(PictureAreaLayout::NumbersAlpha(72, settings), 0.5f);
    EXPECT_FLOAT_EQ(PictureAreaLayout::NumbersAlpha(500, settings), 1);
}

TEST(PictureAreaLayout, VisibleCellsWhilePanning) {
    // A 10 x 10 picture of 100-unit cells (0..1000) over an area from (0, 0) to (400, 300).
    CellRange whole = PictureAreaLayout::VisibleCells({0, 0}, {400, 300}, {0, 0}, {400, 300}, 10, 10);
    EXPECT_EQ(whole, (CellRange{0, 0, 9, 9}));
    // Panned so that only the right part shows: the picture spans -600..400 horizontally.
    CellRange right = PictureAreaLayout::VisibleCells({-600, 0}, {400, 1000}, {0, 0}, {400, 300}, 10, 10);
    EXPECT_EQ(right, (CellRange{6, 0, 9, 2}));
    // A cell only partly inside still counts.
    CellRange partly = PictureAreaLayout::VisibleCells({-650, -50}, {350, 950}, {0, 0}, {400, 300}, 10, 10);
    EXPECT_EQ(partly, (CellRange{6, 0, 9, 3}));
}

// Corners that an extreme pinch or pan produced must still give a range inside the grid.
TEST(PictureAreaLayout, VisibleCellsOfFarOffOrBrokenCornersStayInTheGrid) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector2 c0, c2;
        CellRange range;
    };
    // A picture of the largest size, 1024 x 1024, over an area from (0, 0) to (400, 300).
    const Case cases[] = {
        {"huge around the area", {-1.1e20f, -1.1e20f}, {2.9e20f, 2.9e20f}, {281, 281, 281, 281}},
        {"far to the right", {1e20f, 0}, {2e20f, 300}, {0, 0, -1, 1023}},
        {"far to the left", {-2e20f, 0}, {-1e20f, 300}, {1024, 0, 1023, 1023}},
        // The area lies billions of picture widths to its right.
        {"a sliver far to the left", {-1e20f, 0}, {-1e20f + 2e13f, 300}, {1024, 0, 1023, 1023}},
        {"infinite", {-inf, -inf}, {inf, inf}, {}},
        {"not a number", {nan, 0}, {400, nan}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureAreaLayout::VisibleCells(c.c0, c.c2, {0, 0}, {400, 300}, 1024, 1024), c.range)
            << c.name;
    }
}

TEST(PictureAreaLayout, CellIndexIsClampedBeforeItBecomesAnInteger) {
    EXPECT_EQ(PictureAreaLayout::CellIndex(250, 1000, 10), 2);
    EXPECT_EQ(PictureAreaLayout::CellIndex(1e30f, 1000, 10), 10);
    EXPECT_EQ(PictureAreaLayout::CellIndex(-1e30f, 1000, 10), 0);
    EXPECT_EQ(PictureAreaLayout::CellIndex(5, 1e-40f, 10), 10);
    EXPECT_EQ(PictureAreaLayout::CellIndex(std::numeric_limits<float>::quiet_NaN(), 1000, 10), 0);
    EXPECT_EQ(PictureAreaLayout::CellIndex(5, 0, 10), 10);
    EXPECT_EQ(PictureAreaLayout::CellIndex(0, 0, 10), 0);
}

TEST(PictureAreaLayout, NumbersOriginIsTheCentreOfTheRangesTopLeftCell) {
    Vector2 origin = PictureAreaLayout::NumbersOrigin({2, 0, 5, 7}, 10, 120);
    EXPECT_FLOAT_EQ(origin.x, 300);
    EXPECT_FLOAT_EQ(origin.y, -(60 + 240));
}

} // namespace
} // namespace Tovan::Hueset
