// A printable colour-by-number sheet of a picture as PDF: the blank grid with each cell's number,
// and a legend with every number's colour, laid out for A4 paper.
//
// It lives with the textures for the reasons the replay GIF does: it draws a picture record and
// nothing else, so the level popups and the picture tool can both make it.
#pragma once

#include "picture/PictureInformation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Tovan::Hueset {

// Where the grid goes on the paper. Lengths are in PDF points (1/72 inch).
struct PrintSheetLayout {
    // A4 portrait and its margin.
    static constexpr double PageWidth = 595.276;
    static constexpr double PageHeight = 841.890;
    static constexpr double Margin = 36;
    // Room for the line above the grid that names the picture and the page.
    static constexpr double HeaderHeight = 28;
    // What is left of the page for the grid and the legend.
    static constexpr double UsableWidth = PageWidth - 2 * Margin;
    static constexpr double UsableHeight = PageHeight - 2 * Margin - HeaderHeight;
    // Cells are never larger than 1 cm, and never smaller than 12 points (4.2 mm), which keeps a
    // three-digit number at 6 points or more: a picture whose cells would be smaller at one page
    // is split over several pages instead, left to right, then top to bottom.
    static constexpr double MaxCellSize = 28.35;
    static constexpr double MinCellSize = 12;

    double cellSize = MaxCellSize;
    int columnsPerPage = 0;
    int rowsPerPage = 0;
    int pagesAcross = 1;
    int pagesDown = 1;

    // The layout of a grid of `xCells` by `yCells` (each at least 1).
    static PrintSheetLayout For(int xCells, int yCells);
    // Pages of the grid; the legend follows on the last of them when it has room, else on more.
    int GridPages() const { return pagesAcross * pagesDown; }
};

class PrintSheet {
public:
    // Whether this build makes sheets at all: a build without cairo (the browser's) makes none.
    static bool IsAvailable();

    // The sheet of `picture` as the bytes of a PDF file. Nothing (logged) when the picture is
    // malformed or cairo fails.
    static std::optional<std::vector<std::uint8_t>> Make(const PictureInformation& picture);

    // The size of a cell's number: as large as fits a cell of `cellSize` with `digits` digits.
    static double NumberFontSize(double cellSize, int digits);
};

} // namespace Tovan::Hueset
