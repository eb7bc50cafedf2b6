// The picture record: reading picture files (well-formed and malformed), the fast id read,
// painting progress and the per-picture save record.
#include "picture/PictureInformation.h"

#include "persistence/Utilities.h"
#include "platform/core/Log.h"
#include "platform/core/SaveRecordWriter.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/PictureFixture.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace Tovan::Hueset {
namespace {

// 2 x 2: bottom row 0, 1; top row blank, 0.
const std::string MeadowFile = Tovan::Testing::PictureFixture("two_by_two_two_colours_one_blank.csv");
// Logged lines are compared whole, so a change to the parser's wording has to be made here as
// well.
const std::string Prefix = "[PictureInformation] ParsePictureFile: Malformed file contents, ";
const std::string BadIdError = "the picture id is not UTF-8 text without commas, control characters and "
                               "white space at either end.";

// Builds a picture file from its lines, joined by `separator`.
std::string FileOf(std::initializer_list<std::string> lines, const std::string& separator = "\n") {
    std::string text;
    for (const auto& line : lines) {
        // The separator also follows the last line, which is why the case without a final new line
        // spells out its text by hand.
        text += line + separator;
    }
    return text;
}

struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    // Empty when the file is well formed; otherwise the whole expected error line.
    std::string error;
};

class PictureFileParse : public testing::TestWithParam<ParseCase> {};

TEST_P(PictureFileParse, ParsesOrLogsItsError) {
    // Set up before the picture so that it catches whatever the load logs.
    LogCapture log;
    PictureInformation picture(GetParam().text);
    bool parsed = picture.LoadPictureFile();
    // The loaded flag has to agree with the result of the load, for good and malformed files
    // alike.
    EXPECT_EQ(picture.IsFileLoaded(), parsed);
    if (GetParam().error.empty()) {
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(picture.Id(), "meadow_07");
        EXPECT_EQ(picture.XCells(), 2);
        EXPECT_EQ(picture.YCells(), 2);
        // The grid is indexed row first, then column, in the order of the file's lines: [0] is the
        // line "0,1" and [1][0] is the blank cell, held as -1.
        EXPECT_EQ(picture.ColorNumbers(), (CellGrid{{0, 1}, {-1, 0}}));
        ASSERT_EQ(picture.Colors().size(), 2u);
        EXPECT_FLOAT_EQ(picture.Colors()[0].r, 0.9f);
        EXPECT_FLOAT_EQ(picture.Colors()[1].b, 0.8f);
        // A palette line gives three numbers only, so the alpha of 1 comes from the parser.
        EXPECT_EQ(picture.Colors()[1].a, 1.0f);
        EXPECT_TRUE(picture.HasBlankCells());
    } else {
        EXPECT_FALSE(parsed);
        // Exactly one message shows that the parse stops at the first fault it meets.
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Messages()[0].text, GetParam().error);
    }
}

