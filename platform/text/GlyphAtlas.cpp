// Shelf packing: glyphs of one font size have similar heights, so rows of bitmaps fill a page well
// and placing one is a short scan instead of a search.
#include "platform/text/GlyphAtlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <bit>
#include <string>

namespace Tovan {

namespace {

// Transparent white rather than transparent black, so filtered edges never darken the glyphs.
constexpr Color32 EmptyTexel{255, 255, 255, 0};

} // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize(std::clamp(pageSize, 8, MaxPageSize)) {}

const TexturePtr& GlyphAtlas::Page(int index) const {
    // The result is a reference, so an index out of range needs a null member to refer to. A
    // reference to a real page's pointer can dangle once Add creates another page, because the
    // vector may move its elements; copy the pointer to keep it.
    if (index < 0 || index >= PageCount()) {
        return none;
    }
    return pages[static_cast<size_t>(index)].texture;
}

std::optional<AtlasRegion> GlyphAtlas::Add(int width, int rows, const uint8_t* coverage, int stride) {
    // A stride below the width would make rows overlap. This also refuses negative strides, so
    // bitmaps stored bottom row first are not accepted.
    if (width <= 0 || rows <= 0 || coverage == nullptr || stride < width) {
        Log::Warning("[GlyphAtlas] Add: empty or malformed bitmap {}x{} (stride {})", width, rows, stride);
        return std::nullopt;
    }
    // Padding is counted on both sides: a 30x40 bitmap needs a page of at least 42.
    const int needed = std::max(width, rows) + 2 * Padding;
    if (needed > MaxPageSize) {
        Log::Error("[GlyphAtlas] Add: a {}x{} bitmap is larger than the largest page ({})", width, rows,
                   MaxPageSize);
        return std::nullopt;
    }

    std::optional<std::pair<int, int>> spot;
    int pageIndex = 0;
    for (; pageIndex < PageCount() && !spot; ++pageIndex) {
        spot = Allocate(pages[static_cast<size_t>(pageIndex)], width, rows);
    }
    if (spot) {
        // The loop steps the index once more after finding a spot, before its condition stops it.
        // A spot on page 0 leaves the loop with 1.
        --pageIndex;
    } else {
        // With 1024-pixel pages, a 1500x20 bitmap needs 1502 and gets a 2048 page. Room left on
        // such a page is open to later bitmaps, since the search above covers every page.
        const int size =
            needed > pageSize ? static_cast<int>(std::bit_ceil(static_cast<unsigned>(needed))) : pageSize;
        AtlasPage& page = AddPage(std::min(size, MaxPageSize));
        pageIndex = PageCount() - 1;
        // This cannot come back empty: the new page is at least `needed` on each side, which is
        // what the first cell plus its leading padding takes up. The code below relies on it when
        // it reads the spot.
        spot = Allocate(page, width, rows);
    }

    AtlasPage& page = pages[static_cast<size_t>(pageIndex)];
    // Pages can differ in size, so the UVs are divided by this page's own size and not by
    // pageSize.
    const float pageWidth = static_cast<float>(page.texture->Width());
    const float pageHeight = static_cast<float>(page.texture->Height());
    AtlasRegion region;
    region.page = pageIndex;
    region.x = spot->first;
    region.y = spot->second;
    region.width = width;
    region.height = rows;
    region.u0 = static_cast<float>(region.x) / pageWidth;
    region.v0 = static_cast<float>(region.y) / pageHeight;
    region.u1 = static_cast<float>(region.x + width) / pageWidth;
    region.v1 = static_cast<float>(region.y + rows) / pageHeight;
    CopyIntoPage(page, region, coverage, stride);
    return region;
}

std::optional<std::pair<int, int>> GlyphAtlas::Allocate(AtlasPage& page, int width, int height) {
    const int pageWidth = page.texture->Width();
    const int pageHeight = page.texture->Height();
    const int cellWidth = width + Padding;
    const int cellHeight = height + Padding;

    // The lowest shelf that holds the cell wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= cellHeight && shelf.nextX + cellWidth <= pageWidth &&
            (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        // A new shelf is exactly as tall as the cell that opens it and keeps that height. The
        // width test includes the padding at the left edge, where the first bitmap starts.
        if (page.nextShelfY + cellHeight > pageHeight || Padding + cellWidth > pageWidth) {
            return std::nullopt;
        }
        page.shelves.push_back({page.nextShelfY, cellHeight, Padding});
        page.nextShelfY += cellHeight;
        best = &page.shelves.back();
    }
    // The spot is the bitmap's own corner; the cell's extra pixel lies to the right and above. Two
    // 10-pixel-wide bitmaps on a new shelf land at x = 1 and x = 12, one empty column apart.
    const std::pair<int, int> spot{best->nextX, best->y};
    best->nextX += cellWidth;
    return spot;
}

GlyphAtlas::AtlasPage& GlyphAtlas::AddPage(int size) {
    AtlasPage page;
    page.texture = std::make_shared<Texture>(size, size, FilterMode::Bilinear);
    page.texture->SetName("GlyphAtlas page " + std::to_string(pages.size()));
    // The gaps between bitmaps are never written later, so this fill is what makes them
    // transparent.
    page.texture->Fill(EmptyTexel);
    page.texture->Apply();
    pages.push_back(std::move(page));
    return pages.back();
}

void GlyphAtlas::CopyIntoPage(AtlasPage& page, const AtlasRegion& region, const uint8_t* coverage,
                              int stride) {
    Texture& texture = *page.texture;
    std::vector<Color32>& pixels = texture.MutablePixels();
    const size_t pageWidth = static_cast<size_t>(texture.Width());
    // Three rows placed at y = 1 are written to texture rows 3, 2 and 1, in that order.
    for (int row = 0; row < region.height; ++row) {
        // Bitmaps arrive top row first; texture rows count from the bottom.
        const size_t y = static_cast<size_t>(region.y + region.height - 1 - row);
        const uint8_t* source = coverage + static_cast<ptrdiff_t>(row) * stride;
        Color32* target = pixels.data() + y * pageWidth + static_cast<size_t>(region.x);
        for (int x = 0; x < region.width; ++x) {
            target[x] = Color32{255, 255, 255, source[x]};
        }
    }
    // Both corners are inclusive, hence the minus one on the far side.
    texture.MarkChanged(region.x, region.y);
    texture.MarkChanged(region.x + region.width - 1, region.y + region.height - 1);
    texture.Apply();
}

} // namespace Tovan
