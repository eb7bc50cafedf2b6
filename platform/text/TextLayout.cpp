// Work is done in pixels of the rasterised size, where glyph metrics are whole numbers and pen
// positions can be snapped to the pixel grid; only the emitted vertices are scaled to design units.
//
// Sections: character classes; layout and measuring; preparing glyphs; line breaking; block height;
// emitting quads.
#include "platform/text/TextLayout.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovan {

namespace {

// Allows for float rounding when deciding whether a line fits the width or the height.
constexpr float Epsilon = 0.01f;
constexpr float TabWidthInSpaces = 4;

bool IsLineBreak(char32_t c) {
    // A carriage return is not a break but counts as invisible, so "\r\n" ends one line, not two.
    return c == '\n' || c == 0x2028 || c == 0x2029;
}

// Characters that neither show nor move the pen: C0 and C1 controls (other than tab, and line
// breaks, handled before), zero-width marks and the byte-order mark.
bool IsInvisible(char32_t c) {
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF;
}

// Spaces after which a line may wrap; no-break spaces and the figure space are left out on purpose.
bool IsBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
           c == 0x205F || c == 0x3000;
}

} // namespace

void TextMesh::Clear() {
    // Clearing the vectors keeps their capacity, so a mesh that is laid out again can reuse its
    // memory.
    vertices.clear();
    sourceOffsets.clear();
    runs.clear();
    bounds = {};
    preferredSize = {};
    lineCount = 0;
    truncated = false;
}

TextLayout::TextLayout(FontLibrary& library) : library(library) {}

TextMesh TextLayout::Layout(std::string_view text, const TextSettings& settings) {
    TextMesh mesh;
    Layout(text, settings, mesh);
    return mesh;
}

void TextLayout::Layout(std::string_view text, const TextSettings& settings, TextMesh& out) {
    // Cleared before anything can fail, so an early return leaves an empty mesh and not the
    // previous text.
    out.Clear();
    float pixelsPerUnit = 1;
    Font* font = Prepare(text, settings, pixelsPerUnit);
    if (font == nullptr) {
        return;
    }
    out.preferredSize = BreakForSettings(*font, settings, pixelsPerUnit);
    Emit(*font, settings, pixelsPerUnit, out);
}

// Runs the same preparation and line breaking as Layout but emits nothing. It overwrites the same
// working lists, so one TextLayout cannot serve two calls at once.
Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings) {
    float pixelsPerUnit = 1;
    Font* font = Prepare(text, settings, pixelsPerUnit);
    if (font == nullptr) {
        return {};
    }
    return BreakForSettings(*font, settings, pixelsPerUnit);
}

Font* TextLayout::Prepare(std::string_view text, const TextSettings& settings, float& pixelsPerUnit) {
    characters.clear();
    placed.clear();
    lines.clear();
    pixelsPerUnit = settings.pixelsPerUnit;
    // Written as a negated comparison so that NaN, which compares false with everything, is caught
    // too.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        Log::Warning("[TextLayout] pixelsPerUnit {} is not a positive number; using 1", pixelsPerUnit);
        pixelsPerUnit = 1;
    }
    if (!(settings.fontSize > 0) || !std::isfinite(settings.fontSize)) {
        // A zero size is a legitimate way to hide text; anything else is a mistake worth hearing of.
        if (settings.fontSize != 0) {
            Log::Warning("[TextLayout] font size {} is not a positive number; nothing is drawn",
                         settings.fontSize);
        }
        return nullptr;
    }
    if (text.empty()) {
        return nullptr;
    }
    // Capped before rounding, so GetFont has nothing to clamp or warn about. Size 14 at 1.5 pixels
    // per unit loads 21; a size that rounds to 0 loads 1.
    const float pixels =
        std::min(settings.fontSize * pixelsPerUnit, static_cast<float>(FontLibrary::MaxPixelSize));
    Font* font = library.GetFont(settings.font, std::max(1, static_cast<int>(std::lround(pixels))));
    if (font == nullptr) {
        return nullptr;
    }
    RichText::Parse(text, settings.color, settings.richText, characters);
    return font;
}

Vector2 TextLayout::BreakForSettings(Font& font, const TextSettings& settings, float pixelsPerUnit) {
    const float letterSpacing = settings.letterSpacing * pixelsPerUnit;
    // The first pass has no width limit and breaks only at explicit line breaks, which gives the
    // width the text would like. A second pass runs only if that is too wide.
    BreakLines(font, std::numeric_limits<float>::infinity(), letterSpacing);
    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const float wrapWidth = settings.size.x * pixelsPerUnit;
    if (settings.horizontalOverflow == HorizontalOverflow::Wrap && wrapWidth > 0 &&
        widest > wrapWidth + Epsilon) {
        BreakLines(font, wrapWidth, letterSpacing);
    }
    // The width comes from the unwrapped pass, the height from the lines as finally broken.
    return {widest / pixelsPerUnit, BlockHeight(font, settings.lineSpacing, lines.size()) / pixelsPerUnit};
}

