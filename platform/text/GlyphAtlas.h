// Glyph bitmaps of every font packed into shared textures ("pages"), so that text in many fonts and
// sizes still draws in few batches. Pages are white with the glyph coverage in alpha.
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tovan {

// Where one bitmap landed. Pixel coordinates follow the texture (row 0 at the bottom); the UVs are
// those of the bitmap's own corners: (u0, v0) bottom-left, (u1, v1) top-right.
struct AtlasRegion {
    int page = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
};

class GlyphAtlas {
public:
    // Transparent gap kept around every bitmap so bilinear filtering never picks up a neighbour.
    static constexpr int Padding = 1;
    // No page grows beyond this, whatever a single glyph asks for (a safe texture size on phones).
    static constexpr int MaxPageSize = 4096;

    // Pages are square, of `pageSize` pixels (clamped to 8..MaxPageSize); none exists until needed.
    explicit GlyphAtlas(int pageSize = 1024);

    // Copies a coverage bitmap (`rows` rows of `width` bytes, top row first, rows `stride` bytes
    // apart) into the first page with room, starting a new page when none has any; a bitmap too big
    // for a normal page gets a page of its own. Returns nullopt, and logs, only for an empty bitmap
    // or one larger than MaxPageSize.
    std::optional<AtlasRegion> Add(int width, int rows, const uint8_t* coverage, int stride);

    // Side of a normal page in pixels.
    int PageSize() const { return pageSize; }
    // Pages made so far; never shrinks, so page indexes stay valid.
    int PageCount() const { return static_cast<int>(pages.size()); }
    // The texture of a page; null for an index out of range.
    const TexturePtr& Page(int index) const;

private:
    // A horizontal strip of a page, filled left to right with bitmaps no taller than itself.
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = Padding;
    };
    struct AtlasPage {
        TexturePtr texture;
        std::vector<Shelf> shelves;
        int nextShelfY = Padding;
    };

    // Finds room for a padded cell on one page; nullopt when it is full for that size.
    static std::optional<std::pair<int, int>> Allocate(AtlasPage& page, int width, int height);
    AtlasPage& AddPage(int size);
    static void CopyIntoPage(AtlasPage& page, const AtlasRegion& region, const uint8_t* coverage, int stride);

    int pageSize = 1024;
    std::vector<AtlasPage> pages;
    TexturePtr none;
};

} // namespace Tovan
