// A uniform grid of cells over colour space that finds the palette records near a colour without
// looking at the others.
#pragma once

#include "platform/core/Color.h"

#include <cmath>
#include <span>
#include <vector>

namespace Tovan::Hueset {

// Records are named by their slot number; each cell keeps its records' colours and nearest
// distances beside their slots, so a search reads one cell's entries in a row. The grid covers red,
// green and blue from 0 to 1 in `Side()` cells per axis; the outermost cells reach on to infinity,
// so a colour outside 0..1 is still found.
class ColorCellGrid {
public:
    static constexpr int kMaxSide = 32;

    struct Entry {
        float r;
        float g;
        float b;
        // The distance from the record to its nearest other record.
        float nearestDiff;
        int slot;
    };

    // Empties the grid and gives it `side` cells per axis (at least 1).
    void Reset(int side);
    int Side() const { return side; }
    // The width of one cell along each axis.
    double CellWidth() const { return 1.0 / side; }

    void Insert(int slot, const Tovan::Color& color, float nearestDiff);
    // Takes out a slot that was inserted; other slots are untouched.
    void Remove(int slot);
    // Records a new nearest distance for an inserted slot.
    void SetNearestDiff(int slot, float nearestDiff);

    using Entries = std::span<const Entry>;

    // Calls visit(entries) for the cell that holds `centre` first, then for every other non-empty
    // cell that meets the box of half-width `radius` around it and whose colours may lie within the
    // square root of `limitSquared` of `centre`; the visitor may lower the limit as it goes. Returns
    // whether the box held every cell of the grid.
    template <typename Visit>
    bool ForEachCellNear(const Tovan::Color& centre, double radius, const double& limitSquared,
                         Visit&& visit) const {
        const double channels[3] = {centre.r, centre.g, centre.b};
        int own[3];
        int low[3];
        int high[3];
        // The squared gap along each axis from the centre to each cell of the box.
        double gaps[3][kMaxSide];
        bool everyCell = true;
        for (int axis = 0; axis < 3; ++axis) {
            own[axis] = CellIndex(channels[axis]);
            low[axis] = CellIndex(channels[axis] - radius);
            high[axis] = CellIndex(channels[axis] + radius);
            everyCell = everyCell && low[axis] == 0 && high[axis] == side - 1;
            for (int i = low[axis]; i <= high[axis]; ++i) {
                const double below = i > 0 ? bounds[i] - channels[axis] : 0;
                const double above = i < side - 1 ? channels[axis] - bounds[i + 1] : 0;
                const double gap = below > 0 ? below : (above > 0 ? above : 0);
                gaps[axis][i] = gap * gap;
            }
        }
        const int ownCell = (own[0] * side + own[1]) * side + own[2];
        if (cells[static_cast<size_t>(ownCell)].count > 0) {
            visit(cells[static_cast<size_t>(ownCell)].View());
        }
        for (int i = low[0]; i <= high[0]; ++i) {
            if (gaps[0][i] > limitSquared) {
                continue;
            }
            for (int j = low[1]; j <= high[1]; ++j) {
                const double gapIJ = gaps[0][i] + gaps[1][j];
                if (gapIJ > limitSquared) {
                    continue;
                }
                const int row = (i * side + j) * side;
                for (int k = low[2]; k <= high[2]; ++k) {
                    if (gapIJ + gaps[2][k] > limitSquared || row + k == ownCell) {
                        continue;
                    }
                    const Cell& cell = cells[static_cast<size_t>(row) + static_cast<size_t>(k)];
                    if (cell.count > 0) {
                        visit(cell.View());
                    }
                }
            }
        }
        return everyCell;
    }

    // The slot of an entry whose red, green and blue equal the colour's, and for which `accept`
    // holds, or -1.
    template <typename Accept> int FindExact(const Tovan::Color& color, Accept&& accept) const {
        const int cell = (CellIndex(color.r) * side + CellIndex(color.g)) * side + CellIndex(color.b);
        for (const Entry& entry : cells[static_cast<size_t>(cell)].View()) {
            if (entry.r == color.r && entry.g == color.g && entry.b == color.b && accept(entry.slot)) {
                return entry.slot;
            }
        }
        return -1;
    }

private:
    // The cell along one axis that holds a channel value; NaN goes to the first cell.
    int CellIndex(double value) const {
        const double scaled = std::floor(value * side);
        if (!(scaled >= 0)) {
            return 0;
        }
        return scaled >= side - 1 ? side - 1 : static_cast<int>(scaled);
    }

    int side = 1;
    // Where each cell starts along an axis: bounds[i] = i / side.
    double bounds[kMaxSide + 1] = {0, 1};
    // A cell keeps its first few entries in itself, so that a search over neighbouring cells reads
    // memory in a row; a crowded cell moves them all to `spilled`.
    struct Cell {
        static constexpr int kInPlace = 3;
        int count = 0;
        bool isSpilled = false;
        Entry inPlace[kInPlace];
        std::vector<Entry> spilled;

        Entry* Data() { return isSpilled ? spilled.data() : inPlace; }
        Entries View() const { return {isSpilled ? spilled.data() : inPlace, static_cast<size_t>(count)}; }
    };

    // Cell (i, j, k) is at (i * side + j) * side + k.
    std::vector<Cell> cells = std::vector<Cell>(1);
    // Per slot: its cell (-1 when not inserted), and its place in that cell's entries.
    std::vector<int> cellOfSlot;
    std::vector<int> placeInCell;
};

} // namespace Tovan::Hueset
