// Tests of the glyph atlas: placement, borders, pages and UVs.
#include "platform/text/GlyphAtlas.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <vector>

namespace Tovan {
namespace {

// A bitmap whose every texel is distinct enough to find flips: row r (top first), column c.
std::vector<uint8_t> Gradient(int width, int rows) {
    std::vector<uint8_t> bitmap(static_cast<size_t>(width * rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < width; ++c) {
            // Starts at 1 so that no texel looks like the empty background. Row 1, column 2 gives
            // 1 + 16 + 2 = 19. Values stay distinct up to 16 columns, and rows must be few enough
            // to keep the sum within a byte.
            bitmap[static_cast<size_t>(r * width + c)] = static_cast<uint8_t>(1 + r * 16 + c);
        }
    }
    return bitmap;
}

// Edges that merely touch do not count as overlap: spans 1 to 11 and 11 to 21 are apart because 11
// < 11 is false. Regions on different pages never overlap, whatever their coordinates.
bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(GlyphAtlas, CopiesTheTopRowToTheTopAndGivesCornerUvs) {
    GlyphAtlas atlas(64);
    const std::vector<uint8_t> bitmap = Gradient(3, 2);
    // The last argument is the length of a bitmap row in bytes, here equal to the width because
    // the rows are packed.
    auto region = atlas.Add(3, 2, bitmap.data(), 3);
    ASSERT_TRUE(region.has_value());
    ASSERT_EQ(atlas.PageCount(), 1);
    const Texture& page = *atlas.Page(0);
    EXPECT_EQ(page.Filter(), FilterMode::Bilinear);

    // Texture rows count from the bottom, so the bitmap's first row sits at y + height - 1.
    EXPECT_EQ(page.GetPixel32(region->x, region->y + 1), (Color32{255, 255, 255, 1}));
    // The last bitmap row lands on the lowest texel row, so its third texel, 19, is read at
    // region->y. Coverage goes into alpha alone and the colour stays white, which leaves tinting
    // to the vertex colour.
    EXPECT_EQ(page.GetPixel32(region->x + 2, region->y), (Color32{255, 255, 255, 1 + 16 + 2}));
    EXPECT_FLOAT_EQ(region->u0, region->x / 64.0f);
    EXPECT_FLOAT_EQ(region->v0, region->y / 64.0f);
    EXPECT_FLOAT_EQ(region->u1, (region->x + 3) / 64.0f);
    EXPECT_FLOAT_EQ(region->v1, (region->y + 2) / 64.0f);
    // Adding a bitmap changes the page in memory, so the page must also note an area that still
    // has to be uploaded.
    EXPECT_FALSE(page.PendingUpload().IsEmpty());
}

TEST(GlyphAtlas, KeepsATransparentBorderAroundEveryBitmap) {
    GlyphAtlas atlas(64);
    const std::vector<uint8_t> solid(25, 255);
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 12; ++i) {
        // Twelve bitmaps of 5 x 5 cover 300 of the page's 4096 texels, so they fit on page 0 with
        // their borders, and the checks below read that page alone.
        regions.push_back(*atlas.Add(5, 5, solid.data(), 5));
    }
    const Texture& page = *atlas.Page(0);
    for (const AtlasRegion& region : regions) {
        EXPECT_GE(region.x, GlyphAtlas::Padding);
        EXPECT_GE(region.y, GlyphAtlas::Padding);
        // Runs from one texel left of the bitmap to one texel right of it, which takes in the four
        // corners. Pages are sampled bilinearly, so without this clear ring a glyph's edge would
        // pick up ink from its neighbour.
        for (int x = region.x - 1; x <= region.x + region.width; ++x) {
            EXPECT_EQ(page.GetPixel32(x, region.y - 1).a, 0);
            EXPECT_EQ(page.GetPixel32(x, region.y + region.height).a, 0);
        }
        for (int y = region.y; y < region.y + region.height; ++y) {
            EXPECT_EQ(page.GetPixel32(region.x - 1, y).a, 0);
            EXPECT_EQ(page.GetPixel32(region.x + region.width, y).a, 0);
        }
    }
}

TEST(GlyphAtlas, StartsANewPageWhenFullAndKeepsEarlierGlyphs) {
    GlyphAtlas atlas(32);
    const std::vector<uint8_t> solid(100, 200);
    std::vector<AtlasRegion> regions;
    // A 32-pixel page holds 2 x 2 cells of 10 + padding; the fifth bitmap needs a new page.
    for (int i = 0; i < 9; ++i) {
        auto region = atlas.Add(10, 10, solid.data(), 10);
        ASSERT_TRUE(region.has_value()) << i;
        regions.push_back(*region);
    }
    // Nine bitmaps at four to a page make 4 + 4 + 1, hence three pages. The fourth (index 3) is
    // the last on page 0 and the fifth opens page 1.
    EXPECT_EQ(atlas.PageCount(), 3);
    EXPECT_EQ(regions[3].page, 0);
    EXPECT_EQ(regions[4].page, 1);
    for (size_t i = 0; i < regions.size(); ++i) {
        const AtlasRegion& region = regions[i];
        EXPECT_LE(region.x + region.width, 32);
        EXPECT_LE(region.y + region.height, 32);
        // Read after all bitmaps were added, so a new page must neither replace nor clear an
        // earlier one.
        EXPECT_EQ(atlas.Page(region.page)->GetPixel32(region.x, region.y).a, 200) << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(region, regions[j])) << i << " overlaps " << j;
        }
    }
    EXPECT_NE(atlas.Page(0), atlas.Page(1));
}

