// The picture-file writer: byte-exact text, colour formatting, blank entries, and the file it leaves.
#include "create/TextureUtilities.h"
#include "picture/PictureInformation.h"
#include "platform/core/FromChars.h"
#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <sstream>

using Tovan::Color;
namespace fs = std::filesystem;

namespace {

// The tests export small palettes through TextureUtilities and compare the returned text, and
// often the file on disk, with exact strings. The fixture gives each test its own scratch folder
// and a target subfolder that the writer is expected to create, so a refused export can be told by
// the subfolder not existing. Export fills in the plain arguments, while tests that need a
// filename, a lock or an award call ExportTextureToFile themselves. The last tests go the other
// way and load the written text into PictureInformation, so that writer and reader are held to the
// same format.
class ExportTest : public testing::Test {
protected:
    static std::string ReadFile(const fs::path& path) { return Tovan::Testing::TempFolder::Read(path); }

    // Writes a plain created picture: both flags off, no blank entry, file named after the id.
    std::optional<std::string> Export(const std::string& id, int xPixels, int yPixels,
                                      const std::vector<PaletteItem>& palette, int blankItemIndex = -1) {
        // The empty string is the filename, which makes the id name the file. With both flags
        // false the two zero amounts come out as the "False,0" lines.
        return TextureUtilities::ExportTextureToFile(id, xPixels, yPixels, palette, folder.string(), "",
                                                     blankItemIndex, false, 0, false, 0);
    }

    // Members are initialised in the order they are declared, so scratch has to stay above root,
    // and root above folder, because each is built from the one before.
    Tovan::Testing::TempFolder scratch{"export"};
    fs::path root = scratch.path;
    // The path is only named here, not created. The test for refused names relies on that when it
    // checks that the folder still does not exist.
    fs::path folder = root / "CustomPictures";
};

// Builds one palette entry that covers the cells (0, y) to (width - 1, y). Row(color, 1, 2) gives
// the cells (0, 1) and (1, 1).
PaletteItem Row(const Color& color, int y, int width) {
    PaletteItem item(color);
    for (int x = 0; x < width; ++x) {
        item.AddCoords(x, y);
    }
    return item;
}

TEST_F(ExportTest, WritesTheCreatedPictureExampleByteForByte) {
    const std::vector<PaletteItem> palette{Row(Color(16 / 255.0f, 0, 240 / 255.0f), 0, 2),
                                           Row(Color(0.5f, 0.25f, 0), 1, 2)};
    // After the leading 1 come the id, the lock line, the award line and the size. Then follows
    // one line per grid row with palette numbers, and one line per entry with its red, green and
    // blue. 16 / 255 is written as 0.0627451 and 240 / 255 as 0.9411765, with no newline after the
    // last colour.
    const std::string expected =
        "1\ncustom_3\nFalse,0\nFalse,0\n2,2\n0,0\n1,1\n0.0627451,0,0.9411765\n0.5,0.25,0";
    const std::optional<std::string> text = TextureUtilities::ExportTextureToFile(
        "custom_3", 2, 2, palette, folder.string(), "custom_3", -1, false, 0, false, 0);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, expected);
    // The returned text and the file must agree byte for byte, so a newline translated on the way
    // to disk would fail here.
    EXPECT_EQ(ReadFile(folder / "custom_3.csv"), expected);
}

