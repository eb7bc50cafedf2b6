// Placing palette records in the cells of the colour grid.
#include "create/ColorCellGrid.h"

#include <algorithm>

namespace Tovan::Hueset {

// Files each record under the cell its colour falls in and keeps, per slot, the way back to its
// entry, so removal and distance updates go straight there without a search. The cell's entries
// and the two per-slot arrays have to change together: whenever an entry moves, its slot's place
// is rewritten. Reset forgets all the slots, so records must be inserted again after it.
void ColorCellGrid::Reset(int newSide) {
    side = std::clamp(newSide, 1, kMaxSide);
    for (int i = 0; i <= side; ++i) {
        bounds[i] = static_cast<double>(i) / side;
    }
    // Emptied cells keep their storage, so a grid that is resized again and again allocates little.
    cells.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * static_cast<size_t>(side));
    for (Cell& cell : cells) {
        cell.count = 0;
        cell.isSpilled = false;
        cell.spilled.clear();
    }
    std::fill(cellOfSlot.begin(), cellOfSlot.end(), -1);
}

void ColorCellGrid::Insert(int slot, const Tovan::Color& color, float nearestDiff) {
    const auto index = static_cast<size_t>(slot);
    if (index >= cellOfSlot.size()) {
        cellOfSlot.resize(index + 1, -1);
        placeInCell.resize(index + 1, -1);
    }
    const int cell = (CellIndex(color.r) * side + CellIndex(color.g)) * side + CellIndex(color.b);
    Cell& target = cells[static_cast<size_t>(cell)];
    // The slot must not be in the grid already: its old cell and place are overwritten here, and
    // nothing would lead back to the first entry.
    cellOfSlot[index] = cell;
    placeInCell[index] = target.count;
    const Entry entry{color.r, color.g, color.b, nearestDiff, slot};
    if (!target.isSpilled && target.count < Cell::kInPlace) {
        target.inPlace[target.count] = entry;
    } else {
        // The fourth entry takes the three in place along to `spilled`, so a cell's entries are
        // never split between the two arrays.
        if (!target.isSpilled) {
            target.spilled.assign(target.inPlace, target.inPlace + target.count);
            target.isSpilled = true;
        }
        target.spilled.push_back(entry);
    }
    ++target.count;
}

void ColorCellGrid::Remove(int slot) {
    const auto index = static_cast<size_t>(slot);
    if (index >= cellOfSlot.size() || cellOfSlot[index] < 0) {
        return;
    }
    Cell& cell = cells[static_cast<size_t>(cellOfSlot[index])];
    Entry* entries = cell.Data();
    const int place = placeInCell[index];
    // The last entry fills the gap to keep the entries contiguous: taking out place 0 of 3 moves
    // the entry at place 2 there.
    const Entry& last = entries[cell.count - 1];
    entries[place] = last;
    placeInCell[static_cast<size_t>(last.slot)] = place;
    --cell.count;
    if (cell.isSpilled) {
        cell.spilled.pop_back();
        if (cell.count == 0) {
            cell.isSpilled = false;
        }
    }
    cellOfSlot[index] = -1;
}

void ColorCellGrid::SetNearestDiff(int slot, float nearestDiff) {
    const auto index = static_cast<size_t>(slot);
    if (index >= cellOfSlot.size() || cellOfSlot[index] < 0) {
        return;
    }
    cells[static_cast<size_t>(cellOfSlot[index])].Data()[placeInCell[index]].nearestDiff = nearestDiff;
}

} // namespace Tovan::Hueset
