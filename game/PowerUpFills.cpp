// The bomb's disc and the wand's connected region, cell by cell in painting order.
#include "game/PowerUpFills.h"

#include "picture/PictureInformation.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

std::vector<Pos> PowerUpFills::BombCells(const PictureInformation& picture, int x, int y, int radius) {
    std::vector<Pos> cells;
    int width = picture.XCells();
    int height = picture.YCells();
    // Clipping the square around the centre keeps the loops on the grid; a square wholly outside
    // the picture leaves an empty range and no cells.
    int x0 = std::max(x - radius, 0), x1 = std::min(x + radius, width - 1);
    int y0 = std::max(y - radius, 0), y1 = std::min(y + radius, height - 1);
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            double distance = std::hypot(static_cast<double>(cx - x), static_cast<double>(cy - y));
            // The half cell trims the tips of the disc. For radius 2, the diagonal neighbour at
            // 1.41 passes (1.91), but the cell two steps away does not (2.5), leaving a 3 by 3
            // block; radius 1 leaves only the centre.
            if (distance + 0.5 <= static_cast<double>(radius)) {
                cells.emplace_back(cx, cy);
            }
        }
    }
    return cells;
}

std::vector<Pos> PowerUpFills::WandCells(const PictureInformation& picture, int x, int y) {
    std::vector<Pos> cells;
    int width = picture.XCells();
    int height = picture.YCells();
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return cells;
    }
    const CellGrid& numbers = picture.ColorNumbers();
    int number = numbers[static_cast<size_t>(y)][static_cast<size_t>(x)];
    // A grid of flags does the visited set's job without a string per cell.
    std::vector<char> visited(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    bool hasProgress = picture.HasProgress();
    std::vector<Pos> pending{Pos(x, y)};
    while (!pending.empty()) {
        Pos cell = pending.back();
        pending.pop_back();
        // Neighbours are pushed unchecked, so this test must come before the grids are indexed.
        if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) {
            continue;
        }
        int cellNumber = numbers[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)];
        // A start on a blank cell (-1) ends here on the first pass, giving an empty result.
        if (cellNumber == -1 || cellNumber != number) {
            continue;
        }
        char& seen =
            visited[static_cast<size_t>(cell.x) + static_cast<size_t>(cell.y) * static_cast<size_t>(width)];
        if (seen != 0) {
            continue;
        }
        // Without progress every cell of the region counts as unpainted, and the progress grid is
        // not read.
        if (!hasProgress ||
            picture.Progress()[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] != -1) {
            cells.push_back(cell);
        }
        // Set when a cell is visited, not when it is pushed, because marking on the push would
        // change the depth-first order. A cell can therefore wait in the stack more than once, and
        // the later copies are dropped above.
        seen = 1;
        // Pushed in reverse so that the left neighbour is visited first, as a recursive walk would.
        pending.emplace_back(cell.x, cell.y + 1);
        pending.emplace_back(cell.x, cell.y - 1);
        pending.emplace_back(cell.x + 1, cell.y);
        pending.emplace_back(cell.x - 1, cell.y);
    }
    return cells;
}

} // namespace Tovan::Hueset