// Pins the rules for numbers in the file: at most seven significant digits, no trailing zeros, and
// an exponent with a sign and at least two digits for very small or large values.
TEST(TextureUtilities, FormatFloatUsesTheGeneralFormat) {
    struct Case {
        float value;
        const char* expected;
    };
    // 4 / 255 is 0.015686275 and rounds to the seven digits 0.01568628. The exponent form starts
    // below 0.0001: that value stays plain, while 0.00005 becomes 5E-05. At the other end 9999999
    // still fits in seven digits, but 12345678 has eight and becomes 1.234568E+07. Negative zero
    // loses its sign.
    const Case cases[] = {
        {16 / 255.0f, "0.0627451"},
        {240 / 255.0f, "0.9411765"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {0.25f, "0.25"},
        {4 / 255.0f, "0.01568628"},
        {1 / 3.0f, "0.3333333"},
        {0.0000062745f, "6.2745E-06"},
        {0.00005f, "5E-05"},
        {0.0001f, "0.0001"},
        {123.456f, "123.456"},
        {-0.75f, "-0.75"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureUtilities::FormatFloat(c.value), c.expected) << c.expected;
    }
}

// A decimal comma would break the file, because commas separate its values. Under this locale a
// locale-aware stream would print 1234.5 as "1.234,5".
TEST(TextureUtilities, FormatFloatIgnoresTheGlobalLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The string holds the byte value 3, not the character '3', and means groups of three
        // digits.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale takes ownership of the new facet, so it needs no delete. The call returns the
    // former global locale, which is put back before the check so that the comma does not reach
    // later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string formatted = TextureUtilities::FormatFloat(1234.5f);
    std::locale::global(previous);
    EXPECT_EQ(formatted, "1234.5");
}

// An amount is written only when its flag is set. An unlocked picture with price 40 gives
// "False,0", and a locked one "True,40"; the award line treats its coins the same way.
TEST_F(ExportTest, LockAndAwardLines) {
    struct Case {
        bool locked;
        int price;
        bool award;
        int coins;
        const char* lines;
    };
    const Case cases[] = {
        {false, 40, false, 7, "False,0\nFalse,0\n"},
        {true, 40, false, 7, "True,40\nFalse,0\n"},
        {false, 40, true, 7, "False,0\nTrue,7\n"},
        {true, 0, true, 0, "True,0\nTrue,0\n"},
    };
    // A single black cell keeps the rest of the text constant, so the cases differ in the lock and
    // award lines alone.
    const std::vector<PaletteItem> palette{Row(Color::Black(), 0, 1)};
    for (const Case& c : cases) {
        const std::optional<std::string> text = TextureUtilities::ExportTextureToFile(
            "meadow_07", 1, 1, palette, folder.string(), "", -1, c.locked, c.price, c.award, c.coins);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, std::string("1\nmeadow_07\n") + c.lines + "1,1\n0\n0,0,0") << c.lines;
    }
}

// The blank entry's cells are written as -1, its colour line is dropped, and the entries after it
// move down by one. With index 1 the cells 0, 1, 2 become 0, -1, 1 and the grey line is missing.
TEST_F(ExportTest, BlankEntryIsLeftOutOfThePalette) {
    struct Case {
        int blankItemIndex;
        const char* expected;
    };
    // Entries: column 0, column 1, column 2 of a 3 x 1 picture.
    const Case cases[] = {
        {0, "1\nid\nFalse,0\nFalse,0\n3,1\n-1,0,1\n0.5,0.5,0.5\n0,0,0"},
        {1, "1\nid\nFalse,0\nFalse,0\n3,1\n0,-1,1\n1,1,1\n0,0,0"},
        {2, "1\nid\nFalse,0\nFalse,0\n3,1\n0,1,-1\n1,1,1\n0.5,0.5,0.5"},
        {-1, "1\nid\nFalse,0\nFalse,0\n3,1\n0,1,2\n1,1,1\n0.5,0.5,0.5\n0,0,0"},
        {-2, "1\nid\nFalse,0\nFalse,0\n3,1\n0,1,2\n1,1,1\n0.5,0.5,0.5\n0,0,0"},
        {5, "1\nid\nFalse,0\nFalse,0\n3,1\n0,1,2\n1,1,1\n0.5,0.5,0.5\n0,0,0"},
    };
    const std::vector<PaletteItem> palette{PaletteItem(Color::White(), 0, 0),
                                           PaletteItem(Color(0.5f, 0.5f, 0.5f), 1, 0),
                                           PaletteItem(Color::Black(), 2, 0)};
    // The indexes -1, -2 and 5 name no entry of this three-entry palette, so the picture is
    // written whole, without a -1 cell.
    for (const Case& c : cases) {
        // The optional is compared directly with the text. A refused export holds no value and so
        // counts as unequal, which fails the check without reading an empty optional.
        EXPECT_EQ(Export("id", 3, 1, palette, c.blankItemIndex), c.expected) << c.blankItemIndex;
    }
}

// No entry names the cells (1, 0) and (0, 1), yet they are written as 0, which gives them the
// first entry's colour. Cell (1, 1) belongs to both entries and gets number 1 from the second.
TEST_F(ExportTest, UnnamedCellsAreZeroAndTheLaterEntryWins) {
    PaletteItem first(Color::White(), 0, 0);
    first.AddCoords(1, 1);
    const PaletteItem second(Color::Black(), 1, 1);
    const std::optional<std::string> text = Export("id", 2, 2, {first, second});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "1\nid\nFalse,0\nFalse,0\n2,2\n0,0\n0,1\n1,1,1\n0,0,0");
}