void TextLayout::BreakLines(Font& font, float wrapWidth, float letterSpacing) {
    placed.clear();
    lines.clear();
    if (characters.empty()) {
        return;
    }
    // The tab is a widened copy of the space glyph. It is a member because placed glyphs are kept
    // as pointers, and Emit still follows them after this method has returned.
    tab = font.GetGlyph(' ');
    tab.advance *= TabWidthInSpaces;

    size_t lineFirst = 0;
    float pen = 0;
    float lineWidth = 0;
    const Glyph* previous = nullptr;
    // The last place in this line where it may wrap: the character after a space, how many glyphs
    // the line had then, and its width without the spaces.
    constexpr size_t NoBreak = std::numeric_limits<size_t>::max();
    size_t breakAt = NoBreak;
    size_t placedAtBreak = 0;
    float widthAtBreak = 0;

    // Closes the line with whatever was placed since lineFirst, possibly nothing, so blank lines
    // keep their height. Resetting `previous` keeps kerning and letter spacing off the first glyph
    // of the next line.
    const auto finishLine = [&](float width) {
        lines.push_back({lineFirst, placed.size() - lineFirst, width});
        lineFirst = placed.size();
        pen = 0;
        lineWidth = 0;
        previous = nullptr;
        breakAt = NoBreak;
    };

    size_t i = 0;
    while (i < characters.size()) {
        const StyledCharacter& character = characters[i];
        if (IsLineBreak(character.codepoint)) {
            finishLine(lineWidth);
            ++i;
            continue;
        }
        // `previous` is left alone, so the glyphs on either side of an invisible character are
        // still kerned as a pair.
        if (IsInvisible(character.codepoint)) {
            ++i;
            continue;
        }
        const Glyph& glyph = character.codepoint == '\t' ? tab : font.GetGlyph(character.codepoint);
        const bool space = IsBreakingSpace(character.codepoint);
        float x = pen;
        // Letter spacing goes between glyphs only: three glyphs on a line get it twice.
        if (previous != nullptr) {
            x += font.Kerning(*previous, glyph) + letterSpacing;
        }
        const float right = x + glyph.advance;
        // Spaces may hang past the edge; anything else wraps, unless it would be alone on its line.
        if (!space && right > wrapWidth + Epsilon && placed.size() > lineFirst) {
            // Takes back the unfinished word and lays it out again from the start of a new line.
            // With advances of 10, no kerning and a limit of 45, "aa bb" overflows at the second b
            // (right edge 50). The list is cut to 3 glyphs, the line closes with width 20, and
            // work resumes at the first b.
            if (breakAt != NoBreak) {
                const size_t wordStart = breakAt;
                placed.resize(placedAtBreak);
                finishLine(widthAtBreak);
                i = wordStart;
            } else {
                // The line has no space to break at, so the word is split before this glyph.
                finishLine(lineWidth);
            }
            // The index is not advanced: the character is tried again on the new, empty line.
            // There it is placed even if it is wider than the limit, so the loop always moves on.
            continue;
        }
        placed.push_back({&glyph, x, character.color, character.sourceOffset});
        pen = right;
        previous = &glyph;
        // In a row of spaces each one overwrites the last, so the break falls after the final
        // space. The spaces stay in the closed line's glyphs but not in its width, which keeps
        // right-aligned and centred text from shifting.
        if (space) {
            breakAt = i + 1;
            placedAtBreak = placed.size();
            widthAtBreak = lineWidth;
        } else {
            // Kerning or negative letter spacing can put this edge left of an earlier one, hence
            // the maximum.
            lineWidth = std::max(lineWidth, right);
        }
        ++i;
    }
    // Runs even when the text ends in a line break, so "a\n" has two lines, the second one empty.
    finishLine(lineWidth);
}

float TextLayout::BlockHeight(const Font& font, float lineSpacing, size_t lineCount) {
    if (lineCount == 0) {
        return 0;
    }
    const float pitch = font.LineHeight() * lineSpacing;
    // The first line takes ascender minus descender, each further line one pitch. With ascender
    // 15, descender -5 and pitch 22, three lines take 20 + 44 = 64. A negative spacing cannot push
    // the result below zero.
    return std::max(0.0f, font.Ascender() - font.Descender() + static_cast<float>(lineCount - 1) * pitch);
}

