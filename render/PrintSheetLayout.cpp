// The printable sheet's arithmetic: where the grid goes on the paper and how large its numbers are.
// Apart from the drawing, so that it needs no cairo.
#include "render/PrintSheet.h"

#include <algorithm>

namespace Tovan::Hueset {

PrintSheetLayout PrintSheetLayout::For(int xCells, int yCells) {
    xCells = std::max(xCells, 1);
    yCells = std::max(yCells, 1);
    PrintSheetLayout layout;
    double fit = std::min(UsableWidth / xCells, UsableHeight / yCells);
    layout.cellSize = std::clamp(fit, MinCellSize, MaxCellSize);
    layout.columnsPerPage = std::min(xCells, static_cast<int>(UsableWidth / layout.cellSize));
    layout.rowsPerPage = std::min(yCells, static_cast<int>(UsableHeight / layout.cellSize));
    layout.pagesAcross = (xCells + layout.columnsPerPage - 1) / layout.columnsPerPage;
    layout.pagesDown = (yCells + layout.rowsPerPage - 1) / layout.rowsPerPage;
    return layout;
}

double PrintSheet::NumberFontSize(double cellSize, int digits) {
    return std::min(cellSize * 0.55, cellSize * 1.6 / std::max(digits, 1));
}

} // namespace Tovan::Hueset
