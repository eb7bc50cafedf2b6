// FreeType glyph loading with light hinting: crisp horizontal stems at small sizes without the
// distorted shapes of full hinting, and whole-pixel advances that keep text on the pixel grid.
#include "platform/text/Font.h"

#include "platform/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Tovan {

namespace {

// Opens a font face at one pixel size and turns code points into glyph metrics plus a place in the
// shared atlas. Load selects a size before it constructs the Font, because the constructor reads
// its line metrics from the selected size. GetGlyph looks in the ASCII table, then by code point,
// then by glyph index, and calls LoadGlyph only when all three miss. LoadGlyph renders into the
// face's one glyph slot, which the next load overwrites, so metrics and coverage are copied out at
// once.
constexpr float FromFixed26(FT_Pos value) {
    // FreeType's 26.6 values count 64ths of a pixel, so 96 becomes 1.5.
    return static_cast<float>(value) / 64.0f;
}

// Copies a rendered bitmap as 8-bit coverage, top row first, whatever its pixel mode and flow.
// Returns false for modes that carry no coverage (colour bitmaps).
bool ToCoverage(FT_Library library, const FT_Bitmap& bitmap, std::vector<uint8_t>& out) {
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA || bitmap.pixel_mode == FT_PIXEL_MODE_LCD ||
        bitmap.pixel_mode == FT_PIXEL_MODE_LCD_V) {
        return false;
    }

    // Initialised even when no conversion follows, so that the FT_Bitmap_Done at the end is valid
    // on both paths.
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    const FT_Bitmap* gray = &bitmap;
    int levels = bitmap.num_grays;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        // Conversion unpacks modes such as 1-bit mono to one byte per pixel, but leaves the values
        // in their small range; num_grays tells the loop below how far to stretch them.
        if (FT_Bitmap_Convert(library, &bitmap, &converted, 1) != 0) {
            FT_Bitmap_Done(library, &converted);
            return false;
        }
        gray = &converted;
        levels = converted.num_grays;
    }
    const int pitch = gray->pitch;
    for (int row = 0; row < rows; ++row) {
        // A negative pitch means the rows are stored bottom first.
        const int sourceRow = pitch >= 0 ? row : rows - 1 - row;
        // The pitch's size is the byte step between rows and may exceed the width. With 3 rows and
        // a pitch of -4, target row 0 reads source row 2, at offset 8.
        const uint8_t* source = gray->buffer + static_cast<ptrdiff_t>(sourceRow) * std::abs(pitch);
        uint8_t* target = out.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // Stretches fewer grey levels to 0..255: with 2 levels 1 becomes 255, with 16 levels 7
            // becomes 119. 256 levels already fit, and a count of 1 or less would divide by zero
            // or go negative.
            target[x] = levels > 1 && levels != 256 ? static_cast<uint8_t>(source[x] * 255 / (levels - 1))
                                                    : source[x];
        }
    }
    FT_Bitmap_Done(library, &converted);
    return true;
}

} // namespace

std::unique_ptr<Font> Font::Load(FT_LibraryRec_* library, const std::string& file, int faceIndex,
                                 int pixelSize, GlyphAtlas& atlas) {
    if (library == nullptr) {
        Log::Error("[Font] Load: FreeType is not available; cannot open '{}'", file);
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library, file.c_str(), faceIndex, &face); error != 0) {
        Log::Error("[Font] Load: cannot open face {} of '{}' (FreeType error {})", faceIndex, file, error);
        return nullptr;
    }
    FT_Error sizeError = 0;
    if (FT_IS_SCALABLE(face)) {
        sizeError = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    } else if (face->num_fixed_sizes > 0) {
        int nearest = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            // The strict comparison keeps the earlier size on a tie: asked for 14 with 12 and 16
            // listed in that order, 12 stays.
            if (std::abs(face->available_sizes[i].height - pixelSize) <
                std::abs(face->available_sizes[nearest].height - pixelSize)) {
                nearest = i;
            }
        }
        sizeError = FT_Select_Size(face, nearest);
        Log::Info("[Font] Load: '{}' has fixed sizes only; using {} px for {} px", file,
                  face->available_sizes[nearest].height, pixelSize);
    } else {
        // A face with neither outlines nor fixed sizes takes the same failure path as a refused
        // size, which also releases the face.
        sizeError = FT_Err_Invalid_Pixel_Size;
    }
    if (sizeError != 0) {
        Log::Error("[Font] Load: cannot size '{}' to {} px (FreeType error {})", file, pixelSize, sizeError);
        // No Font owns the face yet, so it has to be released here; after the construction below,
        // the destructor does it.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(face, file, faceIndex, pixelSize, atlas));
}

