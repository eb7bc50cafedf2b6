// Placing palette records in the cells of the colour grid.
#include "create/ColorCellGrid.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

void ColorCellGrid::Reset(int newSide) {
    side = std::max(1, newSide);
    cells.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * static_cast<size_t>(side), {});
    std::fill(cellOfSlot.begin(), cellOfSlot.end(), -1);
}

int ColorCellGrid::CellIndex(double value) const {
    const double scaled = std::floor(value * side);
    if (!(scaled >= 0)) {
        return 0;
    }
    return scaled >= side - 1 ? side - 1 : static_cast<int>(scaled);
}

int ColorCellGrid::CellOf(const Tovan::Color& color) const {
    return (CellIndex(color.r) * side + CellIndex(color.g)) * side + CellIndex(color.b);
}

void ColorCellGrid::Insert(int slot, const Tovan::Color& color) {
    const auto index = static_cast<size_t>(slot);
    if (index >= cellOfSlot.size()) {
        cellOfSlot.resize(index + 1, -1);
        placeInCell.resize(index + 1, -1);
    }
    const int cell = CellOf(color);
    std::vector<int>& members = cells[static_cast<size_t>(cell)];
    cellOfSlot[index] = cell;
    placeInCell[index] = static_cast<int>(members.size());
    members.push_back(slot);
}

void ColorCellGrid::Remove(int slot) {
    const auto index = static_cast<size_t>(slot);
    if (index >= cellOfSlot.size() || cellOfSlot[index] < 0) {
        return;
    }
    std::vector<int>& members = cells[static_cast<size_t>(cellOfSlot[index])];
    const int place = placeInCell[index];
    const int last = members.back();
    members[static_cast<size_t>(place)] = last;
    placeInCell[static_cast<size_t>(last)] = place;
    members.pop_back();
    cellOfSlot[index] = -1;
}

} // namespace Tovan::Hueset
