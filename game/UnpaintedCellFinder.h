// Finds the cell a player should paint next: the unpainted cell of a colour nearest to a point of
// the picture. One search reads only the rows that can still hold a nearer cell than the best one
// found, working outwards from the point's row, so it costs a fraction of the grid on a large
// picture with cells of that colour nearby and one pass over the grid at worst.
#pragma once

#include "picture/PictureInformation.h"
#include "picture/Pos.h"
#include "platform/core/Vector2.h"

#include <optional>
#include <vector>

namespace Tovan::Hueset {

class UnpaintedCellFinder {
public:
    // The cell of number `colorIndex` whose progress is not yet -1 (untouched, or painted wrongly)
    // whose centre is nearest to `from`, given in cells from the picture's bottom-left corner; on
    // equal distances the lower row, then the left column. None when the colour has no such cell
    // or the grids do not match.
    static std::optional<Pos> Nearest(const CellGrid& numbers, const CellGrid& progress, int colorIndex,
                                      Vector2 from);
    // The same over a picture's own grids; a picture without progress counts every cell unpainted.
    static std::optional<Pos> Nearest(const PictureInformation& picture, int colorIndex, Vector2 from);

    // The first colour after `colorIndex`, going round the palette and ending with `colorIndex`
    // itself, that still has cells to paint; -1 when none has. `colorsLeft` is the count per colour.
    static int NextUnfinishedColor(const std::vector<int>& colorsLeft, int colorIndex);
};

} // namespace Tovan::Hueset
