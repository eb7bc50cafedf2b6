// One font face at one pixel size. Glyphs are rasterised the first time they are asked for and
// live in the shared glyph atlas from then on, so laying out known text costs no rasterising.
#pragma once

#include "platform/render/Texture.h"
#include "platform/text/GlyphAtlas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Tovan {

// Metrics and atlas place of one glyph, in pixels of the font's size with y up from the baseline.
struct Glyph {
    uint32_t glyphIndex = 0;
    // How far the pen moves after this glyph.
    float advance = 0;
    // From the pen position to the left edge of the bitmap.
    int bearingX = 0;
    // From the baseline up to the top edge of the bitmap.
    int bearingY = 0;
    int width = 0;
    int height = 0;
    // Atlas page holding the bitmap, and the bitmap's UVs there: (u0, v0) is its bottom-left corner,
    // (u1, v1) its top-right. page is -1 and texture null for glyphs without ink, such as a space.
    int page = -1;
    Texture* texture = nullptr;
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;

    bool HasInk() const { return page >= 0; }
};

class Font {
public:
    // Opens face `faceIndex` of a font file at a pixel size (the height of the em square). A face
    // with fixed bitmap sizes only gets its nearest size. Returns null, and logs, when FreeType
    // cannot open or size the face.
    static std::unique_ptr<Font> Load(FT_LibraryRec_* library, const std::string& file, int faceIndex,
                                      int pixelSize, GlyphAtlas& atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a code point, rasterised into the atlas on first use; the reference stays valid
    // for the font's life. A code point the face lacks shows the face's missing-glyph box; a glyph
    // FreeType cannot render is logged once and comes back without ink.
    const Glyph& GetGlyph(char32_t codepoint);
    // Pen adjustment between two neighbouring glyphs in pixels (negative pulls them together);
    // 0 when the face has no kerning.
    float Kerning(const Glyph& left, const Glyph& right) const;
    // Whether the face carries kerning pairs.
    bool HasKerning() const { return hasKerning; }

    // The size the glyphs are rasterised at, as asked of Load.
    int PixelSize() const { return pixelSize; }
    // Distance from the baseline up to the top of the tallest glyphs, in pixels.
    float Ascender() const { return ascender; }
    // Distance from the baseline to the bottom of the deepest glyphs, in pixels; zero or negative.
    float Descender() const { return descender; }
    // Baseline-to-baseline distance the font designer asks for, in pixels.
    float LineHeight() const { return lineHeight; }

    // The face's file and index in it, and its family and style names as the file gives them.
    const std::string& File() const { return file; }
    int FaceIndex() const { return faceIndex; }
    const std::string& Family() const { return family; }
    const std::string& Style() const { return style; }

private:
    Font(FT_FaceRec_* face, std::string file, int faceIndex, int pixelSize, GlyphAtlas& atlas);
    const Glyph& LoadGlyph(uint32_t glyphIndex, char32_t codepoint);

    FT_FaceRec_* face = nullptr;
    GlyphAtlas& atlas;
    std::string file;
    int faceIndex = 0;
    int pixelSize = 0;
    std::string family;
    std::string style;
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
    bool hasKerning = false;

    // Glyphs by glyph index, so code points the face lacks share its one missing-glyph box; the
    // node-based map keeps references stable as it grows.
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::unordered_map<char32_t, const Glyph*> byCodepoint;
    // Most text is ASCII; this skips the hash lookups for it.
    std::array<const Glyph*, 128> ascii{};
};

} // namespace Tovan