TEST_F(ExportTest, CellsOutsideTheGridAreLeftOutWithAWarning) {
    Tovan::LogCapture capture;
    // The entry keeps one cell inside the 2 x 1 grid, (0, 0), and two outside it, (2, 0) and (0,
    // -1). It stands second in the palette, so the grid line reads "1,0", and its colour is still
    // written.
    PaletteItem item(Color::White(), 0, 0);
    item.AddCoords(2, 0);
    item.AddCoords(0, -1);
    const PaletteItem other(Color::Black(), 1, 0);
    const std::optional<std::string> text = Export("id", 2, 1, {other, item});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "1\nid\nFalse,0\nFalse,0\n2,1\n1,0\n0,0,0\n1,1,1");
    // The stray cells are counted in one message, and they do not make the export fail.
    EXPECT_TRUE(capture.Contains(Tovan::LogLevel::Warning, "2 cells lie outside the 2 x 1 grid"));
}

// The filename changes where the text is stored but not the text. The id line stays custom_9 in
// both files, which is why their contents must be equal.
TEST_F(ExportTest, FileIsNamedAfterTheFilenameOrElseTheId) {
    const std::vector<PaletteItem> palette{Row(Color::Black(), 0, 1)};
    ASSERT_TRUE(TextureUtilities::ExportTextureToFile("custom_9", 1, 1, palette, folder.string(), "", -1,
                                                      false, 0, false, 0));
    EXPECT_TRUE(fs::is_regular_file(folder / "custom_9.csv"));
    ASSERT_TRUE(TextureUtilities::ExportTextureToFile("custom_9", 1, 1, palette, folder.string(), "other", -1,
                                                      false, 0, false, 0));
    EXPECT_TRUE(fs::is_regular_file(folder / "other.csv"));
    EXPECT_EQ(ReadFile(folder / "other.csv"), ReadFile(folder / "custom_9.csv"));
}

TEST_F(ExportTest, CreatesMissingFoldersAndReplacesAnOldFile) {
    // Two levels are missing below the root, so creating just the last folder would not be enough.
    folder = root / "a" / "b";
    ASSERT_TRUE(Export("p", 1, 1, {Row(Color::Black(), 0, 1)}));
    ASSERT_TRUE(Export("p", 1, 1, {Row(Color::White(), 0, 1)}));
    EXPECT_EQ(ReadFile(folder / "p.csv"), "1\np\nFalse,0\nFalse,0\n1,1\n0\n1,1,1");
    // One directory entry means that the second export replaced the first and left no temporary or
    // backup file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ExportTest, RefusesIdsAndNamesThatCannotBeWrittenSafely) {
    struct Case {
        const char* id;
        const char* filename;
    };
    // The first group breaks the id and the next the filename. The last two ids are not valid
    // UTF-8: the byte FF never occurs in it, and E2 98 is a three-byte sequence cut after two.
    // They come with a good filename, which shows that the id is checked even when it does not
    // name the file, since it is still written into the text.
    const Case cases[] = {
        {"../escape", ""},
        {"a/b", ""},
        {"..", ""},
        {"a\\b", ""},
        {"", ""},
        {"bad\nid", ""},
        {"bad\rid", ""},
        {"tab\tid", ""},
        {"with,comma", ""},
        {" lead", ""},
        {"trail ", ""},
        {"good", "../escape"},
        {"good", "/abs/path"},
        {"good", "x\x01y"},
        {"good", "sub/name"},
        {"bad\xFFid", "named"},
        {"cut\xE2\x98", "named"},
    };
    const std::vector<PaletteItem> palette{Row(Color::Black(), 0, 1)};
    for (const Case& c : cases) {
        // A new capture for each case keeps the error of an earlier case from satisfying the check
        // below.
        Tovan::LogCapture capture;
        EXPECT_FALSE(TextureUtilities::ExportTextureToFile(c.id, 1, 1, palette, folder.string(), c.filename,
                                                           -1, false, 0, false, 0))
            << c.id << " / " << c.filename;
        EXPECT_TRUE(capture.Contains(Tovan::LogLevel::Error, "[TextureUtilities] ExportTextureToFile: "));
    }
    // The refusal has to come before the folder is created, not just before the file is opened.
    EXPECT_FALSE(fs::exists(folder));
    // From inside CustomPictures the name "../escape" would land in the root, so that is the place
    // to look for a stray file.
    EXPECT_FALSE(fs::exists(root / "escape.csv"));
}

