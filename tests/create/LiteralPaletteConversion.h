// The photo-to-palette conversion written out plainly: every pairwise distance kept twice in sorted
// lists, the closest pair found by walking every record. Slow, and the reference the worker's fast
// conversion is held to.
#pragma once

#include "create/PaletteItem.h"
#include "platform/core/Color.h"

#include <vector>

namespace Tovan::Hueset {

class LiteralPaletteConversion {
public:
    struct Result {
        // The palette in map order.
        std::vector<PaletteItem> items;
        // The distance of each merge, in merge order.
        std::vector<float> mergeDiffs;
        // How many merges folded into a record of the same colour instead of adding one.
        int joins = 0;
    };

    // Groups a row-major pixel array (bottom row first) by quantised colour, columns outer and rows
    // inner, and reduces it.
    static Result Convert(const std::vector<Tovan::Color>& pixels, int width, int height, int maxPaletteSize,
                          float minPaletteDiff);
    // Adds the items in order as records and reduces them.
    static Result Reduce(const std::vector<PaletteItem>& items, int maxPaletteSize, float minPaletteDiff);
};

} // namespace Tovan::Hueset