void TextLayout::Emit(Font& font, const TextSettings& settings, float pixelsPerUnit, TextMesh& out) const {
    const float width = settings.size.x * pixelsPerUnit;
    const float height = settings.size.y * pixelsPerUnit;
    // The pivot is the origin of the output: a 200x100 box with pivot (0.5, 0.5) runs from -100 to
    // 100 and from -50 to 50.
    const float left = -settings.pivot.x * width;
    const float bottom = -settings.pivot.y * height;
    const float right = left + width;
    const float top = bottom + height;

    size_t shown = lines.size();
    if (settings.verticalOverflow == VerticalOverflow::Truncate) {
        shown = 0;
        // Only whole lines are kept, counted from the top. With line heights as in 20, 42, 64 and
        // a box of 50, two lines are shown.
        while (shown < lines.size() &&
               BlockHeight(font, settings.lineSpacing, shown + 1) <= height + Epsilon) {
            ++shown;
        }
    }
    out.lineCount = static_cast<int>(shown);
    out.truncated = shown < lines.size();
    // Bounds keep their cleared value here; the infinities used below must not reach them.
    if (shown == 0) {
        return;
    }

    // Relies on the enumerators running row by row, left to right, from the top. Value 5 is column
    // 2, row 1: right-aligned and vertically centred.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float blockHeight = BlockHeight(font, settings.lineSpacing, shown);
    float blockTop = top;
    if (row == 1) {
        // The middle of the box plus half the block: a box from -50 to 50 and a block of 42 give a
        // top of 21.
        blockTop = (top + bottom + blockHeight) / 2;
    } else if (row == 2) {
        blockTop = bottom + blockHeight;
    }
    blockTop = std::round(blockTop);
    const float pitch = font.LineHeight() * settings.lineSpacing;
    const float scale = 1 / pixelsPerUnit;

    // An upper bound, as glyphs without ink and truncated lines emit nothing.
    out.vertices.reserve(placed.size() * 6);
    out.sourceOffsets.reserve(placed.size());
    float xMin = std::numeric_limits<float>::infinity();
    float xMax = -std::numeric_limits<float>::infinity();
    for (size_t lineIndex = 0; lineIndex < shown; ++lineIndex) {
        const Line& line = lines[lineIndex];
        float startX = left;
        if (column == 1) {
            startX = (left + right - line.width) / 2;
        } else if (column == 2) {
            startX = right - line.width;
        }
        startX = std::round(startX);
        // Bounds follow the lines' advance widths, not the ink, so a glyph may reach slightly
        // outside them.
        xMin = std::min(xMin, startX);
        xMax = std::max(xMax, startX + line.width);
        // Each line's offset is rounded from the exact product, so errors do not add up: a pitch
        // of 22.4 gives 0, 22 and 45.
        const float baseline = blockTop - font.Ascender() - std::round(static_cast<float>(lineIndex) * pitch);

        for (size_t g = line.first; g < line.first + line.count; ++g) {
            const PlacedGlyph& item = placed[g];
            const Glyph& glyph = *item.glyph;
            // No quad is needed, and the pen positions that follow already include this glyph's
            // advance.
            if (!glyph.HasInk()) {
                continue;
            }
            const float x0 = (startX + std::round(item.penX) + static_cast<float>(glyph.bearingX)) * scale;
            const float x1 = x0 + static_cast<float>(glyph.width) * scale;
            // y grows upwards, so the bearing is added to the baseline to reach the top edge and
            // the height is subtracted from there.
            const float y1 = (baseline + static_cast<float>(glyph.bearingY)) * scale;
            const float y0 = y1 - static_cast<float>(glyph.height) * scale;
            const Vertex topLeft{x0, y1, glyph.u0, glyph.v1, item.color};
            const Vertex topRight{x1, y1, glyph.u1, glyph.v1, item.color};
            const Vertex bottomRight{x1, y0, glyph.u1, glyph.v0, item.color};
            const Vertex bottomLeft{x0, y0, glyph.u0, glyph.v0, item.color};
            // A run lasts as long as consecutive glyphs share a texture. Text that alternates
            // between two pages gets a new run at each switch, which keeps the glyphs in text
            // order.
            if (out.runs.empty() || out.runs.back().texture.get() != glyph.texture) {
                out.runs.push_back(
                    {library.Atlas().Page(glyph.page), static_cast<uint32_t>(out.vertices.size()), 0});
            }
            // Two triangles sharing a diagonal, both listed clockwise; a change to the order must
            // keep their winding the same.
            out.vertices.insert(out.vertices.end(),
                                {topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft});
            out.runs.back().vertexCount += 6;
            // One offset per quad, so entry q belongs to the six vertices starting at 6 * q.
            out.sourceOffsets.push_back(item.sourceOffset);
        }
    }
    out.bounds = {xMin * scale, (blockTop - blockHeight) * scale, xMax * scale, blockTop * scale};
}

} // namespace Tovan
