// The nearest-unpainted-cell search and the next unfinished colour.
#include "game/UnpaintedCellFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovan::Hueset {

std::optional<Pos> UnpaintedCellFinder::Nearest(const CellGrid& numbers, const CellGrid& progress,
                                                int colorIndex, Vector2 from) {
    // The two grids are read in step, so a differing row count gives no result; rows of differing
    // width are skipped one by one in searchRow.
    if (numbers.size() != progress.size() || numbers.empty() || colorIndex < 0) {
        return std::nullopt;
    }
    auto rows = static_cast<int>(numbers.size());
    // The point's row, held on the grid, so that the search starts where cells are.
    int startRow = std::clamp(static_cast<int>(std::floor(from.y)), 0, rows - 1);
    std::optional<Pos> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    auto searchRow = [&](int y) {
        const std::vector<int>& numberRow = numbers[static_cast<size_t>(y)];
        const std::vector<int>& progressRow = progress[static_cast<size_t>(y)];
        if (numberRow.size() != progressRow.size()) {
            return;
        }
        // Distances run to cell centres, and the centre of row y lies at y + 0.5. They stay
        // squared throughout, which keeps their order without a square root.
        double dy = y + 0.5 - from.y;
        for (size_t x = 0; x < numberRow.size(); ++x) {
            if (numberRow[x] != colorIndex || progressRow[x] == -1) {
                continue;
            }
            double dx = static_cast<double>(x) + 0.5 - from.x;
            double distance = dx * dx + dy * dy;
            // The tie rule makes the result independent of the order in which rows are visited.
            // Testing best first keeps it from being dereferenced while it is still empty.
            bool nearer =
                distance < bestDistance || (distance == bestDistance && best &&
                                            (y < best->y || (y == best->y && static_cast<int>(x) < best->x)));
            if (nearer) {
                bestDistance = distance;
                best = Pos{static_cast<int>(x), y};
            }
        }
    };
    // Rows in order of their distance from the point's row; a row whose nearest possible cell is
    // farther than the best found cannot win, and neither can any row beyond it on that side.
    bool below = true;
    bool above = true;
    // Each step looks one row further out on both sides. A side closes at the latest when it
    // leaves the grid, so the loop ends even when no cell matches.
    for (int step = 0; below || above; ++step) {
        for (int y : {startRow - step, startRow + step}) {
            bool isBelow = y < startRow;
            if (step > 0 && !(isBelow ? below : above)) {
                continue;
            }
            if (y < 0 || y >= rows) {
                (isBelow ? below : above) = false;
                continue;
            }
            double rowGap = y + 0.5 - from.y;
            // Strictly greater, because a row at exactly the best distance can still win the tie.
            // From y = 2.5 with a best of 4, row 4 (gap 2) is still searched, while row 5 (gap 3,
            // squared 9) closes its side.
            if (rowGap * rowGap > bestDistance) {
                (isBelow ? below : above) = false;
                continue;
            }
            searchRow(y);
            // At step 0 both entries are the same row, so the second is left out.
            if (step == 0) {
                break;
            }
        }
    }
    return best;
}

std::optional<Pos> UnpaintedCellFinder::Nearest(const PictureInformation& picture, int colorIndex,
                                                Vector2 from) {
    return Nearest(picture.ColorNumbers(), picture.Progress(), colorIndex, from);
}

int UnpaintedCellFinder::NextUnfinishedColor(const std::vector<int>& colorsLeft, int colorIndex) {
    auto count = static_cast<int>(colorsLeft.size());
    if (count == 0) {
        return -1;
    }
    // An index outside the palette starts from the last colour, so the first one tested is colour
    // 0.
    int start = colorIndex < 0 || colorIndex >= count ? count - 1 : colorIndex;
    // Running to count inclusive tests the starting colour last: from colour 3 of 5 the order is
    // 4, 0, 1, 2, 3.
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        if (colorsLeft[static_cast<size_t>(index)] > 0) {
            return index;
        }
    }
    return -1;
}

} // namespace Tovan::Hueset