TEST(GlyphAtlas, SmallBitmapsStillFillGapsOnEarlierPages) {
    GlyphAtlas atlas(32);
    const std::vector<uint8_t> solid(400, 255);
    atlas.Add(20, 20, solid.data(), 20);
    // Two bitmaps 20 wide need 40 texels side by side or stacked, more than the 32 of a page, so
    // the second one has to open a new page.
    atlas.Add(20, 20, solid.data(), 20);
    ASSERT_EQ(atlas.PageCount(), 2);
    auto small = atlas.Add(4, 4, solid.data(), 4);
    ASSERT_TRUE(small.has_value());
    // A strip 12 texels wide is left beside the first bitmap. The atlas must try earlier pages
    // again and not only the newest one.
    EXPECT_EQ(small->page, 0);
}

TEST(GlyphAtlas, ABitmapLargerThanAPageGetsAPageOfItsOwn) {
    GlyphAtlas atlas(32);
    const std::vector<uint8_t> big(static_cast<size_t>(40 * 50), 9);
    auto region = atlas.Add(40, 50, big.data(), 40);
    ASSERT_TRUE(region.has_value());
    const Texture& page = *atlas.Page(region->page);
    // The page grows beyond the usual 32 and includes the border on both sides, hence twice the
    // padding. Code that turns UVs into texels must use the size of the glyph's own page.
    EXPECT_GE(page.Width(), 40 + 2 * GlyphAtlas::Padding);
    EXPECT_GE(page.Height(), 50 + 2 * GlyphAtlas::Padding);
    // Reads the corner farthest from the region's origin, to show that the whole bitmap was copied
    // and not just the part that fits a normal page.
    EXPECT_EQ(page.GetPixel32(region->x + 39, region->y + 49).a, 9);
}

TEST(GlyphAtlas, RefusesEmptyAndImpossibleBitmapsWithALogLine) {
    GlyphAtlas atlas(32);
    LogCapture capture;
    const uint8_t texel = 1;
    // The three refusals are a zero width, a null bitmap, and a row length of 1 that is shorter
    // than the width of 2 and would make rows run into each other.
    EXPECT_FALSE(atlas.Add(0, 5, &texel, 0).has_value());
    EXPECT_FALSE(atlas.Add(1, 1, nullptr, 1).has_value());
    EXPECT_FALSE(atlas.Add(2, 1, &texel, 1).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[GlyphAtlas]"));
    // A bitmap as wide as the largest page leaves no room for its border, so it can never be
    // placed. That is logged as an error, while bad arguments are only a warning.
    std::vector<uint8_t> huge(static_cast<size_t>(GlyphAtlas::MaxPageSize), 1);
    EXPECT_FALSE(atlas.Add(GlyphAtlas::MaxPageSize, 1, huge.data(), GlyphAtlas::MaxPageSize).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[GlyphAtlas]"));
    // A refused bitmap must not leave an empty page behind. Asking for a page that does not exist
    // gives null.
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Page(0), nullptr);
}

} // namespace
} // namespace Tovan