// Rows with an error also pin the order of the checks. Many carry a later fault too, such as a
// single palette line for the numbers 0 and 1, and still expect the earlier error. The size bound
// is checked before the rows are read: with 100000 columns the row "0,1" would otherwise fail as
// too short. Cell numbers are checked last, once the palette size is known: with 2 colors only -1,
// 0 and 1 fit, so 2 and -2 are both reported with their cell.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureFileParse,
    testing::Values(
        ParseCase{"Example", MeadowFile, ""},
        ParseCase{"CarriageReturns",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2,0.1",
                          "0.1,0.3,0.8"},
                         "\r\n"),
                  ""},
        ParseCase{"BlankAndSpaceLines",
                  FileOf({"", "1", "  ", "meadow_07", "\t", "False,0", "True,5", "", "2,2", "0,1", "", "-1,0",
                          "0.9,0.2,0.1", " ", "0.1,0.3,0.8", ""}),
                  ""},
        ParseCase{"NoFinalNewLine", "1\nmeadow_07\nFalse,0\nTrue,5\n2,2\n0,1\n-1,0\n0.9,0.2,0.1\n0.1,0.3,0.8",
                  ""},
        ParseCase{"LongRowAndExtraCellsIgnored",
                  FileOf({"1", "meadow_07,x", "False,0,9", "True,5", "2,2,2", "0,1,7", "-1,0",
                          "0.9,0.2,0.1,4", "0.1,0.3,0.8"}),
                  ""},
        ParseCase{"LenientCells",
                  FileOf({"version 1", "meadow_07", " fAlSe , +0 ", "TRUE\t, 5", " 2 , 2", " 0, +1", "-1 ,0",
                          "9e-1, 2E-1 ,+.1", "0.1,  0.30,8.0e-1"}),
                  ""},
        ParseCase{"Empty", "", Prefix + "there are no lines in the file."},
        ParseCase{"OnlyWhiteSpace", " \r\n\t\n \n", Prefix + "there are no lines in the file."},
        ParseCase{"OneLine", "1\n", Prefix + "there is no picture id line."},
        // A save would store a repaired id that no longer names this picture, and no JSON can hold
        // the bytes as they are.
        ParseCase{"IdNotUtf8",
                  FileOf({"1", "meadow\xFF_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + BadIdError},
        ParseCase{"IdCutMidCharacter",
                  FileOf({"1", "meadow_07\xE2\x98", "False,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + BadIdError},
        ParseCase{"IdWithControlCharacter",
                  FileOf({"1", "meadow\x01_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + BadIdError},
        ParseCase{"EmptyIdBeforeComma",
                  FileOf({"1", ",meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + BadIdError},
        ParseCase{"IdWithSpaceBeforeComma",
                  FileOf({"1", "meadow_07 ,x", "False,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + BadIdError},
        ParseCase{"TwoLines", "1\nmeadow_07\n", Prefix + "could not parse level lock information."},
        ParseCase{"ThreeLines", "1\nmeadow_07\nFalse,0\n",
                  Prefix + "could not parse level lock information."},
        ParseCase{"FourLines", "1\nmeadow_07\nFalse,0\nTrue,5\n",
                  Prefix + "could not parse xCells and/or yCells."},
        ParseCase{"SizesOnlyNoRows", "1\nmeadow_07\nFalse,0\nTrue,5\n2,2\n",
                  Prefix + "no enough lines when parse color numbers."},
        ParseCase{"BadLockBoolean",
                  FileOf({"1", "meadow_07", "Yes,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse level lock information."},
        ParseCase{"BooleanAsNumber",
                  FileOf({"1", "meadow_07", "0,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse level lock information."},
        ParseCase{"MissingPrice",
                  FileOf({"1", "meadow_07", "False", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse level lock information."},
        ParseCase{"DecimalPrice",
                  FileOf({"1", "meadow_07", "False,1.5", "True,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse level lock information."},
        ParseCase{"BadAwardBoolean",
                  FileOf({"1", "meadow_07", "False,0", "maybe,5", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse level lock information."},
        ParseCase{"OverflowingAward",
                  FileOf({"1", "meadow_07", "False,0", "True,99999999999", "2,2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse level lock information."},
        ParseCase{"OneSize", FileOf({"1", "meadow_07", "False,0", "True,5", "2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse xCells and/or yCells."},
        ParseCase{"SizeWithSign",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,+-2", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "could not parse xCells and/or yCells."},
        ParseCase{"ShortRow", FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0", "-1,0", "0,0,0"}),
                  Prefix + "could not parse color number."},
        ParseCase{"RowWithEmptyCell",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,", "-1,0", "0,0,0"}),
                  Prefix + "could not parse color number."},
        ParseCase{"DecimalColorNumber",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1.0", "-1,0", "0,0,0", "0,0,0"}),
                  Prefix + "could not parse color number."},
        ParseCase{"FewerRowsThanSize", FileOf({"1", "meadow_07", "False,0", "True,5", "2,3", "0,1", "-1,0"}),
                  Prefix + "no enough lines when parse color numbers."},
        ParseCase{
            "TwoNumberColor",
            FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2", "0.1,0.3,0.8"}),
            Prefix + "could not parse color information. 0.9,0.2"},
        ParseCase{"CommaDecimalColor",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2,0.1",
                          "0;1,0.3,0.8"}),
                  Prefix + "could not parse color information. 0;1,0.3,0.8"},
        ParseCase{"NotANumberColor",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "nan,0.2,0.1",
                          "0.1,0.3,0.8"}),
                  Prefix + "could not parse color information. nan,0.2,0.1"},
        ParseCase{
            "TrailingLetterColor",
            FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9f,0.2,0.1", "0,0,0"}),
            Prefix + "could not parse color information. 0.9f,0.2,0.1"},
        ParseCase{"HugeSize",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "100000,100000", "0,1", "-1,0", "0,0,0"}),
                  Prefix + "xCells and yCells must be between 1 and 1024, not 100000 and 100000."},
        ParseCase{"JustOverTheBound", FileOf({"1", "meadow_07", "False,0", "True,5", "1025,1", "0", "0,0,0"}),
                  Prefix + "xCells and yCells must be between 1 and 1024, not 1025 and 1."},
        ParseCase{"ZeroSize", FileOf({"1", "meadow_07", "False,0", "True,5", "0,2", "0,0,0"}),
                  Prefix + "xCells and yCells must be between 1 and 1024, not 0 and 2."},
        ParseCase{"NegativeSize", FileOf({"1", "meadow_07", "False,0", "True,5", "2,-1", "0,0,0"}),
                  Prefix + "xCells and yCells must be between 1 and 1024, not 2 and -1."},
        ParseCase{"NumberPastPalette",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,2", "0.9,0.2,0.1",
                          "0.1,0.3,0.8"}),
                  Prefix + "color number 2 of cell [1,1] is outside the palette of 2 colors."},
        ParseCase{"NumberBelowBlank",
                  FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "-2,1", "-1,0", "0.9,0.2,0.1",
                          "0.1,0.3,0.8"}),
                  Prefix + "color number -2 of cell [0,0] is outside the palette of 2 colors."},
        ParseCase{"NoPalette", FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0"}),
                  Prefix + "color number 0 of cell [0,0] is outside the palette of 0 colors."}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(PictureInformation, ReadsTermsAndPaletteValues) {
    // Sizes are columns first, so "3,1" is one row of three cells. The second color is used by no
    // cell, and the file is well formed all the same.
    PictureInformation picture(
        FileOf({"1", "lake", "True,120", "false,0", "3,1", "0,0,0", "1e0,0.5,-0", "0.25,0.125,2.5E-1"}));
    // No load is called here: the first getter parses the file on demand.
    EXPECT_TRUE(picture.IsLocked());
    EXPECT_EQ(picture.UnlockAmount(), 120);
    EXPECT_FALSE(picture.AwardOnComplete());
    EXPECT_EQ(picture.AwardAmount(), 0);
    EXPECT_FALSE(picture.HasBlankCells());
    ASSERT_EQ(picture.Colors().size(), 2u);
    // The file's "-0" may be read as negative zero, which still compares equal to 0.0f.
    EXPECT_EQ(picture.Colors()[0], Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(picture.Colors()[1], Color(0.25f, 0.125f, 0.25f, 1.0f));
    // Unlocking overrides the True that the file gives for the lock; the file text itself stays as
    // it is.
    picture.SetUnlocked();
    EXPECT_FALSE(picture.IsLocked());
}

TEST(PictureInformation, DecimalsIgnoreTheProcessLocale) {
    Testing::DecimalCommaLocale locale;
    // Without such a locale the parse would run under a decimal point and prove nothing, so the
    // test is skipped rather than passed.
    if (!locale.IsActive()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    PictureInformation picture(MeadowFile);
    // Loaded explicitly while the locale is active. Left to the first getter, the parse would run
    // only after the restore and the test would no longer cover the locale.
    bool parsed = picture.LoadPictureFile();
    // Restored before the assertions, so that they run and print under the usual locale.
    locale.Restore();
    // A reader that follows the process locale, as strtof does, would stop at the point in "0.9"
    // and take only the 0.
    ASSERT_TRUE(parsed);
    EXPECT_FLOAT_EQ(picture.Colors()[0].r, 0.9f);
}

TEST(PictureInformation, IdIsReadWithoutParsingTheGrid) {
    LogCapture log;
    // The row "not,a,grid" cannot be parsed, so a full parse would log an error. The empty log
    // below therefore proves that Id() looked no further than it needed to.
    PictureInformation picture("1\nforest_12\nFalse,0\nTrue,5\n2,2\nnot,a,grid\n");
    EXPECT_EQ(picture.Id(), "forest_12");
    // The id has a loaded state of its own, apart from that of the file, so callers can tell a
    // record with just its id from a parsed one.
    EXPECT_TRUE(picture.IsIdLoaded());
    EXPECT_FALSE(picture.IsFileLoaded());
    EXPECT_TRUE(log.Messages().empty());
}

TEST(PictureInformation, FastIdEqualsTheParsedId) {
    // The texts differ in what the fast read must handle by itself: carriage returns, blank lines
    // before the id, spaces around it, and a further cell after it. Its result has to match the
    // full parse, since the id is the key of the save record.
    for (const std::string& text : std::vector<std::string>{
             MeadowFile,
             FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0,0,0", "0,0,0"}, "\r\n"),
             "\n\n1\n\n  meadow_07  \nFalse,0\nTrue,5\n2,2\n0,1\n-1,0\n0,0,0\n0,0,0\n",
             "1\nmeadow_07,ignored\nFalse,0\nTrue,5\n2,2\n0,1\n-1,0\n0,0,0\n0,0,0\n"}) {
        // Two records are needed, because a record that has been parsed could answer with the
        // parsed id and the fast read would go unused.
        PictureInformation fast(text);
        PictureInformation parsed(text);
        ASSERT_TRUE(parsed.LoadPictureFile()) << text;
        EXPECT_EQ(fast.Id(), parsed.Id()) << text;
        EXPECT_FALSE(fast.IsFileLoaded());
    }
    // With a version line but no id line, the id is empty.
    EXPECT_EQ(PictureInformation("1").Id(), "");
}

TEST(PictureInformation, ConstRecordParsesOnFirstReadAndStaysUnstarted) {
    LogCapture log;
    const PictureInformation picture(MeadowFile);
    EXPECT_FALSE(picture.IsFileLoaded());
    // The first getter that needs the file parses it, even on a const record, so a const call can
    // still do the work of a whole parse.
    EXPECT_EQ(picture.XCells(), 2);
    EXPECT_TRUE(picture.IsFileLoaded());
    // The id, the award and the lock come from that same parse.
    EXPECT_EQ(picture.Id(), "meadow_07");
    EXPECT_EQ(picture.AwardAmount(), 5);
    EXPECT_FALSE(picture.IsLocked());
    // Reading the progress of a never-started const record shows every cell unpainted and starts
    // nothing: the save record still says it has none.
    EXPECT_EQ(picture.Progress(), picture.ColorNumbers());
    // Progress() on a const record hands out the picture's own numbers when nothing was started.
    // On a mutable record the same call starts progress, so constness decides whether a mere look
    // changes the save.
    EXPECT_FALSE(picture.HasProgress());
    EXPECT_FALSE(picture.GetSaveData()["has_progress"].get<bool>());
    EXPECT_TRUE(log.Messages().empty());
}

TEST(PictureInformation, CountsItsNumberedCellsAndThoseLeftToPaint) {
    // Two by two with one blank cell: three numbered cells.
    PictureInformation picture(MeadowFile);
    EXPECT_EQ(picture.NumberedCellCount(), 3);
    // Asked through a const view, with no counts of cells left to draw on, so the answer has to
    // equal the count of numbered cells.
    EXPECT_EQ(std::as_const(picture).CellsLeft(), 3) << "without progress every cell is left";
    EXPECT_FALSE(picture.HasProgress()) << "counting starts nothing";
    // One numbered cell painted right, as the game paints it.
    size_t x = picture.ColorNumbers()[0][0] != -1 ? 0 : 1;
    int number = picture.ColorNumbers()[0][x];
    // Painting takes two writes, the cell set to -1 and its color's count lowered by one. The
    // record does not tie them together, so code that paints has to do both.
    picture.Progress()[0][x] = -1;
    picture.ColorsLeft()[static_cast<size_t>(number)] -= 1;
    EXPECT_EQ(picture.CellsLeft(), 2);
    // This count comes from the picture and not from the progress, so painting leaves it at 3.
    EXPECT_EQ(picture.NumberedCellCount(), 3);
    // The size promises four columns, but the only row has two cells, so the parse fails. Both
    // counts are then 0 instead of a number taken from half a grid.
    PictureInformation broken("1\nbroken\nFalse,0\nTrue,5\n4,3\n0,0\n");
    EXPECT_EQ(broken.NumberedCellCount(), 0);
    EXPECT_EQ(broken.CellsLeft(), 0);
}

TEST(PictureInformation, ConstReadOfAMalformedFileLogsAsAMutableOneDoes) {
    LogCapture log;
    const PictureInformation picture(FileOf({"1", "meadow_07", "True,30", "True,5", "2,2", "0,1"}));
    // The lock line is read before the rows, so its 30 is kept although the parse fails later, at
    // the missing second row.
    EXPECT_EQ(picture.UnlockAmount(), 30);
    EXPECT_FALSE(picture.IsFileLoaded());
    EXPECT_EQ(picture.YCells(), 2);
    // Two getters, two messages: a failed parse is not remembered as done and is tried again on
    // the next access. Asking IsFileLoaded() in between parses nothing and logs nothing.
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].text, Prefix + "no enough lines when parse color numbers.");
}

TEST(PictureInformation, FailedParseKeepsValuesAndLogsOnEveryAccess) {
    LogCapture log;
    // The fault sits in the palette line, which has two numbers instead of three, so the terms,
    // the sizes and the whole grid have been read by the time the parse gives up.
    PictureInformation picture(
        FileOf({"1", "meadow_07", "True,30", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2"}));
    EXPECT_EQ(picture.XCells(), 2);
    EXPECT_EQ(picture.UnlockAmount(), 30);
    // Still two rows after three failed parses, so a repeated parse replaces the grid and does not
    // append to it.
    EXPECT_EQ(picture.ColorNumbers().size(), 2u);
    EXPECT_TRUE(picture.HasBlankCells());
    EXPECT_FALSE(picture.IsFileLoaded());
    EXPECT_EQ(picture.Id(), "meadow_07");
    // One message for each of the four getters that need the file: XCells, UnlockAmount,
    // ColorNumbers and HasBlankCells. IsFileLoaded() and Id() add none.
    EXPECT_EQ(log.Messages().size(), 4u);
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.text, Prefix + "could not parse color information. 0.9,0.2");
    }
}

TEST(PictureInformation, MalformedFileGetsNoProgress) {
    LogCapture log;
    PictureInformation picture(
        FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,3", "0,0,0"}));
    // Mutable access would start progress for a good file, but here it gives empty containers.
    // Callers have to check before they index into them.
    EXPECT_TRUE(picture.Progress().empty());
    EXPECT_TRUE(picture.ColorsLeft().empty());
    EXPECT_FALSE(picture.HasProgress());
    // An empty list of counts must not pass for "nothing left to paint", or a broken picture would
    // show as finished.
    EXPECT_FALSE(picture.IsLevelComplete());
}

// GoogleTest builds the fixture anew for each test, so every test begins with a picture that is
// neither parsed nor started. The color without cells is there to try a count that starts at 0 and
// to serve as a wrong color to paint with.
class PictureProgress : public testing::Test {
protected:
    // Three colours: 0 on two cells, 1 on one cell, 2 on none; one blank cell.
    PictureInformation picture{FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0",
                                       "0.9,0.2,0.1", "0.1,0.3,0.8", "0,0,0"})};
};

TEST_F(PictureProgress, FreshProgressCountsNumberedCells) {
    EXPECT_FALSE(picture.HasProgress());
    EXPECT_FALSE(picture.IsLevelComplete());
    // Color 2 has no cells, yet it is not complete while there is no progress: completeness is
    // read from the counts, and these do not exist yet.
    EXPECT_FALSE(picture.IsColorComplete(2));
    // This call starts the progress. The counts come from the grid 0, 1, blank, 0: two cells of
    // color 0, one of color 1 and none of color 2.
    EXPECT_EQ(picture.ColorsLeft(), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(picture.HasProgress());
    EXPECT_EQ(picture.Progress(), (CellGrid{{0, 1}, {-1, 0}}));
    // Same question as before the start, now answered with true because the count of 0 exists.
    EXPECT_TRUE(picture.IsColorComplete(2));
    EXPECT_FALSE(picture.IsColorComplete(0));
    // The palette has the numbers 0 to 2, so 3 and -1 are outside it and are answered with false,
    // not used as an index.
    EXPECT_FALSE(picture.IsColorComplete(3));
    EXPECT_FALSE(picture.IsColorComplete(-1));
    EXPECT_FALSE(picture.IsLevelComplete());
}

TEST_F(PictureProgress, PaintingEveryCellCompletesTheLevel) {
    // Both references point into the record itself, so the writes below are what the completeness
    // checks see.
    CellGrid& progress = picture.Progress();
    std::vector<int>& left = picture.ColorsLeft();
    progress[0][0] = -1;
    --left[0];
    progress[1][1] = 1; // wrong colour: still counted as left
    // One of the two cells of color 0 is painted right and the other is wrong, so its count stands
    // at 1.
    EXPECT_FALSE(picture.IsColorComplete(0));
    progress[1][1] = -1;
    --left[0];
    EXPECT_TRUE(picture.IsColorComplete(0));
    // The counts are now 0, 1 and 0: one color with cells left is enough to keep the level open.
    EXPECT_FALSE(picture.IsLevelComplete());
    progress[0][1] = -1;
    --left[1];
    EXPECT_TRUE(picture.IsLevelComplete());
    // Progress is a grid of its own, so the picture's numbers survive the painting and can seed a
    // new start.
    EXPECT_EQ(picture.ColorNumbers(), (CellGrid{{0, 1}, {-1, 0}}));
}

TEST_F(PictureProgress, ClearingProgressStartsAfresh) {
    picture.Progress()[0][0] = -1;
    picture.ColorsLeft()[0] = 1;
    // Drops the cells and the counts together. If only one went, the next start would pair a fresh
    // grid with old counts.
    picture.ClearProgress();
    EXPECT_FALSE(picture.HasProgress());
    // Clearing also leaves the grayscale reload flag set.
    EXPECT_TRUE(picture.ReloadGrayscale());
    // This access starts progress again from the picture's numbers, so the cell painted above is
    // back to 0 and its count back to 2.
    EXPECT_EQ(picture.Progress(), (CellGrid{{0, 1}, {-1, 0}}));
    EXPECT_EQ(picture.ColorsLeft(), (std::vector<int>{2, 1, 0}));
}

TEST(PictureInformation, NeverStartedRecordHoldsOnlyFlagsAndId) {
    PictureInformation unparsed(MeadowFile);
    // The text is compared whole, so the order of the keys counts as well as their values.
    EXPECT_EQ(unparsed.GetSaveData().dump(),
              R"({"has_progress":false,"id":"meadow_07","completed":false,"unlocked":false})");
    SaveRecordWriter writer;
    unparsed.WriteSaveData(writer);
    // Both ways of saving make do with the fast id, so saving a picture that was never opened
    // costs no parse of its grid.
    EXPECT_FALSE(unparsed.IsFileLoaded());
}

TEST_F(PictureProgress, SaveRecordRoundTrips) {
    picture.Progress()[0][0] = -1;
    picture.ColorsLeft()[0] = 1;
    // A wrong color is saved as its number, and the count of color 1 stays at 1 because the cell
    // is still to be painted right. The counts in the record are therefore 1, 1 and 0.
    picture.Progress()[0][1] = 2; // painted wrongly with colour 2
    picture.SetCompleted(true);
    picture.SetUnlocked();
    std::string text = picture.GetSaveData().dump();
    EXPECT_EQ(text, R"({"has_progress":true,"progress":[[-1,2],[-1,0]],"colors_left":[1,1,0],)"
                    R"("id":"meadow_07","completed":true,"unlocked":true})");

    LogCapture log;
    // A fresh record from the same file text, so all it knows of the painting comes from the save
    // record.
    PictureInformation restored(picture.FileContents());
    restored.LoadSaveData(JSONNode::Parse(text));
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_TRUE(restored.HasProgress());
    // The first access to the grid parses the file and checks the saved cells and counts against
    // it. They fit, so they are used as they are.
    EXPECT_EQ(restored.Progress(), picture.Progress());
    EXPECT_EQ(restored.ColorsLeft(), picture.ColorsLeft());
    EXPECT_TRUE(restored.Completed());
    EXPECT_FALSE(restored.IsLocked());
    // Saving what was restored gives the same text again, so repeated loads and saves do not alter
    // a record.
    EXPECT_EQ(restored.GetSaveData().dump(), text);
}

// The save manager writes the streamed text, so it must be the text of the built record exactly.
TEST(PictureInformation, StreamedRecordIsTheTextOfTheBuiltRecord) {
    auto paint = [](PictureInformation& picture) {
        picture.Progress()[0][0] = -1;
        picture.Progress()[0][1] = 2;
        picture.ColorsLeft()[0] = 1;
    };
    auto paintFarOutOfRange = [](PictureInformation& picture) {
        // The two ends of the int range are the longest numbers a cell can hold, 11 characters
        // with the sign and 10 without, which tries the number output of the streaming writer.
        picture.Progress()[0][1] = INT_MAX;
        picture.Progress()[1][1] = INT_MIN;
        picture.ColorsLeft()[2] = 1234567890;
        picture.SetUnlocked();
    };
    auto complete = [](PictureInformation& picture) { picture.SetCompleted(true); };
    struct Case {
        const char* name;
        std::string id;
        std::function<void(PictureInformation&)> play;
    };
    // Ids with control characters or broken UTF-8 make the file malformed, so those cases must not
    // paint: Progress() would be empty and there would be no cell to write to. They set a flag or
    // do nothing, and the record is still written with its id, which has to come out the same on
    // both paths.
    const Case cases[] = {
        {"never started", "meadow_07", [](PictureInformation&) {}},
        {"completed without progress", "meadow_07", complete},
        {"painted right and wrong", "meadow_07", paint},
        {"numbers far out of range", "meadow_07", paintFarOutOfRange},
        {"id with quotes and a backslash", R"(say "hi" \ there)", paint},
        {"id with control characters", "tab\there\x01\x1F", complete},
        {"id in UTF-8 beyond ASCII", "Tête à tête ☃ 😀", paint},
        {"id with a byte that is not UTF-8", "bad\xFF\xE2\x98", [](PictureInformation&) {}},
    };
    for (const Case& c : cases) {
        PictureInformation picture(FileOf(
            {"1", c.id, "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2,0.1", "0.1,0.3,0.8", "0,0,0"}));
        c.play(picture);
        SaveRecordWriter writer;
        picture.WriteSaveData(writer);
        // Compares the text of the two paths, so a key added to one of them must be added to the
        // other, in the same place.
        EXPECT_EQ(writer.Take(), Utilities::ConvertToJsonString(picture.GetSaveData(), false)) << c.name;
    }
}

TEST_F(PictureProgress, RecordWithoutProgressKeysLeavesProgressAbsent) {
    // The keys for progress are absent altogether, not merely false, and this must read as "never
    // started".
    picture.LoadSaveData(JSONNode::Parse(R"({"id":"meadow_07","completed":true,"unlocked":true})"));
    EXPECT_FALSE(picture.HasProgress());
    EXPECT_TRUE(picture.Completed());
    EXPECT_FALSE(picture.IsFileLoaded());
}

struct MisfitCase {
    const char* name;
    std::string record;
};

// Takes the parameter through WithParamInterface because TestWithParam would bring in a second
// testing::Test base next to the one from PictureProgress.
class SavedProgressMisfit : public PictureProgress, public testing::WithParamInterface<MisfitCase> {};

TEST_P(SavedProgressMisfit, IsCheckedAtTheParseAndKeptAsideWithTheFlags) {
    LogCapture log;
    picture.LoadSaveData(JSONNode::Parse(GetParam().record));
    // Loading reads no grid: the check waits for the parse.
    EXPECT_FALSE(picture.IsFileLoaded());
    EXPECT_TRUE(log.Messages().empty());
    // Taken before the parse, while the record still holds the saved grid as it was loaded. It is
    // what the set-aside copy is compared with further down.
    SaveRecord before = picture.GetSaveData();
    EXPECT_FALSE(picture.IsFileLoaded());

    // The load succeeds although the progress does not fit: the picture file is good, and a misfit
    // is a warning, not a parse error.
    ASSERT_TRUE(picture.LoadPictureFile());
    EXPECT_FALSE(picture.HasProgress());
    EXPECT_TRUE(picture.HasSetAsideProgress());
    // The flags do not depend on the grid, so a player keeps a completed and unlocked picture even
    // when its painting cannot be used.
    EXPECT_TRUE(picture.Completed());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].level, LogLevel::Warning);
    // rfind with position 0 tests for a prefix only. The reason in the brackets differs from row
    // to row and is left open.
    EXPECT_EQ(log.Messages()[0].text.rfind("[PictureInformation] LoadPictureFile: The saved progress of "
                                           "meadow_07 does not fit the picture (",
                                           0),
              0u)
        << log.Messages()[0].text;
    // The grid kept aside is the one saved, under its own key; the picture paints afresh.
    SaveRecord after = picture.GetSaveData();
    EXPECT_TRUE(after["unlocked"].get<bool>());
    EXPECT_FALSE(after["has_progress"].get<bool>());
    ASSERT_TRUE(after.contains("set_aside_progress"));
    // The fallback to an empty array covers the row that claims progress but has no grid, which is
    // then set aside as an empty one.
    EXPECT_EQ(after["set_aside_progress"]["progress"], before.value("progress", SaveRecord::array()));
    EXPECT_EQ(after["set_aside_progress"]["colors_left"], before.value("colors_left", SaveRecord::array()));
    // Comes after the checks on the saved flags because this access starts new progress. From here
    // the record holds both its own grid and the one set aside.
    EXPECT_EQ(picture.ColorsLeft(), (std::vector<int>{2, 1, 0}));
    SaveRecordWriter writer;
    picture.WriteSaveData(writer);
    // Written in that fuller state, so the streamed text is also compared for the set-aside part.
    EXPECT_EQ(writer.Take(), Utilities::ConvertToJsonString(picture.GetSaveData(), false));
}

// Each row breaks one rule against the grid 0, 1 / -1, 0 with three colors. A value may be -1 or 0
// to 2, so 3 and -5 fail, and a blank cell must stay -1. The counts must agree with the cells: in
// WrongCounts one cell of color 0 is painted, so its count should be 1, but the record says 2. All
// rows set completed and unlocked, which the test expects to survive.
INSTANTIATE_TEST_SUITE_P(
    Records, SavedProgressMisfit,
    testing::Values(
        MisfitCase{
            "TooFewRows",
            R"({"has_progress":true,"progress":[[0,1]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "TooManyRows",
            R"({"has_progress":true,"progress":[[0,1],[-1,0],[0,0]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "ShortRow",
            R"({"has_progress":true,"progress":[[0,1],[-1]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "LongRow",
            R"({"has_progress":true,"progress":[[0,1,1],[-1,0]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "ValuePastPalette",
            R"({"has_progress":true,"progress":[[0,3],[-1,0]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "ValueBelowPainted",
            R"({"has_progress":true,"progress":[[0,-5],[-1,0]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "PaintedBlankCell",
            R"({"has_progress":true,"progress":[[0,1],[1,0]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{
            "ShortCounts",
            R"({"has_progress":true,"progress":[[0,1],[-1,0]],"colors_left":[2,1],"completed":true,"unlocked":true})"},
        MisfitCase{
            "WrongCounts",
            R"({"has_progress":true,"progress":[[-1,1],[-1,0]],"colors_left":[2,1,0],"completed":true,"unlocked":true})"},
        MisfitCase{"ProgressMissing", R"({"has_progress":true,"completed":true,"unlocked":true})"}),
    [](const testing::TestParamInfo<MisfitCase>& info) { return info.param.name; });

// A picture file that changed under a saved progress sets it aside; the file put right brings it back.
TEST(PictureInformation, ProgressSetAsideComesBackWithAPictureFileItFits) {
    const std::string twoByTwo = FileOf(
        {"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2,0.1", "0.1,0.3,0.8", "0,0,0"});
    // Same id, but three columns instead of two, so the saved rows of two cells no longer fit.
    const std::string threeWide = FileOf({"1", "meadow_07", "False,0", "True,5", "3,2", "0,1,1", "-1,0,0",
                                          "0.9,0.2,0.1", "0.1,0.3,0.8", "0,0,0"});
    // Fits the two by two picture: one cell of color 0 is painted, and the cell of color 1 holds
    // the wrong color 2, which leaves the counts 1, 1 and 0.
    const char* saved =
        R"({"has_progress":true,"progress":[[-1,2],[-1,0]],"colors_left":[1,1,0],"id":"meadow_07","completed":false,"unlocked":true})";

    PictureInformation changed(threeWide);
    changed.LoadSaveData(JSONNode::Parse(saved));
    {
        // Kept in its own scope so that the expected warning stays out of the capture used further
        // down.
        LogCapture log;
        changed.LoadPictureFile();
    }
    ASSERT_TRUE(changed.HasSetAsideProgress());
    // This text carries the old grid under the set-aside key and is what a later run would load.
    std::string keptText = Utilities::ConvertToJsonString(changed.GetSaveData(), false);

    // While the picture is still the changed one, its record keeps the grid aside run after run.
    PictureInformation stillChanged(threeWide);
    stillChanged.LoadSaveData(JSONNode::Parse(keptText));
    // The grid set aside is tried again on this load, still does not fit, and goes back to waiting
    // instead of being dropped.
    stillChanged.LoadPictureFile();
    EXPECT_TRUE(stillChanged.HasSetAsideProgress());
    EXPECT_FALSE(stillChanged.HasProgress());

    PictureInformation fixed(twoByTwo);
    fixed.LoadSaveData(JSONNode::Parse(keptText));
    LogCapture log;
    // The parse finds no current progress and a set-aside grid that fits, so that grid becomes the
    // progress again.
    ASSERT_TRUE(fixed.LoadPictureFile());
    EXPECT_TRUE(fixed.HasProgress());
    EXPECT_FALSE(fixed.HasSetAsideProgress());
    EXPECT_EQ(fixed.Progress(), (CellGrid{{-1, 2}, {-1, 0}}));
    EXPECT_EQ(fixed.ColorsLeft(), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(log.ContainsText("kept aside fits the picture again"));
    // Equal to the first record character for character: the set-aside key is gone, and the detour
    // through the changed file has left no trace.
    EXPECT_EQ(Utilities::ConvertToJsonString(fixed.GetSaveData(), false), saved);
}

// Progress the player started on the changed picture is not replaced by the grid kept aside.
TEST(PictureInformation, ProgressSetAsideWaitsWhileThePictureHasItsOwn) {
    const std::string twoByTwo = FileOf(
        {"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0", "0.9,0.2,0.1", "0.1,0.3,0.8", "0,0,0"});
    PictureInformation picture(twoByTwo);
    // The grid set aside has the right shape and counts of 0 for a fully painted picture, so it is
    // the picture's own progress that holds it back, not a misfit.
    picture.LoadSaveData(JSONNode::Parse(
        R"({"has_progress":true,"progress":[[0,1],[-1,0]],"colors_left":[2,1,0],"id":"meadow_07","completed":false,"unlocked":false,"set_aside_progress":{"progress":[[-1,-1],[-1,-1]],"colors_left":[0,0,0]}})"));
    ASSERT_TRUE(picture.LoadPictureFile());
    EXPECT_EQ(picture.Progress(), (CellGrid{{0, 1}, {-1, 0}}));
    // It stays in the record and is not thrown away, so it remains there for a later load.
    EXPECT_TRUE(picture.HasSetAsideProgress());
}

// Reading a record with progress into a picture whose grid is not parsed yet still paints safely:
// the first access to the grid checks it.
TEST(PictureInformation, FirstAccessToARestoredGridChecksIt) {
    PictureInformation picture(FileOf({"1", "meadow_07", "False,0", "True,5", "2,2", "0,1", "-1,0",
                                       "0.9,0.2,0.1", "0.1,0.3,0.8", "0,0,0"}));
    // The saved grid is a single cell with a single count, far smaller than the picture.
    picture.LoadSaveData(JSONNode::Parse(
        R"({"has_progress":true,"progress":[[0]],"colors_left":[1],"id":"meadow_07","completed":false,"unlocked":false})"));
    // Set up after the record is loaded, to take in the warning that the first access brings.
    LogCapture log;
    // This one call parses the file, sets the misfit aside and starts new progress before it
    // returns. Were the saved grid handed out unchecked, painting at [1][1] would write outside
    // it.
    EXPECT_EQ(picture.Progress(), (CellGrid{{0, 1}, {-1, 0}}));
    EXPECT_TRUE(picture.HasSetAsideProgress());
}

} // namespace
} // namespace Tovan::Hueset
