// Cell lists and count-weighted colour means of palette items.
#include "create/PaletteItem.h"

#include "platform/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>

using Tovan::Color;

namespace {

// Checks that an item's Lab triple belongs to its present colour, by converting the colour again
// and asking for exact equality; a triple left over from before a merge would fail. The tests call
// it after construction and after merges, and beside it check the two coordinate lists, which pair
// up by index, and the mean colour, in which each side weighs as much as it has cells.
void ExpectLabOf(const PaletteItem& item) {
    const LABColor expected(item.color);
    EXPECT_EQ(item.labColor.l, expected.l);
    EXPECT_EQ(item.labColor.a, expected.a);
    EXPECT_EQ(item.labColor.b, expected.b);
}

TEST(PaletteItem, ConstructorsComputeTheLabTriple) {
    const PaletteItem empty(Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(empty.CellCount(), 0);
    ExpectLabOf(empty);
    const PaletteItem one(Color(0.9f, 0.1f, 0.1f), 3, 7);
    EXPECT_EQ(one.xCoords, (std::vector<int>{3}));
    EXPECT_EQ(one.yCoords, (std::vector<int>{7}));
    ExpectLabOf(one);
}

TEST(PaletteItem, MergingCellsKeepsARunningMean) {
    PaletteItem item(Color(0.3f, 0.0f, 0.9f, 0.25f), 0, 0);
    // One cell at 0.3 and one at 0.6 give 0.45; the black cell below then gives (2 * 0.45 + 0) / 3
    // = 0.3. Alpha takes no part in the mean and comes out as 1.
    item.Merge(Color(0.6f, 0.3f, 0.0f, 0.5f), 1, 0);
    EXPECT_FLOAT_EQ(item.color.r, 0.45f);
    EXPECT_FLOAT_EQ(item.color.g, 0.15f);
    EXPECT_FLOAT_EQ(item.color.b, 0.45f);
    EXPECT_EQ(item.color.a, 1.0f);
    item.Merge(Color(0.0f, 0.0f, 0.0f, 0.0f), 2, 5);
    EXPECT_FLOAT_EQ(item.color.r, 0.3f);
    EXPECT_FLOAT_EQ(item.color.g, 0.1f);
    EXPECT_FLOAT_EQ(item.color.b, 0.3f);
    EXPECT_EQ(item.color.a, 1.0f);
    EXPECT_EQ(item.xCoords, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(item.yCoords, (std::vector<int>{0, 0, 5}));
    ExpectLabOf(item);
}

TEST(PaletteItem, MergingAnItemWeightsByCellCount) {
    // Three black cells and one cell one red step up average to a quarter step.
    PaletteItem black(Color::Black(), 0, 0);
    black.AddCoords(0, 1);
    black.AddCoords(1, 0);
    const PaletteItem red(Color(16 / 255.0f, 0, 0), 1, 1);
    black.Merge(red);
    EXPECT_FLOAT_EQ(black.color.r, 4 / 255.0f);
    EXPECT_EQ(black.color.g, 0.0f);
    EXPECT_EQ(black.color.a, 1.0f);
    EXPECT_EQ(black.xCoords, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(black.yCoords, (std::vector<int>{0, 1, 0, 1}));
    ExpectLabOf(black);
    // The item merged in is only read, so it keeps its own cell and colour.
    EXPECT_EQ(red.CellCount(), 1);
    EXPECT_EQ(red.color, Color(16 / 255.0f, 0, 0));
}

TEST(PaletteItem, StaticMergeLeavesBothItemsAlone) {
    PaletteItem first(Color(1, 0, 0), 0, 0);
    PaletteItem second(Color(0, 0, 1), 4, 4);
    second.AddCoords(5, 5);
    second.AddCoords(6, 6);
    // One red cell against three blue ones gives 1/4 red and 3/4 blue, with the first item's cells
    // listed first.
    const PaletteItem merged = PaletteItem::Merge(first, second);
    EXPECT_FLOAT_EQ(merged.color.r, 0.25f);
    EXPECT_FLOAT_EQ(merged.color.b, 0.75f);
    EXPECT_EQ(merged.xCoords, (std::vector<int>{0, 4, 5, 6}));
    ExpectLabOf(merged);
    EXPECT_EQ(first.CellCount(), 1);
    EXPECT_EQ(first.color, Color(1, 0, 0));
    EXPECT_EQ(second.CellCount(), 3);
}

TEST(PaletteItem, MergingWithItselfDoublesItsCells) {
    PaletteItem item(Color(0.5f, 0.25f, 0.75f), 1, 2);
    item.AddCoords(3, 4);
    // Source and target are the same lists here, so appending must cope with a source that grows
    // while it is read. Equal weights leave the colour as it was.
    item.Merge(item);
    EXPECT_EQ(item.xCoords, (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(item.yCoords, (std::vector<int>{2, 4, 2, 4}));
    EXPECT_FLOAT_EQ(item.color.g, 0.25f);
}

TEST(PaletteItem, MergingTwoItemsWithoutCellsGivesTheirMidpoint) {
    PaletteItem first(Color(0.2f, 0.2f, 0.2f));
    // Both weights are 0, so a weighted mean would be 0 / 0. The plain midpoint is expected
    // instead: red is (0.2 + 0.4) / 2 = 0.3.
    first.Merge(PaletteItem(Color(0.4f, 0.6f, 0.8f)));
    EXPECT_FALSE(std::isnan(first.color.r));
    EXPECT_FLOAT_EQ(first.color.r, 0.3f);
    EXPECT_FLOAT_EQ(first.color.g, 0.4f);
    EXPECT_FLOAT_EQ(first.color.b, 0.5f);
    EXPECT_EQ(first.CellCount(), 0);
}

TEST(PaletteItem, AddCoordsAppendsBothListsInOrder) {
    PaletteItem item(Color::White(), 0, 0);
    item.AddCoords({1, 2}, {3, 4});
    EXPECT_EQ(item.xCoords, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(item.yCoords, (std::vector<int>{0, 3, 4}));
}

TEST(PaletteItem, AddCoordsRefusesListsOfDifferentLengths) {
    Tovan::LogCapture capture;
    PaletteItem item(Color::White(), 0, 0);
    // Two columns against one row: the whole call is refused, since adding even a part could leave
    // a column without its row. Both lists are checked for that reason.
    item.AddCoords({1, 2}, {3});
    EXPECT_EQ(item.CellCount(), 1);
    EXPECT_EQ(item.yCoords.size(), 1u);
    EXPECT_TRUE(capture.Contains(Tovan::LogLevel::Error, "[PaletteItem] AddCoords"));
}

} // namespace
