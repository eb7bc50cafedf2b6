// hueset-emoji-render FONT CODEPOINT OUT.png: draws one emoji of a colour bitmap font at the font's
// largest strike, cropped to its visible pixels, as a straight-alpha PNG.
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Turns one code point of a font file into a PNG through FreeType. main reads the arguments, opens
// the font, picks its tallest bitmap strike, loads the glyph, finds the box around the pixels
// whose alpha is not 0 and copies that box into a texture for the PNG writer. Each step needs the
// one before it, and the first that fails goes through Fail, which prints one line to the error
// stream and supplies exit code 1. A wrong number of arguments prints the usage and returns 2
// instead. Two small structs own the FreeType handles, so the early returns need no cleanup code.
int Fail(const std::string& message) {
    std::cerr << "hueset-emoji-render: " << message << '\n';
    return 1;
}

// Colour bitmaps come premultiplied; picture colours must be the colours themselves.
std::uint8_t Unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
    // Adding alpha / 2 rounds to the nearest value: channel 100 at alpha 200 gives (25500 + 100) /
    // 200 = 128. Alpha 0 is answered first because it would divide by zero, and the cap keeps a
    // channel above its alpha from wrapping in the cast.
    return alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

struct Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle != nullptr) {
            FT_Done_FreeType(handle);
        }
    }
};

struct Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle != nullptr) {
            FT_Done_Face(handle);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Usage: hueset-emoji-render FONT CODEPOINT OUT.png\n"
                     "Draws the emoji of CODEPOINT (hexadecimal, such as 1F431) from a colour bitmap font\n"
                     "at its largest size, cropped to the visible pixels.\n";
        return 2;
    }
    std::string_view hex = argv[2];
    if (hex.starts_with("U+") || hex.starts_with("u+")) {
        hex.remove_prefix(2);
    }
    unsigned long codepoint = 0;
    // Parsing stops at the first character that is no hex digit, so the end check refuses "1F43G",
    // and also "0x1F", of which only the 0 is read.
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), codepoint, 16);
    if (hex.empty() || error != std::errc() || end != hex.data() + hex.size() || codepoint > 0x10FFFF) {
        return Fail("\"" + std::string(argv[2]) + "\" is no code point");
    }

    // Declared before the face because locals are destroyed in reverse order: the face must be
    // released while its library still exists.
    Library library;
    if (FT_Init_FreeType(&library.handle) != 0) {
        return Fail("FreeType did not start");
    }
    Face face;
    if (FT_New_Face(library.handle, argv[1], 0, &face.handle) != 0) {
        return Fail(std::string("cannot open the font ") + argv[1]);
    }
    if (!FT_HAS_COLOR(face.handle) || face.handle->num_fixed_sizes < 1) {
        return Fail("the font has no colour bitmaps");
    }
    int largest = 0;
    // Strike 0 is the starting choice, which is why a font without strikes is refused above. Of
    // equal heights the first wins: 20, 136, 136 selects index 1.
    for (int i = 1; i < face.handle->num_fixed_sizes; ++i) {
        if (face.handle->available_sizes[i].height > face.handle->available_sizes[largest].height) {
            largest = i;
        }
    }
    if (FT_Select_Size(face.handle, largest) != 0) {
        return Fail("cannot select the font's bitmap size");
    }
    // FreeType returns index 0 for a character the font does not map.
    FT_UInt glyph = FT_Get_Char_Index(face.handle, static_cast<FT_ULong>(codepoint));
    if (glyph == 0) {
        return Fail("the font has no glyph for U+" + std::string(hex));
    }
    if (FT_Load_Glyph(face.handle, glyph, FT_LOAD_COLOR) != 0) {
        return Fail("cannot load the glyph of U+" + std::string(hex));
    }
    FT_GlyphSlot slot = face.handle->glyph;
    // An outline glyph gets rendered here, but normal mode yields grey levels, so the pixel mode
    // check below still refuses it.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return Fail("cannot render the glyph of U+" + std::string(hex));
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
        return Fail("the glyph of U+" + std::string(hex) + " is no colour bitmap");
    }

    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // Row r from the top, whichever way the bitmap's pitch runs.
    auto row = [&](int r) {
        // With a negative pitch the bottom row comes first in memory: at height 3 and pitch -8,
        // row 0 starts at byte 16 and row 2 at byte 0.
        const int pitch = bitmap.pitch;
        return pitch >= 0 ? bitmap.buffer + static_cast<std::ptrdiff_t>(r) * pitch
                          : bitmap.buffer + static_cast<std::ptrdiff_t>(height - 1 - r) * -pitch;
    };
    // The box starts inside out, so the first visible pixel sets all four sides; maxX still at -1
    // afterwards means there was none.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (row(y)[4 * x + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return Fail("the glyph of U+" + std::string(hex) + " has no visible pixel");
    }

    // Both ends of the box are inclusive, hence the + 1: columns 10 to 12 make a width of 3.
    Tovan::Texture image(maxX - minX + 1, maxY - minY + 1, Tovan::FilterMode::Point);
    for (int y = minY; y <= maxY; ++y) {
        const unsigned char* source = row(y);
        for (int x = minX; x <= maxX; ++x) {
            const unsigned char* bgra = source + static_cast<std::ptrdiff_t>(4) * x;
            std::uint8_t alpha = bgra[3];
            // Textures keep row 0 at the bottom; the bitmap's row 0 is its top.
            image.SetPixel32(x - minX, maxY - y,
                             {Unpremultiply(bgra[2], alpha), Unpremultiply(bgra[1], alpha),
                              Unpremultiply(bgra[0], alpha), alpha});
        }
    }
    if (!Tovan::ImageCodec::WritePng(image, argv[3])) {
        return Fail(std::string("cannot write ") + argv[3]);
    }
    return 0;
}
