// Lays out a UTF-8 string into glyph quads inside a rectangle: line breaking, alignment, overflow,
// line and letter spacing, colour tags, and rasterising at the on-screen pixel size.
//
// Coordinates. Quads are in the rectangle's local space, in design units, x right and y up, with
// the origin at the rectangle's pivot: the rectangle spans x from -pivot.x * width to
// (1 - pivot.x) * width and y from -pivot.y * height to (1 - pivot.y) * height. Glyphs are
// rasterised at round(fontSize * pixelsPerUnit) pixels and every length is divided by
// pixelsPerUnit, so one atlas texel covers one screen pixel when the canvas draws at that scale.
//
// Quads. Each glyph with ink gives six vertices, in the order top-left, top-right, bottom-right,
// bottom-right, bottom-left, top-left (two triangles), in text order. Spaces, tabs and other
// glyphs without ink move the pen but give no quad, and colour tags, line breaks and control
// characters give none either; so "0123456789" gives ten quads, character k's vertices starting at
// 6k, and sourceOffsets says which character each quad shows.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovan {

// Where the block of lines sits in the rectangle, and how each line is aligned in it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Wrap breaks lines at spaces to fit the width (a word longer than the width is split between
// characters); Overflow keeps each line whole however wide. Wrapping needs a width above zero.
enum class HorizontalOverflow { Wrap, Overflow };
// Truncate shows only the lines that fit the height whole; Overflow shows every line.
enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
    // Font name or file path, as FontLibrary::Resolve takes it; empty means the default font.
    std::string font;
    // Em height in design units.
    float fontSize = 14;
    // Vertex colour of untagged text; colour tags replace its red, green and blue.
    Color color = Color::White();
    // Width and height of the rectangle in design units.
    Vector2 size;
    // The output's origin, as a fraction of the rectangle from its bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Baseline-to-baseline distance as a multiple of the font's line height.
    float lineSpacing = 1;
    // Extra gap between neighbouring characters of a line, in design units (may be negative).
    float letterSpacing = 0;
    // Whether <color=...> tags are applied; when false they are shown as written.
    bool richText = true;
    // Screen pixels per design unit of the canvas that shows the text.
    float pixelsPerUnit = 1;
};

// An axis-aligned box in the rectangle's local space.
struct TextBounds {
    float xMin = 0;
    float yMin = 0;
    float xMax = 0;
    float yMax = 0;

    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
};

// Consecutive quads drawn from one atlas page; a text whose glyphs share a page is a single run.
struct TextRun {
    TexturePtr texture;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct TextMesh {
    // Six vertices per quad, in the order the file comment gives.
    std::vector<Vertex> vertices;
    // For each quad, the byte offset in the source string of the character it shows.
    std::vector<uint32_t> sourceOffsets;
    std::vector<TextRun> runs;
    // The shown lines' box: from the left end of the leftmost line to the right end of the
    // rightmost (pen extents, trailing spaces excluded), from the top of the first line (ascender)
    // to the bottom of the last (descender). Ink may reach a little past it. All zero when no line
    // is shown.
    TextBounds bounds;
    // Width of the widest line without wrapping, and height of all lines at the rectangle's
    // width ignoring truncation: what a layout group should give the text. (0, 0) for empty text.
    Vector2 preferredSize;
    // Lines shown, after truncation.
    int lineCount = 0;
    // Whether vertical truncation hid lines.
    bool truncated = false;

    // Quads in the mesh, six vertices each.
    size_t QuadCount() const { return vertices.size() / 6; }
    // Empties the mesh, keeping its storage for reuse.
    void Clear();
};

class TextLayout {
public:
    // Fonts come from `library`, which must outlive this layout.
    explicit TextLayout(FontLibrary& library);

    // Lays out `text`. An unusable font size gives an empty mesh; a missing font falls back as
    // FontLibrary does, and an empty mesh comes back only if no font exists at all.
    TextMesh Layout(std::string_view text, const TextSettings& settings);
    // The same, reusing `out`'s storage; for text rebuilt every frame.
    void Layout(std::string_view text, const TextSettings& settings, TextMesh& out);
    // The preferred size alone (see TextMesh::preferredSize), without building quads.
    Vector2 Measure(std::string_view text, const TextSettings& settings);

private:
    struct PlacedGlyph {
        const Glyph* glyph = nullptr;
        // Pen position in pixels from the line's start.
        float penX = 0;
        Color32 color;
        uint32_t sourceOffset = 0;
    };
    struct Line {
        size_t first = 0;
        size_t count = 0;
        // Pen extent in pixels, trailing spaces excluded.
        float width = 0;
    };

    // Picks the font and fills `characters`; null when there is nothing to lay out.
    Font* Prepare(std::string_view text, const TextSettings& settings, float& pixelsPerUnit);
    // Breaks `characters` into lines no wider than `wrapWidth` pixels (infinity for no wrapping).
    void BreakLines(Font& font, float wrapWidth, float letterSpacing);
    // Fills `lines` as laid out for the settings and returns the preferred size in design units.
    Vector2 BreakForSettings(Font& font, const TextSettings& settings, float pixelsPerUnit);
    void Emit(Font& font, const TextSettings& settings, float pixelsPerUnit, TextMesh& out) const;
    static float BlockHeight(const Font& font, float lineSpacing, size_t lineCount);

    FontLibrary& library;
    std::vector<StyledCharacter> characters;
    std::vector<PlacedGlyph> placed;
    std::vector<Line> lines;
    Glyph tab;
};

} // namespace Tovan
