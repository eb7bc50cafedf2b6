// Tests of text layout: quads, alignment, wrapping and overflow.
#include "platform/text/TextLayout.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan {
namespace {

TextBounds InkBounds(const TextMesh& mesh) {
    // Starts inside out, so the first vertex sets all four sides. An empty mesh keeps these
    // inverted values, so call this only for a mesh that has quads.
    TextBounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vertex& v : mesh.vertices) {
        box.xMin = std::min(box.xMin, v.x);
        box.yMin = std::min(box.yMin, v.y);
        box.xMax = std::max(box.xMax, v.x);
        box.yMax = std::max(box.yMax, v.y);
    }
    return box;
}

// The six vertices of quad k: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
void ExpectQuadOrder(const TextMesh& mesh, size_t k) {
    // Quad k starts at vertex 6 * k, so vertex 36 opens quad 6. The caller must make sure that k
    // is below the quad count.
    const Vertex* q = &mesh.vertices[6 * k];
    const float left = q[0].x;
    const float top = q[0].y;
    const float right = q[1].x;
    const float bottom = q[2].y;
    EXPECT_LT(left, right) << "quad " << k;
    EXPECT_LT(bottom, top) << "quad " << k;
    // Exact comparison is right here, because the two triangles must repeat the same corners. The
    // slightest difference would open a seam along the diagonal.
    EXPECT_EQ(q[1].y, top);
    EXPECT_EQ(q[2].x, right);
    EXPECT_EQ(q[3].x, right);
    EXPECT_EQ(q[3].y, bottom);
    EXPECT_EQ(q[4].x, left);
    EXPECT_EQ(q[4].y, bottom);
    EXPECT_EQ(q[5].x, left);
    EXPECT_EQ(q[5].y, top);
    // UVs follow the corners: v grows upward like the atlas rows.
    EXPECT_LT(q[0].u, q[1].u);
    EXPECT_GT(q[0].v, q[2].v);
    EXPECT_EQ(q[4].u, q[0].u);
    EXPECT_EQ(q[4].v, q[2].v);
    EXPECT_EQ(q[5].u, q[0].u);
    EXPECT_EQ(q[5].v, q[0].v);
}

// One font library serves the whole suite, so fonts and glyphs are loaded once and the atlas keeps
// filling from test to test. Each test gets its own TextLayout that works on this shared library.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = std::make_unique<FontLibrary>(); }
    static void TearDownTestSuite() { library.reset(); }

    // With a rectangle of no size, overflow in both directions and the pivot at the top-left,
    // nothing wraps or is cut off. Text starts at x = 0 and runs down into negative y, which makes
    // positions easy to predict.
    static TextSettings Unbounded(float fontSize = 20) {
        TextSettings settings;
        settings.fontSize = fontSize;
        settings.size = {0, 0};
        settings.pivot = {0, 1};
        settings.horizontalOverflow = HorizontalOverflow::Overflow;
        settings.verticalOverflow = VerticalOverflow::Overflow;
        return settings;
    }

    // Leaves both overflow modes at their defaults, under which text wraps at the width and whole
    // lines are dropped at the height. The pivot at the bottom-left makes the rectangle run from 0
    // to size.
    static TextSettings InRect(Vector2 size, float fontSize = 20) {
        TextSettings settings;
        settings.fontSize = fontSize;
        settings.size = size;
        settings.pivot = {0, 0};
        return settings;
    }

    // Dereferences without a check, so these tests need a default font on the machine.
    Font& DefaultFont(int pixelSize) { return *library->GetFont("", pixelSize); }

    static std::unique_ptr<FontLibrary> library;
    TextLayout layout{*library};
};

std::unique_ptr<FontLibrary> TextLayoutTest::library;

