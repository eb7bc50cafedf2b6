// Takes out of a draw list the triangles that cannot change a pixel.
#pragma once

#include "platform/render/DrawList.h"

#include <cstddef>

namespace Tovan {

// A screen stacks opaque backgrounds (the window's, the screen's, a panel's) and invisible
// hit areas, and the GPU fills every one of them: on a phone's GPU or a browser's software
// renderer, fill is what a frame costs. Two kinds of triangles change nothing and go:
// - fully transparent ones outside masks' stencil passes (alpha 0 blends to what is there),
// - ones wholly inside an opaque, untextured rectangle drawn later outside every mask (it
//   overwrites colour and alpha wherever it lies, whatever was drawn under it).
// Masks and their stencil passes stay as they are. The pixels drawn stay the same.
class HiddenTriangles {
public:
    // Rectangles smaller than this share of the screen are not used to hide others. What is worth
    // hiding lies under screens' and panels' backgrounds; a smaller rectangle drawn late (a
    // magnifier over the picture) would have every earlier triangle tried against it, the picture's
    // numbers included, for the little it hides.
    static constexpr float MinCoverShare = 1.0f / 4.0f;
    // At most this many covering rectangles are tried, the largest.
    static constexpr std::size_t MaxCovers = 16;

    // Drops the triangles from `list`, keeping the order of everything else; commands left without
    // triangles go. A list whose commands do not follow each other through the vertices is left
    // as it is. Returns how many triangles were dropped.
    static std::size_t Drop(DrawList& list);
};

} // namespace Tovan
