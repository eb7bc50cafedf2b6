// The printable sheet: its layout on A4, and the PDF rendered and read back with poppler's tools
// (pdftoppm draws every page, pdftotext finds every number and the legend).
#include "render/PrintSheet.h"

#include "platform/files/FileSystem.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/PrintFontCaches.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace Tovan::Hueset {
namespace {

using Testing::GridPicture;
namespace fs = std::filesystem;

// What a shell command printed; nothing when it could not run or failed.
std::optional<std::string> RunCommand(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

bool HasPoppler() {
    return RunCommand("command -v pdftoppm && command -v pdftotext").has_value();
}

class PrintSheetTest : public testing::Test {
protected:
    Tovan::Testing::TempFolder folder;

    void TearDown() override { Tovan::Testing::ReleasePrintFontCaches(); }

    fs::path Write(const PictureInformation& picture) {
        std::optional<std::vector<std::uint8_t>> pdf = PrintSheet::Make(picture);
        EXPECT_TRUE(pdf);
        fs::path path = folder.path / "sheet.pdf";
        EXPECT_TRUE(pdf && FileSystem::WriteBytes(path, *pdf));
        return path;
    }
    // The number of pages pdftoppm drew.
    int RenderedPages(const fs::path& pdf) {
        EXPECT_TRUE(RunCommand("pdftoppm -r 20 -png '" + pdf.string() + "' '" +
                               (folder.path / "page").string() + "'"));
        int pages = 0;
        for (const auto& entry : fs::directory_iterator(folder.path)) {
            pages += entry.path().extension() == ".png" ? 1 : 0;
        }
        return pages;
    }
};

TEST(PrintSheetLayoutTest, CellsShrinkToFitOnePageDownToTheMinimumThenSplit) {
    struct Case {
        int xCells, yCells;
        double cellSize;
        int pagesAcross, pagesDown;
    };
    const double width = PrintSheetLayout::PageWidth - 2 * PrintSheetLayout::Margin;
    for (Case c : {Case{8, 6, PrintSheetLayout::MaxCellSize, 1, 1}, Case{40, 40, width / 40, 1, 1},
                   Case{100, 100, PrintSheetLayout::MinCellSize, 3, 2},
                   Case{1024, 1, PrintSheetLayout::MinCellSize, 24, 1}}) {
        PrintSheetLayout layout = PrintSheetLayout::For(c.xCells, c.yCells);
        EXPECT_DOUBLE_EQ(layout.cellSize, c.cellSize) << c.xCells << "x" << c.yCells;
        EXPECT_EQ(layout.pagesAcross, c.pagesAcross) << c.xCells << "x" << c.yCells;
        EXPECT_EQ(layout.pagesDown, c.pagesDown) << c.xCells << "x" << c.yCells;
        EXPECT_LE(layout.columnsPerPage * layout.cellSize, width + 1e-9);
    }
    // A three-digit number in the smallest cell is still 6 points high or more.
    EXPECT_GE(PrintSheet::NumberFontSize(PrintSheetLayout::MinCellSize, 3), 6.0);
}

TEST_F(PrintSheetTest, TheSheetRendersAndHoldsEveryNumberOfItsCellsAndTheLegend) {
    if (!HasPoppler()) {
        GTEST_SKIP() << "pdftoppm and pdftotext (Debian package poppler-utils) are not installed";
    }
    // 8 x 6 with a blank corner and 12 colours, so numbers of two digits too.
    PictureInformation picture(GridPicture(
        "garden", 8, 6, 12, [](int x, int y) { return x == 0 && y == 0 ? -1 : (x + y * 8) % 12; }));
    ASSERT_TRUE(picture.LoadPictureFile());
    fs::path pdf = Write(picture);
    EXPECT_EQ(RenderedPages(pdf), 1);

    std::optional<std::string> text = RunCommand("pdftotext '" + pdf.string() + "' -");
    ASSERT_TRUE(text);
    std::map<std::string, int> words;
    std::istringstream in(*text);
    for (std::string word; in >> word;) {
        ++words[word];
    }
    // Each number once per cell that carries it, and once more in the legend.
    std::map<std::string, int> expected;
    for (const auto& row : picture.ColorNumbers()) {
        for (int number : row) {
            if (number != -1) {
                ++expected[std::to_string(number + 1)];
            }
        }
    }
    for (int i = 1; i <= 12; ++i) {
        ++expected[std::to_string(i)];
    }
    for (const auto& [number, count] : expected) {
        EXPECT_EQ(words[number], count) << "number " << number;
    }
    EXPECT_EQ(words["garden"], 1);
    EXPECT_EQ(words["Colours"], 1);
}

TEST_F(PrintSheetTest, ALargePictureIsSplitOverPagesThatAllRender) {
    if (!HasPoppler()) {
        GTEST_SKIP() << "pdftoppm and pdftotext (Debian package poppler-utils) are not installed";
    }
    PictureInformation picture(
        GridPicture("field", 100, 100, 30, [](int x, int y) { return (x * 3 + y) % 30; }));
    fs::path pdf = Write(picture);
    // Six grid pages; the legend of 30 colours fits below the last, shorter one.
    EXPECT_EQ(RenderedPages(pdf), 6);
    std::optional<std::string> text = RunCommand("pdftotext '" + pdf.string() + "' -");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("page 6 of 6"), std::string::npos);
}

TEST(PrintSheetFailureTest, AMalformedPictureMakesNoSheet) {
    PictureInformation picture("1\nbroken\nFalse,0\n");
    LogCapture capture;
    EXPECT_FALSE(PrintSheet::Make(picture));
}

} // namespace
} // namespace Tovan::Hueset
