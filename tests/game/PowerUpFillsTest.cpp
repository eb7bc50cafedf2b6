// Tests of the bomb's discs and the wand's regions.
#include "game/PowerUpFills.h"

#include "picture/PictureInformation.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace Tovan::Hueset {
namespace {

// A picture file from rows written top row first, as they read on screen ('.' is blank).
std::string PictureFromRows(const std::vector<std::string>& topFirst, int colours) {
    // The width comes from the first row alone, so the rows must be equally long and there must be
    // at least one.
    std::string text = "1\nfill\nFalse,0\nFalse,0\n" + std::to_string(topFirst[0].size()) + "," +
                       std::to_string(topFirst.size()) + "\n";
    // The picture format stores the bottom row first, so the rows are written in reverse. Of
    // {"00.1", "0.10", "0110"}, the text "0110" becomes y = 0.
    for (auto row = topFirst.rbegin(); row != topFirst.rend(); ++row) {
        for (size_t x = 0; x < row->size(); ++x) {
            // One character makes one cell, so a fixture can only use the colour numbers 0 to 9. A
            // blank is stored as -1.
            text += (x > 0 ? "," : "") + ((*row)[x] == '.' ? std::string("-1") : std::string(1, (*row)[x]));
        }
        text += "\n";
    }
    for (int i = 0; i < colours; ++i) {
        text += "0.5,0.5,0.5\n";
    }
    return text;
}

// Every cell has number 0 and none is blank, so the whole grid is one connected region of width *
// height cells.
std::string Uniform(int width, int height) {
    std::string text =
        "1\nuniform\nFalse,0\nFalse,0\n" + std::to_string(width) + "," + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += x > 0 ? ",0" : "0";
        }
        text += "\n";
    }
    return text + "0.5,0.5,0.5\n";
}

struct BombCase {
    const char* name;
    int x, y, radius;
    size_t expected;
};

TEST(PowerUpFills, BombDiscs) {
    PictureInformation picture(Uniform(30, 30));
    // The counts fit cells whose squared distance from the centre is strictly below radius *
    // radius. For radius 5 the middle row reaches 4 cells each way, giving 9, and the row 4 away
    // reaches 2, giving 5. At the corner only x >= 0 and y >= 0 remain: 5 + 5 + 5 + 4 + 3 = 22.
    const BombCase cases[] = {
        {"radius 5 in the middle", 15, 15, 5, 69},
        {"radius 5 in the corner keeps the quarter inside", 0, 0, 5, 22},
        {"radius 1 is the tapped cell only", 10, 10, 1, 1},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PowerUpFills::BombCells(picture, c.x, c.y, c.radius).size(), c.expected);
    }
    // The middle disc's rows hold 5, 7, 9, 9, 9, 9, 9, 7, 5 cells.
    std::map<int, int> perRow;
    // The total of 69 could also come from a wrong shape, so the cells are counted row by row too.
    // The map iterates by ascending y, and a row with no cells would be absent from it.
    for (const Pos& cell : PowerUpFills::BombCells(picture, 15, 15, 5)) {
        ++perRow[cell.y];
    }
    std::vector<int> rows;
    for (auto& [y, count] : perRow) {
        rows.push_back(count);
    }
    EXPECT_EQ(rows, (std::vector<int>{5, 7, 9, 9, 9, 9, 9, 7, 5}));
}

TEST(PowerUpFills, WandStaysOnSideNeighboursOfOneNumber) {
    PictureInformation picture(PictureFromRows({"00.1", "0.10", "0110"}, 2));
    std::vector<Pos> cells = PowerUpFills::WandCells(picture, 0, 0);
    // The bottom-left region of 0s; the 0s at the right touch it only through a corner or not at all.
    std::set<std::pair<int, int>> region;
    for (const Pos& cell : cells) {
        region.insert({cell.x, cell.y});
    }
    // A set ignores order and duplicates, so this checks membership only; the order is compared in
    // the recursive walk test.
    EXPECT_EQ(region, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
    EXPECT_TRUE(PowerUpFills::WandCells(picture, 2, 2).empty()); // a blank cell
}

TEST(PowerUpFills, WandPassesThroughPaintedCellsWithoutPaintingThem) {
    PictureInformation picture(PictureFromRows({"000"}, 1));
    picture.InitProgress();
    // Progress is indexed row first, then column, and -1 marks a painted cell. A fill that stopped
    // at the painted middle cell would return one cell instead of two.
    picture.Progress()[0][1] = -1;
    std::vector<Pos> cells = PowerUpFills::WandCells(picture, 0, 0);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].x, 2);
}

// The order a recursive walk gives, for comparison with the stack-based one.
void RecursiveWalk(PictureInformation& picture, int x, int y, int number,
                   std::set<std::pair<int, int>>& visited, std::vector<Pos>& out) {
    // The bounds come first because the next step indexes the grid with x and y.
    if (x < 0 || y < 0 || x >= picture.XCells() || y >= picture.YCells()) {
        return;
    }
    int cell = picture.ColorNumbers()[y][x];
    if (cell == -1 || cell != number || visited.contains({x, y})) {
        return;
    }
    // A painted cell is left out of the result, yet the walk goes on through it. Without progress
    // every cell counts as unpainted.
    if (!picture.HasProgress() || picture.Progress()[y][x] != -1) {
        out.emplace_back(x, y);
    }
    // Marking the cell before visiting its neighbours ends the recursion; otherwise two neighbours
    // would call each other without end.
    visited.insert({x, y});
    // Left, right, down, up: this sequence defines the expected order, so changing it changes what
    // the test demands of WandCells.
    RecursiveWalk(picture, x - 1, y, number, visited, out);
    RecursiveWalk(picture, x + 1, y, number, visited, out);
    RecursiveWalk(picture, x, y - 1, number, visited, out);
    RecursiveWalk(picture, x, y + 1, number, visited, out);
}

TEST(PowerUpFills, WandPaintsInTheOrderOfARecursiveWalk) {
    // The fixed seed gives the same grid on every run. About 70% of cells are 0, which makes large
    // winding regions with several ways round.
    std::mt19937 random(7);
    std::vector<std::string> rows(24, std::string(24, '0'));
    for (std::string& row : rows) {
        for (char& c : row) {
            int r = static_cast<int>(random() % 10);
            c = r < 7 ? '0' : r < 9 ? '1' : '.';
        }
    }
    PictureInformation picture(PictureFromRows(rows, 2));
    picture.InitProgress();
    // This cell is also the start of the second walk, so a start on a painted cell is covered
    // unless the grid has a blank there.
    picture.Progress()[5][5] = -1;
    for (int start = 0; start < 24; start += 5) {
        std::set<std::pair<int, int>> visited;
        std::vector<Pos> expected;
        int number = picture.ColorNumbers()[start][start];
        if (number == -1) {
            continue;
        }
        RecursiveWalk(picture, start, start, number, visited, expected);
        std::vector<Pos> actual = PowerUpFills::WandCells(picture, start, start);
        // The sizes must agree before the loop may index both lists by i.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_TRUE(actual[i].IsEqual(expected[i])) << "cell " << i;
        }
    }
}

TEST(PowerUpFills, WandOnAHugeRegionDoesNotOverflowTheStack) {
    PictureInformation picture(Uniform(600, 600)); // far deeper than a recursive walk could go
    // 600 * 600 = 360000, so every cell must be returned exactly as often as it is counted in the
    // grid.
    EXPECT_EQ(PowerUpFills::WandCells(picture, 300, 300).size(), 360000u);
}

} // namespace
} // namespace Tovan::Hueset
