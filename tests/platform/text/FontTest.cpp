// Tests of glyph rasterising into the atlas and the box for missing glyphs.
#include "platform/text/Font.h"

#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// Sum of the alpha inside a glyph's UV rectangle on its page.
int InkInAtlas(const Glyph& glyph) {
    // The glyph must have ink: one without it, such as a space, has a null texture, and this line
    // would dereference it.
    const Texture& page = *glyph.texture;
    // UVs are fractions of the page, so multiplying by the page size gives back the texel. The
    // added 0.5 rounds to the nearest one: a product of 4.9999 becomes 5, where plain truncation
    // would give 4.
    const int x0 = static_cast<int>(glyph.u0 * static_cast<float>(page.Width()) + 0.5f);
    const int y0 = static_cast<int>(glyph.v0 * static_cast<float>(page.Height()) + 0.5f);
    int total = 0;
    for (int y = y0; y < y0 + glyph.height; ++y) {
        for (int x = x0; x < x0 + glyph.width; ++x) {
            total += page.GetPixel32(x, y).a;
        }
    }
    return total;
}

class FontTest : public ::testing::Test {
protected:
    FontLibrary library;
    // Uses library in its initialiser, so it must stay declared after it. The pointer belongs to
    // the library and is valid only as long as the library lives.
    Font* font = library.GetFont("DejaVu Sans", 32);

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use font
    // without checking it again.
    void SetUp() override { ASSERT_NE(font, nullptr); }
};

TEST_F(FontTest, ALetterHasInkInTheAtlasAndASpaceHasNone) {
    const Glyph& a = font->GetGlyph('A');
    ASSERT_TRUE(a.HasInk());
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_GT(a.advance, 0);
    EXPECT_EQ(a.texture, library.Atlas().Page(a.page).get());
    // The UV rectangle spans exactly the glyph's width and height in texels, with no inset and no
    // border included.
    EXPECT_FLOAT_EQ((a.u1 - a.u0) * static_cast<float>(a.texture->Width()), static_cast<float>(a.width));
    EXPECT_FLOAT_EQ((a.v1 - a.v0) * static_cast<float>(a.texture->Height()), static_cast<float>(a.height));
    EXPECT_GT(InkInAtlas(a), 0);
    // The cap height sits on the baseline and below the ascender.
    EXPECT_GT(a.bearingY, 0);
    EXPECT_LE(a.bearingY, font->Ascender());

    const Glyph& space = font->GetGlyph(' ');
    EXPECT_FALSE(space.HasInk());
    EXPECT_EQ(space.texture, nullptr);
    EXPECT_EQ(space.width, 0);
    EXPECT_GT(space.advance, 0);
}

TEST_F(FontTest, GlyphsAreRasterisedOnceAndMissingOnesShareOneBox) {
    const Glyph& first = font->GetGlyph('g');
    // The same address, not just equal contents, shows that the second request returns the stored
    // glyph and does not rasterise it again.
    EXPECT_EQ(&font->GetGlyph('g'), &first);
    const int pages = library.Atlas().PageCount();

    // Private-use code points that DejaVu Sans has no glyph for.
    const Glyph& missingA = font->GetGlyph(0x10FFFD);
    const Glyph& missingB = font->GetGlyph(0xF8FF0);
    // Both code points map to glyph index 0, the slot that TrueType fonts reserve for missing
    // characters. Sharing one entry keeps unknown characters from filling the atlas, which the
    // unchanged page count below also checks.
    EXPECT_EQ(&missingA, &missingB);
    EXPECT_EQ(missingA.glyphIndex, 0u);
    EXPECT_GT(missingA.advance, 0);
    EXPECT_EQ(library.Atlas().PageCount(), pages);
}

TEST_F(FontTest, MetricsAndKerning) {
    EXPECT_GT(font->Ascender(), 0);
    EXPECT_LT(font->Descender(), 0);
    EXPECT_GT(font->LineHeight(), font->Ascender());
    EXPECT_EQ(font->Family(), "DejaVu Sans");
    ASSERT_TRUE(font->HasKerning());
    // The slanted sides of A and V let the pair move closer, hence a negative value. Two upright H
    // sides need no adjustment and give 0.
    EXPECT_LT(font->Kerning(font->GetGlyph('A'), font->GetGlyph('V')), 0);
    EXPECT_EQ(font->Kerning(font->GetGlyph('H'), font->GetGlyph('H')), 0);
}

TEST(FontAtlasPages, AFullPageStartsAnotherAndNoGlyphIsLost) {
    FontLibrarySettings settings;
    // Small enough that the 62 letters and digits at 24 pixels cannot share a page, which forces
    // the atlas to start more of them.
    settings.atlasPageSize = 64;
    FontLibrary library(settings);
    Font* font = library.GetFont("DejaVu Sans", 24);
    ASSERT_NE(font, nullptr);

    const std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<const Glyph*> glyphs;
    std::vector<int> inkWhenAdded;
    for (char32_t c : letters) {
        // Addresses are kept while further glyphs are added, so references from GetGlyph must stay
        // valid as the font's store of glyphs grows.
        glyphs.push_back(&font->GetGlyph(c));
        // Measured straight after the glyph is added, to compare with the same area once all the
        // others are in place. A later glyph written over it would change the sum.
        inkWhenAdded.push_back(InkInAtlas(*glyphs.back()));
    }
    EXPECT_GT(library.Atlas().PageCount(), 1);
    std::set<int> pagesUsed;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = *glyphs[i];
        ASSERT_TRUE(glyph.HasInk()) << static_cast<char>(letters[i]);
        EXPECT_EQ(glyph.texture, library.Atlas().Page(glyph.page).get());
        // Later glyphs never overwrite earlier ones.
        EXPECT_EQ(InkInAtlas(glyph), inkWhenAdded[i]) << static_cast<char>(letters[i]);
        EXPECT_GT(inkWhenAdded[i], 0);
        pagesUsed.insert(glyph.page);
    }
    // Each page must hold at least one of the glyphs, so no page is opened and then left empty.
    EXPECT_EQ(static_cast<int>(pagesUsed.size()), library.Atlas().PageCount());
}

} // namespace
} // namespace Tovan