TEST_F(TextLayoutTest, DigitsGiveTenQuadsOfSixVerticesInTextOrder) {
    const TextMesh mesh = layout.Layout("0123456789", Unbounded(32));
    ASSERT_EQ(mesh.QuadCount(), 10u);
    ASSERT_EQ(mesh.vertices.size(), 60u);
    for (size_t k = 0; k < 10; ++k) {
        ExpectQuadOrder(mesh, k);
        // Each digit is one byte and has ink, so the source offset equals the quad's index.
        EXPECT_EQ(mesh.sourceOffsets[k], k);
        if (k > 0) {
            EXPECT_GT(mesh.vertices[6 * k].x, mesh.vertices[6 * (k - 1)].x);
        }
        EXPECT_EQ(mesh.vertices[6 * k].color, (Color32{255, 255, 255, 255}));
    }
    ASSERT_EQ(mesh.runs.size(), 1u);
    // All ten digits lie on the first atlas page, so one run covers the 10 * 6 = 60 vertices.
    EXPECT_EQ(mesh.runs[0].texture, library->Atlas().Page(0));
    EXPECT_EQ(mesh.runs[0].firstVertex, 0u);
    EXPECT_EQ(mesh.runs[0].vertexCount, 60u);
    // Upper-left in a zero-size rectangle with its pivot at the top-left: the text hangs from the origin.
    const TextBounds ink = InkBounds(mesh);
    EXPECT_GE(ink.xMin, 0);
    EXPECT_LE(ink.yMax, 0);
    EXPECT_EQ(mesh.bounds.xMin, 0);
    EXPECT_EQ(mesh.bounds.yMax, 0);
}

