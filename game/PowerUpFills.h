// The cells the two power-ups paint, in the order they are painted: the bomb's disc around a cell
// and the wand's connected region of one number. The game controller paints them with their own
// colours; keeping the choice of cells apart lets a fill of thousands of cells be written first
// and uploaded once.
#pragma once

#include "picture/Pos.h"

#include <vector>

namespace Tovan::Hueset {

class PictureInformation;

class PowerUpFills {
public:
    // Cells within `radius` - 0.5 of (x, y), clipped to the picture, column by column from the
    // left and bottom up within a column. Blank and already correct cells are included: painting
    // skips them.
    static std::vector<Pos> BombCells(const PictureInformation& picture, int x, int y, int radius);

    // The region of (x, y)'s number reached through side neighbours (left, right, down, up, depth
    // first), excluding cells already painted correctly, which the walk passes through. Uses an
    // explicit stack, so a region of any size cannot overflow the call stack; the order is the
    // one a recursive walk would give.
    static std::vector<Pos> WandCells(const PictureInformation& picture, int x, int y);
};

} // namespace Tovan::Hueset
