// Cell values of picture files: what reads as a boolean, an integer or a decimal, and what does not.
#include "picture/PictureFileText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tovan::Hueset {
namespace {

// Pins how the text of a picture file is taken apart. One table sends each cell text through the
// boolean, integer and decimal readers together, so a row states what all three make of it, with
// an empty optional for a refusal. The plain tests then cover cutting a text into lines, cutting a
// line into cells, and judging whether a text may be an id.
struct CellCase {
    const char* text;
    std::optional<bool> boolean;
    std::optional<int> integer;
    std::optional<float> decimal;
};

class PictureFileCell : public testing::TestWithParam<CellCase> {};

TEST_P(PictureFileCell, ReadsAsExpected) {
    const CellCase& cell = GetParam();
    EXPECT_EQ(PictureFileText::ParseBool(cell.text), cell.boolean);
    EXPECT_EQ(PictureFileText::ParseInt(cell.text), cell.integer);
    // Compared exactly, not within a tolerance, so the expected literals must be what the reader
    // rounds to: 2147483647.0f is already 2147483648 as a float.
    EXPECT_EQ(PictureFileText::ParseDecimal(cell.text), cell.decimal);
}

// 2147483648 is one past the largest int, so only the decimal reader takes it, while 1e99 is too
// large for a float and is refused instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(Cells, PictureFileCell,
                         testing::Values(CellCase{"True", true, {}, {}}, CellCase{" fALSE\t", false, {}, {}},
                                         CellCase{"Tru", {}, {}, {}}, CellCase{"1", {}, 1, 1.0f},
                                         CellCase{" -12 ", {}, -12, -12.0f}, CellCase{"+7", {}, 7, 7.0f},
                                         CellCase{"+-7", {}, {}, {}}, CellCase{"-", {}, {}, {}},
                                         CellCase{"+", {}, {}, {}}, CellCase{"", {}, {}, {}},
                                         CellCase{"2147483647", {}, 2147483647, 2147483647.0f},
                                         CellCase{"2147483648", {}, {}, 2147483648.0f},
                                         CellCase{"1 2", {}, {}, {}}, CellCase{"0.5", {}, {}, 0.5f},
                                         CellCase{".5", {}, {}, 0.5f}, CellCase{"-2.5e-1", {}, {}, -0.25f},
                                         CellCase{"+.25E1", {}, {}, 2.5f}, CellCase{"1e", {}, {}, {}},
                                         CellCase{".", {}, {}, {}}, CellCase{"inf", {}, {}, {}},
                                         CellCase{"NaN", {}, {}, {}}, CellCase{"0x10", {}, {}, {}},
                                         CellCase{"1e99", {}, {}, {}}, CellCase{"1'000", {}, {}, {}}));

TEST(PictureFileText, SplitsIntoTrimmedNonBlankLines) {
    auto lines = PictureFileText::SplitLines("\n  a,b \r\n\r\n\t\nc\n  \nd");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a,b", "c", "d"}));
    // The limit counts lines that are kept: the blank line after x uses none of the 2, and z is
    // dropped.
    EXPECT_EQ(PictureFileText::SplitLines("x\n\ny\nz", 2), (std::vector<std::string_view>{"x", "y"}));
    EXPECT_TRUE(PictureFileText::SplitLines(" \n\r\n").empty());
}

TEST(PictureFileText, CellsAreSplitAtEveryCommaUntrimmed) {
    EXPECT_EQ(PictureFileText::Cell("a, b,,c", 1), " b");
    // An empty cell between two commas is present and reads as "", whereas index 4 lies past the
    // last cell and gives nullopt.
    EXPECT_EQ(PictureFileText::Cell("a, b,,c", 2), "");
    EXPECT_EQ(PictureFileText::Cell("a, b,,c", 3), "c");
    EXPECT_EQ(PictureFileText::Cell("a, b,,c", 4), std::nullopt);
    EXPECT_EQ(PictureFileText::Cell("a", 0), "a");

    std::vector<int> values;
    // A failed read keeps the cells it got before running out, so a caller must go by the result
    // and not by whether values is empty.
    EXPECT_FALSE(PictureFileText::ReadInts("4,5", 3, values));
    EXPECT_EQ(values, (std::vector<int>{4, 5}));
    values.clear();
    // Reading stops after three cells, so the x behind them cannot make it fail.
    EXPECT_TRUE(PictureFileText::ReadInts("4,5,6,x", 3, values));
    EXPECT_EQ(values, (std::vector<int>{4, 5, 6}));
}

// An id is a save-record key and the writer's default file name, so only text that reads back the
// same from a picture file and survives the save file unchanged passes.
TEST(PictureFileText, IdIsNonBlankUtf8WithoutCommasOrControlCharacters) {
    // The byte FF occurs nowhere in UTF-8, and E2 98 is a three-byte character without its last
    // byte.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"meadow_07", true},
        {"T\xC3\xAAte \xC3\xA0 t\xC3\xAAte \xF0\x9F\x98\x80", true},
        {"inner space", true},
        {R"(say "hi" \ there)", true},
        {"", false},
        {"bad\xFF", false},
        {"cut\xE2\x98", false},
        {"a,b", false},
        {"tab\there", false},
        {"bell\x07", false},
        {"del\x7F", false},
        {" lead", false},
        {"trail ", false},
    };
    for (const auto& [id, valid] : cases) {
        EXPECT_EQ(PictureFileText::IsValidId(id), valid) << testing::PrintToString(id);
    }
}

} // namespace
} // namespace Tovan::Hueset