// The newline, byte 10, must appear as the four characters \x0a, so a refused id cannot split the
// log message into two lines.
TEST_F(ExportTest, RefusedIdIsLoggedWithItsControlCharactersVisible) {
    Tovan::LogCapture capture;
    EXPECT_FALSE(Export("bad\nid", 1, 1, {Row(Color::Black(), 0, 1)}));
    EXPECT_TRUE(capture.ContainsText("\"bad\\x0aid\""));
}

// Covers the refusals that depend on the picture instead of its names: a side of 0, a negative
// side, a side one past the maximum, and a colour channel that is NaN or infinite.
TEST_F(ExportTest, RefusesEmptyGridsAndColoursThatAreNotNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Export("id", 0, 1, {}));
    EXPECT_FALSE(Export("id", 1, -1, {}));
    // The limit is read from the class that loads pictures, so the test follows if that constant
    // changes.
    EXPECT_FALSE(Export("id", Tovan::Hueset::PictureInformation::MaxCellsPerSide + 1, 1, {}));
    EXPECT_FALSE(Export("id", 1, 1, {PaletteItem(Color(nan, 0, 0), 0, 0)}));
    EXPECT_FALSE(
        Export("id", 1, 1, {PaletteItem(Color(0, std::numeric_limits<float>::infinity(), 0), 0, 0)}));
    // A blank entry's colour is never written, so it may be anything.
    EXPECT_TRUE(Export("id", 1, 1, {PaletteItem(Color(nan, nan, nan, 0), 0, 0)}, 0));
}

TEST_F(ExportTest, FailureToWriteIsReported) {
    fs::create_directories(root);
    // A plain file now occupies the folder's path, so no file can be created below it. The unnamed
    // stream is destroyed at the end of the statement, which closes the file before the export
    // runs.
    std::ofstream(root / "CustomPictures") << "a file where the folder should be";
    Tovan::LogCapture capture;
    EXPECT_FALSE(Export("id", 1, 1, {Row(Color::Black(), 0, 1)}));
    EXPECT_TRUE(capture.Contains(Tovan::LogLevel::Error, "could not write \"id.csv\""));
}

