// The nearest-unpainted-cell search against a plain scan of every cell, on fixtures with the
// cases that matter (ties, wrongly painted cells, a colour with nothing left, grids that do not
// match), and the next unfinished colour going round the palette.
#include "game/UnpaintedCellFinder.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace Tovan::Hueset {
namespace {

// Every cell looked at, for comparison: the same answer as the search must give.
std::optional<Pos> ScanAll(const CellGrid& numbers, const CellGrid& progress, int color, Vector2 from) {
    std::optional<Pos> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int y = 0; y < static_cast<int>(numbers.size()); ++y) {
        for (int x = 0; x < static_cast<int>(numbers[static_cast<size_t>(y)].size()); ++x) {
            if (numbers[static_cast<size_t>(y)][static_cast<size_t>(x)] != color ||
                progress[static_cast<size_t>(y)][static_cast<size_t>(x)] == -1) {
                continue;
            }
            double dx = x + 0.5 - from.x;
            double dy = y + 0.5 - from.y;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = Pos{x, y};
            }
        }
    }
    return best;
}

TEST(UnpaintedCellFinder, FindsTheNearestUnpaintedCellOfTheColour) {
    // Rows bottom first. Colour 1 at (0,0), (3,0), (1,2), (3,3); (1,2) is painted right, (3,3)
    // painted wrongly with colour 0.
    CellGrid numbers = {{1, 0, 0, 1}, {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    CellGrid progress = numbers;
    progress[2][1] = -1;
    progress[3][3] = 0;
    struct Case {
        const char* what;
        int color;
        Vector2 from;
        std::optional<Pos> expected;
    };
    const Case cases[] = {
        {"the cell under the point", 1, {0.5f, 0.5f}, Pos{0, 0}},
        {"a painted cell is passed over for the next nearest", 1, {2.0f, 3.0f}, Pos{3, 3}},
        {"a wrongly painted cell still counts as unpainted", 1, {3.5f, 3.5f}, Pos{3, 3}},
        {"equal distances take the lower row", 1, {3.5f, 2.0f}, Pos{3, 0}},
        {"equal distances in a row take the left column", 1, {2.0f, 0.5f}, Pos{0, 0}},
        {"a point off the grid still finds the nearest", 1, {-20.0f, -20.0f}, Pos{0, 0}},
        {"a colour with no cells finds none", 2, {1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnpaintedCellFinder::Nearest(numbers, progress, c.color, c.from), c.expected);
    }
}

TEST(UnpaintedCellFinder, AgreesWithAScanOfEveryCellOnRandomPictures) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        int width = 1 + static_cast<int>(random() % 30);
        int height = 1 + static_cast<int>(random() % 30);
        CellGrid numbers(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width)));
        CellGrid progress = numbers;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int n = static_cast<int>(random() % 5) - 1;
                numbers[static_cast<size_t>(y)][static_cast<size_t>(x)] = n;
                // Blank and painted cells are -1; some cells are wrong.
                int p = n == -1 || random() % 3 == 0 ? -1 : (random() % 4 == 0 ? (n + 1) % 4 : n);
                progress[static_cast<size_t>(y)][static_cast<size_t>(x)] = p;
            }
        }
        Vector2 from{static_cast<float>(random() % 400) / 10.0f - 5,
                     static_cast<float>(random() % 400) / 10.0f - 5};
        int color = static_cast<int>(random() % 4);
        std::optional<Pos> found = UnpaintedCellFinder::Nearest(numbers, progress, color, from);
        std::optional<Pos> scanned = ScanAll(numbers, progress, color, from);
        ASSERT_EQ(found.has_value(), scanned.has_value()) << "round " << round;
        if (found) {
            // Ties may be broken differently by the scan; the distance must be the same.
            auto distance = [&](Pos p) {
                double dx = p.x + 0.5 - from.x;
                double dy = p.y + 0.5 - from.y;
                return dx * dx + dy * dy;
            };
            EXPECT_DOUBLE_EQ(distance(*found), distance(*scanned)) << "round " << round;
        }
    }
}

TEST(UnpaintedCellFinder, GridsThatDoNotMatchFindNothing) {
    CellGrid numbers = {{0, 0}, {0, 0}};
    EXPECT_EQ(UnpaintedCellFinder::Nearest(numbers, CellGrid{{0, 0}}, 0, {0, 0}), std::nullopt);
    EXPECT_EQ(UnpaintedCellFinder::Nearest(numbers, CellGrid{{0, 0}, {0}}, 0, {0.5f, 1.5f}), (Pos{0, 0}))
        << "a row of another length is skipped, the others searched";
    EXPECT_EQ(UnpaintedCellFinder::Nearest(CellGrid{}, CellGrid{}, 0, {0, 0}), std::nullopt);
    EXPECT_EQ(UnpaintedCellFinder::Nearest(numbers, numbers, -1, {0, 0}), std::nullopt);
}

TEST(UnpaintedCellFinder, TheNextUnfinishedColourGoesRoundThePalette) {
    struct Case {
        std::vector<int> left;
        int from;
        int expected;
    };
    const Case cases[] = {
        {{0, 3, 2}, 0, 1},  // the next one along
        {{4, 0, 0}, 1, 0},  // round past the end
        {{0, 0, 5}, 2, 2},  // only the colour itself is left
        {{0, 0, 0}, 1, -1}, // nothing left
        {{2, 0, 1}, -1, 0}, // no colour selected: from the start
        {{2, 0, 1}, 9, 0},  // a colour outside the palette: from the start
        {{}, 0, -1},        // no palette
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnpaintedCellFinder::NextUnfinishedColor(c.left, c.from), c.expected) << "from " << c.from;
    }
}

} // namespace
} // namespace Tovan::Hueset
