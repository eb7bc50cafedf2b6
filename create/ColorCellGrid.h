// A uniform grid of cells over colour space that finds the palette records near a colour without
// looking at the others.
#pragma once

#include "platform/core/Color.h"

#include <vector>

namespace Tovan::Hueset {

// Records are named by their slot number. The grid covers red, green and blue from 0 to 1 in
// `Side()` cells per axis; the outermost cells reach on to infinity, so a colour outside 0..1 is
// still found. Every record in a cell outside a visited box is farther from the box's centre than
// the box's radius along at least one axis.
class ColorCellGrid {
public:
    // Empties the grid and gives it `side` cells per axis (at least 1).
    void Reset(int side);
    int Side() const { return side; }
    // The width of one cell along each axis.
    double CellWidth() const { return 1.0 / side; }

    void Insert(int slot, const Tovan::Color& color);
    // Takes out a slot that was inserted; other slots are untouched.
    void Remove(int slot);

    // Calls visit(slot) for every record in the cells that meet the box of half-width `radius`
    // around `centre`. Returns whether that box held every cell of the grid, in which case every
    // record was visited.
    template <typename Visit>
    bool ForEachNear(const Tovan::Color& centre, double radius, Visit&& visit) const {
        int low[3];
        int high[3];
        const float channels[3] = {centre.r, centre.g, centre.b};
        bool everyCell = true;
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = CellIndex(static_cast<double>(channels[axis]) - radius);
            high[axis] = CellIndex(static_cast<double>(channels[axis]) + radius);
            everyCell = everyCell && low[axis] == 0 && high[axis] == side - 1;
        }
        for (int i = low[0]; i <= high[0]; ++i) {
            for (int j = low[1]; j <= high[1]; ++j) {
                const std::vector<int>* row = &cells[static_cast<size_t>((i * side + j) * side)];
                for (int k = low[2]; k <= high[2]; ++k) {
                    for (int slot : row[k]) {
                        visit(slot);
                    }
                }
            }
        }
        return everyCell;
    }

private:
    // The cell along one axis that holds a channel value; NaN goes to the first cell.
    int CellIndex(double value) const;
    int CellOf(const Tovan::Color& color) const;

    int side = 1;
    // The slots of each cell, cell (i, j, k) at (i * side + j) * side + k.
    std::vector<std::vector<int>> cells = std::vector<std::vector<int>>(1);
    // Per slot: its cell, and its place in that cell's list.
    std::vector<int> cellOfSlot;
    std::vector<int> placeInCell;
};

} // namespace Tovan::Hueset