TEST_F(ExportTest, ExampleFileReadsBackAsAPictureRecord) {
    const std::vector<PaletteItem> palette{Row(Color(16 / 255.0f, 0, 240 / 255.0f), 0, 2),
                                           Row(Color(0.5f, 0.25f, 0), 1, 2)};
    ASSERT_TRUE(Export("custom_3", 2, 2, palette));
    // Binary mode hands the bytes over unchanged, where text mode could translate line ends on
    // some platforms.
    std::ifstream in(folder / "custom_3.csv", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Tovan::Hueset::PictureInformation picture(text.str());
    // The id can be read from the record before LoadPictureFile is called; the grid and colours
    // are checked after it.
    EXPECT_EQ(picture.Id(), "custom_3");
    ASSERT_TRUE(picture.LoadPictureFile());
    EXPECT_EQ(picture.XCells(), 2);
    EXPECT_EQ(picture.YCells(), 2);
    EXPECT_EQ(picture.ColorNumbers(), (Tovan::Hueset::CellGrid{{0, 0}, {1, 1}}));
    ASSERT_EQ(picture.Colors().size(), 2u);
    // Seven significant digits of these values are off by less than 1e-7. The second colour is
    // compared exactly, because 0.5 and 0.25 have short decimal forms and are also exact as
    // floats. Its alpha of 1 comes from the reader, as the file holds three channels.
    EXPECT_NEAR(picture.Colors()[0].r, 16 / 255.0f, 1e-7f);
    EXPECT_NEAR(picture.Colors()[0].b, 240 / 255.0f, 1e-7f);
    EXPECT_EQ(picture.Colors()[1], Color(0.5f, 0.25f, 0, 1));
    EXPECT_FALSE(picture.HasBlankCells());
    EXPECT_FALSE(picture.IsLocked());
    EXPECT_FALSE(picture.AwardOnComplete());
}

// Splits at newlines and drops them. A newline at the very end adds no empty line, so the number
// of lines cannot show whether the text ends with one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits one line at its commas. An empty cell after a final comma is not returned: "1," gives one
// cell.
std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

TEST_F(ExportTest, WrittenPictureReadsBackAsItsPalette) {
    // Colours whose means need many digits, a blank first entry and cells in no particular order.
    PaletteItem blank(Color::White(), 2, 1);
    PaletteItem a(Color(0.1f, 0.2f, 0.3f), 0, 0);
    // Merge takes a colour along with the cell, so entry a ends with the cells (0, 0), (1, 2) and
    // (2, 0) and a colour that has no short decimal form.
    a.Merge(Color(0.7f, 0.0f, 1.0f), 1, 2);
    a.Merge(Color(0.0f, 0.0f, 0.0f), 2, 0);
    PaletteItem b(Color(1 / 3.0f, 2 / 3.0f, 1 / 7.0f), 1, 0);
    for (auto [x, y] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 2}, std::pair{2, 2}}) {
        b.AddCoords(x, y);
    }
    const std::vector<PaletteItem> palette{blank, a, b};
    const std::optional<std::string> text = TextureUtilities::ExportTextureToFile(
        "created_1", 3, 3, palette, folder.string(), "", 0, true, 25, true, 4);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    // This has to be checked on the raw text, because SplitLines hides a newline at the end.
    EXPECT_NE(text->back(), '\n');

    const std::vector<std::string> lines = SplitLines(*text);
    // Five lines of head, three grid rows and two colours. The palette has three entries, but the
    // blank one gets no colour line.
    ASSERT_EQ(lines.size(), 5u + 3u + 2u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "created_1");
    EXPECT_EQ(lines[2], "True,25");
    EXPECT_EQ(lines[3], "True,4");
    EXPECT_EQ(lines[4], "3,3");
    for (size_t entry = 0; entry < palette.size(); ++entry) {
        // The blank entry is at index 0, so subtracting one gives -1 for it, 0 for a and 1 for b.
        // This shortcut holds only while the blank entry comes first.
        const int expectedNumber = static_cast<int>(entry) - 1;
        for (int k = 0; k < palette[entry].CellCount(); ++k) {
            const int x = palette[entry].xCoords[static_cast<size_t>(k)];
            const int y = palette[entry].yCoords[static_cast<size_t>(k)];
            const std::vector<std::string> row = SplitCells(lines[5 + static_cast<size_t>(y)]);
            ASSERT_EQ(row.size(), 3u);
            EXPECT_EQ(std::stoi(row[static_cast<size_t>(x)]), expectedNumber) << x << "," << y;
        }
    }
    Tovan::Hueset::PictureInformation picture(*text);
    ASSERT_TRUE(picture.LoadPictureFile());
    EXPECT_EQ(picture.Id(), "created_1");
    EXPECT_TRUE(picture.IsLocked());
    EXPECT_EQ(picture.UnlockAmount(), 25);
    EXPECT_TRUE(picture.AwardOnComplete());
    EXPECT_EQ(picture.AwardAmount(), 4);
    EXPECT_TRUE(picture.HasBlankCells());
    // The outer list holds rows. The -1 at the end of the second row is the blank cell (2, 1).
    EXPECT_EQ(picture.ColorNumbers(), (Tovan::Hueset::CellGrid{{0, 1, 0}, {1, 1, -1}, {1, 0, 1}}));
    ASSERT_EQ(picture.Colors().size(), 2u);
    for (size_t entry = 1; entry < palette.size(); ++entry) {
        // The loaded colours leave out the blank entry, so palette entry 1 is found at index 0.
        const Color& read = picture.Colors()[entry - 1];
        EXPECT_NEAR(read.r, palette[entry].color.r, 1e-6f);
        EXPECT_NEAR(read.g, palette[entry].color.g, 1e-6f);
        EXPECT_NEAR(read.b, palette[entry].color.b, 1e-6f);
        EXPECT_EQ(read.a, 1.0f);
    }
    for (size_t entry = 1; entry < palette.size(); ++entry) {
        const std::vector<std::string> cells = SplitCells(lines[8 + entry - 1]);
        ASSERT_EQ(cells.size(), 3u);
        const float expected[] = {palette[entry].color.r, palette[entry].color.g, palette[entry].color.b};
        for (size_t channel = 0; channel < 3; ++channel) {
            // No channel in this palette is -1, so a value that was never parsed cannot pass the
            // comparison.
            float value = -1;
            const std::string& cell = cells[channel];
            const auto result = Tovan::FromChars(cell.data(), cell.data() + cell.size(), value);
            ASSERT_EQ(result.ec, std::errc()) << cell;
            EXPECT_NEAR(value, expected[channel], 1e-6f) << cell;
        }
    }
}

} // namespace