TEST_F(TextLayoutTest, WhitespaceMovesThePenButGivesNoQuad) {
    const TextMesh spaced = layout.Layout("a b", Unbounded());
    ASSERT_EQ(spaced.QuadCount(), 2u);
    // The space at offset 1 has no entry, so offsets, not quad numbers, must be used to get from a
    // quad back to its character.
    EXPECT_EQ(spaced.sourceOffsets, (std::vector<uint32_t>{0, 2}));

    const TextMesh tabbed = layout.Layout("a\tb", Unbounded());
    ASSERT_EQ(tabbed.QuadCount(), 2u);
    const float space = DefaultFont(20).GetGlyph(' ').advance;
    // A tab moves the pen as far as four spaces here, so b stands three advances further right
    // than after a single space. The tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(tabbed.vertices[6].x - spaced.vertices[6].x, 3 * space, 1.01f);

    const TextMesh blank = layout.Layout("   ", Unbounded());
    EXPECT_EQ(blank.QuadCount(), 0u);
    EXPECT_EQ(blank.lineCount, 1);
    // Spaces alone still form a line but do not add to the preferred width.
    EXPECT_EQ(blank.preferredSize.x, 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInTheRectangle) {
    const float width = 200;
    const float height = 100;
    for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{1, 1}}) {
        // The pivot is the fraction of the rectangle at which the origin lies. For {0.5, 0.5} the
        // rectangle runs from -100 to 100 across and from -50 to 50 upward; for {1, 1} it lies
        // wholly left of and below the origin.
        const float left = -pivot.x * width;
        const float bottom = -pivot.y * height;
        const float right = left + width;
        const float top = bottom + height;
        for (int anchor = 0; anchor < 9; ++anchor) {
            TextSettings settings = InRect({width, height});
            settings.pivot = pivot;
            settings.alignment = static_cast<TextAnchor>(anchor);
            const TextMesh mesh = layout.Layout("Hello", settings);
            ASSERT_EQ(mesh.QuadCount(), 5u);
            const TextBounds& box = mesh.bounds;
            const TextBounds ink = InkBounds(mesh);
            // Anchors count row by row from the top-left. Anchor 5 gives column 2 and row 1, so
            // the text sits at the right edge in the middle of the height.
            const int column = anchor % 3;
            const int row = anchor / 3;
            SCOPED_TRACE(testing::Message() << "anchor " << anchor << " pivot " << pivot.x << "," << pivot.y);

            const float expectedX = column == 0 ? left : column == 1 ? (left + right) / 2 : right;
            const float boxX = column == 0 ? box.xMin : column == 1 ? (box.xMin + box.xMax) / 2 : box.xMax;
            const float inkX = column == 0 ? ink.xMin : column == 1 ? (ink.xMin + ink.xMax) / 2 : ink.xMax;
            EXPECT_NEAR(boxX, expectedX, 0.51f);
            // Wider tolerance than for the box, because the side bearings of H and o leave a small
            // gap between the text's box and its ink.
            EXPECT_NEAR(inkX, expectedX, 3);

            const float expectedY = row == 0 ? top : row == 1 ? (top + bottom) / 2 : bottom;
            const float boxY = row == 0 ? box.yMax : row == 1 ? (box.yMin + box.yMax) / 2 : box.yMin;
            EXPECT_NEAR(boxY, expectedY, 0.51f);
            // Ink sits between the ascender and the descender, never outside the rectangle.
            EXPECT_GE(ink.yMin, box.yMin);
            EXPECT_LE(ink.yMax, box.yMax);
            EXPECT_GE(ink.xMin, left);
            EXPECT_LE(ink.xMax, right);
            EXPECT_GE(ink.yMin, bottom);
            EXPECT_LE(ink.yMax, top);
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidth) {
    const float oneTwo = layout.Measure("one two", Unbounded()).x;
    // One unit wider than "one two", so these two words fit on the first line and " three" does
    // not.
    TextSettings settings = InRect({oneTwo + 1, 500});
    settings.alignment = TextAnchor::UpperLeft;
    const TextMesh mesh = layout.Layout("one two three", settings);
    EXPECT_EQ(mesh.lineCount, 2);
    ASSERT_EQ(mesh.QuadCount(), 11u);
    // Offsets 3 and 7 are the spaces. The one at the line break disappears like the other and does
    // not indent the second line.
    EXPECT_EQ(mesh.sourceOffsets, (std::vector<uint32_t>{0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12}));
    EXPECT_LE(InkBounds(mesh).xMax, oneTwo + 1);
    // "three" starts the second line at the left edge, one line height lower.
    Font& font = DefaultFont(20);
    // Quad 6 is the t of "three", after the six letters of "one two". Taking the bearing of o from
    // the first quad's left edge gives the start of the line, and adding the bearing of t gives
    // where its ink must begin.
    EXPECT_NEAR(mesh.vertices[6 * 6].x,
                mesh.vertices[0].x - font.GetGlyph('o').bearingX + DefaultFont(20).GetGlyph('t').bearingX,
                0.01f);
    // Vertex 4 is a bottom-left corner. Bottoms are compared because o and t both stand on the
    // baseline, while their tops differ in height.
    EXPECT_NEAR(mesh.vertices[6 * 6 + 4].y, mesh.vertices[4].y - font.LineHeight(), 1.01f);
    // The descender is negative, so subtracting it adds the depth below the baseline. The first
    // line takes ascender minus descender, and the second adds one line height.
    EXPECT_NEAR(mesh.bounds.Height(), font.Ascender() - font.Descender() + font.LineHeight(), 0.01f);
    // The preferred width is the unwrapped one; the preferred height is that of the wrapped lines.
    EXPECT_FLOAT_EQ(mesh.preferredSize.x, layout.Measure("one two three", Unbounded()).x);
    EXPECT_FLOAT_EQ(mesh.preferredSize.y, mesh.bounds.Height());
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineIsSplitBetweenCharacters) {
    const float abc = layout.Measure("abc", Unbounded()).x;
    const TextMesh mesh = layout.Layout("abcdefghij", InRect({abc + 0.5f, 500}));
    EXPECT_EQ(mesh.QuadCount(), 10u);
    // Only a lower limit is set, since letters such as i and j are narrow and the number that fits
    // on a line varies. The width check below is what holds for each line.
    EXPECT_GE(mesh.lineCount, 3);
    EXPECT_LE(mesh.bounds.Width(), abc + 0.5f);

    // Even a rectangle narrower than one glyph shows every character, one per line.
    const TextMesh narrow = layout.Layout("abc", InRect({1, 500}));
    EXPECT_EQ(narrow.QuadCount(), 3u);
    // A line takes at least one character even if it is too wide. Without that rule a rectangle of
    // width 1 would never get past its first character.
    EXPECT_EQ(narrow.lineCount, 3);
}

TEST_F(TextLayoutTest, LineBreaksAndOverflowKeepLinesWhole) {
    TextSettings settings = InRect({10, 500});
    // With horizontal overflow the width of 10 is ignored, so spaces no longer end a line and only
    // line breaks do.
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    const TextMesh overflow = layout.Layout("a long line of text", settings);
    EXPECT_EQ(overflow.lineCount, 1);
    EXPECT_GT(overflow.bounds.Width(), 10);

    const TextMesh breaks = layout.Layout("x\nx\n", Unbounded());
    // The final line break opens a third, empty line. It counts in lineCount although it adds no
    // quads.
    EXPECT_EQ(breaks.lineCount, 3);
    ASSERT_EQ(breaks.QuadCount(), 2u);
    EXPECT_NEAR(breaks.vertices[0].y - breaks.vertices[6].y, DefaultFont(20).LineHeight(), 1.01f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextSettings settings = Unbounded();
    settings.lineSpacing = 2;
    const TextMesh mesh = layout.Layout("x\nx", settings);
    ASSERT_EQ(mesh.QuadCount(), 2u);
    // Both lines hold the same letter, so the distance between their tops is the distance between
    // their baselines. The spacing multiplies the line height and is not added to it.
    EXPECT_NEAR(mesh.vertices[0].y - mesh.vertices[6].y, 2 * DefaultFont(20).LineHeight(), 1.01f);
}

TEST_F(TextLayoutTest, VerticalTruncationShowsOnlyWholeLines) {
    Font& font = DefaultFont(20);
    const float twoLines = font.Ascender() - font.Descender() + font.LineHeight();
    // Room for two lines and one spare unit, so the third line would have to be cut and is left
    // out as a whole.
    TextSettings settings = InRect({200, twoLines + 1});

    const TextMesh truncated = layout.Layout("a\nb\nc", settings);
    EXPECT_EQ(truncated.lineCount, 2);
    EXPECT_TRUE(truncated.truncated);
    EXPECT_EQ(truncated.sourceOffsets, (std::vector<uint32_t>{0, 2}));
    // The preferred height still counts all three lines, so a caller can learn from a truncated
    // mesh how tall the rectangle should be.
    EXPECT_NEAR(truncated.preferredSize.y, twoLines + font.LineHeight(), 0.01f);

    settings.verticalOverflow = VerticalOverflow::Overflow;
    const TextMesh all = layout.Layout("a\nb\nc", settings);
    EXPECT_EQ(all.lineCount, 3);
    EXPECT_FALSE(all.truncated);
    EXPECT_EQ(all.QuadCount(), 3u);

    settings.verticalOverflow = VerticalOverflow::Truncate;
    // Lower than a single line, so even the first one is dropped. The mesh is then empty but
    // marked as truncated, and it still gives the height it would need.
    settings.size.y = 5;
    const TextMesh none = layout.Layout("a", settings);
    EXPECT_EQ(none.QuadCount(), 0u);
    EXPECT_TRUE(none.truncated);
    EXPECT_GT(none.preferredSize.y, 5);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirGlyphsAndAreNotDrawn) {
    TextSettings settings = Unbounded();
    settings.color = Color(1, 1, 1, 0.5f);
    const TextMesh mesh = layout.Layout("a<color=#FF0000>b</color>c<b>", settings);
    ASSERT_EQ(mesh.QuadCount(), 6u);
    // The opening tag takes bytes 1 to 15 and the closing tag 17 to 24, so b is at 16 and c at 25.
    // The unknown "<b>" is drawn as three characters at 26 to 28.
    EXPECT_EQ(mesh.sourceOffsets, (std::vector<uint32_t>{0, 16, 25, 26, 27, 28}));
    const std::vector<Color32> expected = {{255, 255, 255, 128}, {255, 0, 0, 128}, {255, 255, 255, 128}};
    for (size_t k = 0; k < expected.size(); ++k) {
        for (size_t v = 0; v < 6; ++v) {
            EXPECT_EQ(mesh.vertices[6 * k + v].color, expected[k]) << "quad " << k;
        }
    }
}

TEST_F(TextLayoutTest, LetterSpacingWidensTheTextByTheGapsBetweenCharacters) {
    struct Case {
        float spacing;
        float pixelsPerUnit;
    };
    for (const Case& c : {Case{3, 1}, Case{3, 2}, Case{-1, 1}, Case{2.5f, 2}}) {
        TextSettings settings = Unbounded(24);
        settings.pixelsPerUnit = c.pixelsPerUnit;
        const TextMesh plain = layout.Layout("0123456789", settings);
        settings.letterSpacing = c.spacing;
        const TextMesh spaced = layout.Layout("0123456789", settings);
        SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << " at " << c.pixelsPerUnit);
        ASSERT_EQ(spaced.QuadCount(), 10u);
        // Ten digits have nine gaps, so a spacing of 3 widens the text by 27. Nothing is added
        // after the last digit, or right-aligned and centred text would be shifted.
        EXPECT_NEAR(spaced.bounds.Width() - plain.bounds.Width(), 9 * c.spacing, 0.01f);
        EXPECT_NEAR(InkBounds(spaced).Width() - InkBounds(plain).Width(), 9 * c.spacing, 0.01f);
        EXPECT_NEAR(spaced.preferredSize.x - plain.preferredSize.x, 9 * c.spacing, 0.01f);
        for (size_t k = 0; k < 10; ++k) {
            // Digit k has k gaps before it. Its quad may snap to a whole screen pixel, which moves
            // it by up to half a pixel, or 0.25 units at 2 pixels per unit.
            EXPECT_NEAR(spaced.vertices[6 * k].x - plain.vertices[6 * k].x, k * c.spacing,
                        0.51f / c.pixelsPerUnit);
        }
    }
}

TEST_F(TextLayoutTest, PixelsPerUnitRasterisesAtScreenSizeAndKeepsDesignSize) {
    TextSettings settings = Unbounded(16);
    const TextMesh normal = layout.Layout("H", settings);
    // The glyph is now rasterised at 16 * 2 = 32 pixels, but the mesh is still measured in design
    // units. Both layouts must therefore have nearly the same size, apart from rounding.
    settings.pixelsPerUnit = 2;
    const TextMesh sharp = layout.Layout("H", settings);
    ASSERT_EQ(normal.QuadCount(), 1u);
    ASSERT_EQ(sharp.QuadCount(), 1u);
    const float normalWidth = normal.vertices[1].x - normal.vertices[0].x;
    const float sharpWidth = sharp.vertices[1].x - sharp.vertices[0].x;
    EXPECT_NEAR(sharpWidth, normalWidth, 1.01f);
    EXPECT_NEAR(sharp.preferredSize.y, normal.preferredSize.y, 1.01f);
    // One atlas texel per screen pixel.
    const float texels =
        (sharp.vertices[1].u - sharp.vertices[0].u) * static_cast<float>(library->Atlas().PageSize());
    // The UV span times the page size gives the glyph's width in texels, and the quad's width
    // times 2 gives it in screen pixels. If they differed, the text would be scaled when drawn and
    // lose its sharpness.
    EXPECT_NEAR(texels, sharpWidth * 2, 0.01f);
    EXPECT_NE(library->GetFont("", 32), nullptr);
}

TEST_F(TextLayoutTest, MultiByteCharactersAreOneGlyphEach) {
    // The literal is split before the a because a hexadecimal escape takes in all hexadecimal
    // digits that follow, and "\xB1a" would be read as one escape.
    const TextMesh mesh = layout.Layout("\xC3\xA9\xC3\xB1"
                                        "a\xE2\x82\xAC",
                                        Unbounded());
    ASSERT_EQ(mesh.QuadCount(), 4u);
    // Characters of two, two, one and three bytes start at 0, 2, 4 and 5.
    EXPECT_EQ(mesh.sourceOffsets, (std::vector<uint32_t>{0, 2, 4, 5}));
    Font& font = DefaultFont(20);
    const Glyph& eAcute = font.GetGlyph(U'\u00E9');
    EXPECT_NEAR(mesh.vertices[1].x - mesh.vertices[0].x, static_cast<float>(eAcute.width), 0.01f);
}

TEST_F(TextLayoutTest, MalformedUtf8ShowsReplacementsAndNeverCrashes) {
    struct Case {
        std::string bytes;
        size_t quads;
    };
    // An unfinished sequence such as "\xE2\x82" gives one replacement, while an overlong form or
    // an encoded surrogate gives one for each byte: "\xED\xA0\x80z" makes three and the z. In the
    // last case the bad byte spoils the colour tag, so all 13 characters are shown.
    const std::vector<Case> cases = {
        {"\xFF", 1},     {"a\xC3", 2},         {"\xE2\x82", 1},
        {"\xC0\xAF", 2}, {"\xED\xA0\x80z", 4}, {"<color=#FF\xC3>x", 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.Layout(c.bytes, Unbounded()).QuadCount(), c.quads) << c.bytes;
    }
    // Every byte value, alone and after a lead byte, in a wrapping box.
    for (int byte = 0; byte < 256; ++byte) {
        for (std::string prefix : {"", "\xF0", "\xE0\xA0"}) {
            // The byte is appended as a character and not as a C string, so the value 0 stays in
            // the text and is tested as well.
            const std::string text = prefix + static_cast<char>(byte) + "x";
            const TextMesh mesh = layout.Layout(text, InRect({30, 100}));
            // Each quad uses up at least one byte of the source, so there can never be more quads
            // than bytes, however the text is malformed.
            EXPECT_LE(mesh.QuadCount(), text.size());
        }
    }
}

TEST_F(TextLayoutTest, NothingToDrawGivesAnEmptyMesh) {
    TextMesh mesh = layout.Layout("", Unbounded());
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(mesh.preferredSize, Vector2());
    // Empty text has no line at all, unlike text made of spaces, which has one.
    EXPECT_EQ(mesh.lineCount, 0);

    LogCapture capture;
    EXPECT_EQ(layout.Layout("abc", Unbounded(0)).QuadCount(), 0u);
    // A font size of zero draws nothing and is accepted without a message, while a negative size
    // also draws nothing but is reported.
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_EQ(layout.Layout("abc", Unbounded(-4)).QuadCount(), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[TextLayout]"));

    // A reused mesh is cleared first.
    layout.Layout("abc", Unbounded(), mesh);
    // The mesh still holds the quads of "abc", so this layout must clear it although it has
    // nothing to add.
    layout.Layout("", Unbounded(), mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.runs.empty());
}

TEST(TextLayoutPages, QuadsOnDifferentPagesFormConsecutiveRuns) {
    FontLibrarySettings settings;
    // Pages this small cannot hold the whole alphabet at 24 pixels, so the glyphs spread over
    // several textures and the mesh needs more than one run.
    settings.atlasPageSize = 64;
    FontLibrary library(settings);
    TextLayout layout(library);
    TextSettings text;
    text.fontSize = 24;
    text.horizontalOverflow = HorizontalOverflow::Overflow;
    text.verticalOverflow = VerticalOverflow::Overflow;
    const TextMesh mesh = layout.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", text);
    ASSERT_EQ(mesh.QuadCount(), 26u);
    ASSERT_GT(mesh.runs.size(), 1u);
    uint32_t next = 0;
    for (size_t i = 0; i < mesh.runs.size(); ++i) {
        const TextRun& run = mesh.runs[i];
        // The sum of the earlier runs must be where the next one begins. The runs then cover the
        // vertices without gaps or overlap, and drawing them in order keeps the text order.
        EXPECT_EQ(run.firstVertex, next);
        EXPECT_NE(run.texture, nullptr);
        if (i > 0) {
            // Neighbouring quads on the same page belong in one run, so two runs in a row with the
            // same texture would mean a needless extra draw.
            EXPECT_NE(run.texture, mesh.runs[i - 1].texture);
        }
        next += run.vertexCount;
    }
    EXPECT_EQ(next, mesh.vertices.size());
}

} // namespace
} // namespace Tovan