Font::Font(FT_FaceRec_* face, std::string file, int faceIndex, int pixelSize, GlyphAtlas& atlas)
    : face(face), atlas(atlas), file(std::move(file)), faceIndex(faceIndex), pixelSize(pixelSize) {
    // FreeType leaves these names null when the file has none, and a std::string must not be built
    // from null.
    family = face->family_name != nullptr ? face->family_name : "";
    style = face->style_name != nullptr ? face->style_name : "";
    const FT_Size_Metrics& metrics = face->size->metrics;
    ascender = FromFixed26(metrics.ascender);
    descender = std::min(0.0f, FromFixed26(metrics.descender));
    lineHeight = FromFixed26(metrics.height);
    // Falls back to the face's own extent: ascender 12 and descender -4 give 16.
    if (lineHeight <= 0) {
        lineHeight = ascender - descender;
    }
    hasKerning = FT_HAS_KERNING(face);
}

Font::~Font() {
    FT_Done_Face(face);
}

const Glyph& Font::GetGlyph(char32_t codepoint) {
    if (codepoint < ascii.size() && ascii[codepoint] != nullptr) {
        return *ascii[codepoint];
    }
    if (auto found = byCodepoint.find(codepoint); found != byCodepoint.end()) {
        return *found->second;
    }
    // Gives 0 for a code point the face lacks, so all of those end up at the same entry in glyphs.
    const uint32_t glyphIndex = FT_Get_Char_Index(face, codepoint);
    const Glyph* glyph = nullptr;
    if (auto known = glyphs.find(glyphIndex); known != glyphs.end()) {
        glyph = &known->second;
    } else {
        glyph = &LoadGlyph(glyphIndex, codepoint);
    }
    // Failed glyphs are remembered too, so they are neither rendered nor logged again on each
    // request.
    byCodepoint.emplace(codepoint, glyph);
    if (codepoint < ascii.size()) {
        ascii[codepoint] = glyph;
    }
    return *glyph;
}

const Glyph& Font::LoadGlyph(uint32_t glyphIndex, char32_t codepoint) {
    // The entry exists before anything can fail, so each early return below leaves a cached glyph
    // without ink.
    Glyph& glyph = glyphs[glyphIndex];
    glyph.glyphIndex = glyphIndex;
    if (FT_Error error = FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT); error != 0) {
        Log::Warning("[Font] GetGlyph: cannot render U+{:04X} of '{}' (FreeType error {})",
                     static_cast<uint32_t>(codepoint), file, error);
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    // Set before the bitmap is examined, so a space or a glyph dropped further down still moves
    // the pen.
    glyph.advance = FromFixed26(slot->advance.x);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return glyph;
    }

    std::vector<uint8_t> coverage;
    if (!ToCoverage(slot->library, bitmap, coverage)) {
        Log::Warning("[Font] GetGlyph: U+{:04X} of '{}' is a colour or subpixel bitmap; drawn without ink",
                     static_cast<uint32_t>(codepoint), file);
        return glyph;
    }
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    std::optional<AtlasRegion> region = atlas.Add(width, rows, coverage.data(), width);
    if (!region) {
        return glyph;
    }
    glyph.width = width;
    glyph.height = rows;
    // Set only once the atlas has taken the bitmap, since HasInk judges by the page alone.
    glyph.page = region->page;
    glyph.texture = atlas.Page(region->page).get();
    glyph.u0 = region->u0;
    glyph.v0 = region->v0;
    glyph.u1 = region->u1;
    glyph.v1 = region->v1;
    return glyph;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    if (!hasKerning) {
        return 0;
    }
    FT_Vector delta{0, 0};
    // Works on glyph indices, in the order left then right. The default mode gives scaled 26.6
    // distances, so -64 pulls the pair together by one pixel.
    if (FT_Get_Kerning(face, left.glyphIndex, right.glyphIndex, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return FromFixed26(delta.x);
}

} // namespace Tovan
