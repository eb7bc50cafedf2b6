// hueset-tool's command line: help, every way of getting it wrong, and commands reached with their
// options in either spelling.
#include "tools/hueset-tool/PictureToolCommandLine.h"

#include "tests/support/PictureFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace Tovan::Hueset {
namespace {

namespace fs = std::filesystem;

// 2 x 2: bottom row 0, 1; top row blank, 0.
const std::string MeadowFile = Tovan::Testing::PictureFixture("two_by_two_two_colours_one_blank.csv");

// Help wins over an otherwise incomplete command: "pixelize --help" has no image or options, and
// "textures a b -h" asks for it after its operands. Each form must give status 0, the same text on
// the output stream and nothing on the error stream.
TEST(PictureToolCommandLine, HelpPrintsTheUsage) {
    for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"help"}, {"pixelize", "--help"}, {"textures", "a", "b", "-h"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(PictureToolCommandLine::Run(arguments, out, err), 0) << arguments[0];
        EXPECT_EQ(out.str(), PictureToolCommandLine::Usage());
        EXPECT_EQ(err.str(), "");
    }
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text free to change.
    EXPECT_EQ(PictureToolCommandLine::Usage().rfind("Usage: hueset-tool COMMAND ...\n", 0), 0u);
}

// One refused command line. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The error is only the middle of the expected output: the test adds
// the "hueset-tool: " prefix and the closing hint itself.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
};

// Empty because it only ties the parameter type to the suite; the body below runs once for each
// UsageCase in the table.
class PictureToolUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(PictureToolUsage, IsRefusedWithoutTouchingFiles) {
    Testing::TempFolder folder;
    fs::path outFolder = folder.path / "out";
    std::vector<std::string> arguments = GetParam().arguments;
    // The table is filled before any test has a folder, so it holds the word OUT where a path
    // belongs. Only an argument that is exactly OUT is replaced, in a copy, as the parameter
    // itself is const.
    for (std::string& argument : arguments) {
        if (argument == "OUT") {
            argument = outFolder.string();
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    // The images and pictures named in the table are not created by this test, so the mistake has
    // to be found before the input is opened; a file that cannot be read ends with ExitFailure
    // instead, as the last test in the file shows.
    EXPECT_EQ(PictureToolCommandLine::Run(arguments, out, err), PictureTool::ExitUsage);
    EXPECT_EQ(out.str(), "");
    // Compared whole, so a second message or a changed hint fails too. For no arguments the first
    // line is "hueset-tool: no command given".
    EXPECT_EQ(err.str(), "hueset-tool: " + GetParam().error +
                             "\nRun 'hueset-tool --help' for the commands and their options.\n");
    // The folder was not made beforehand, so its absence shows that the refusal came before any
    // output was prepared.
    EXPECT_FALSE(fs::exists(outFolder));
}

// A pixelize command line with one option replaced or added.
std::vector<std::string> Pixelize(std::vector<std::string> extra) {
    // Complete on its own, so the error can only come from what is appended. Appending "--id q"
    // gives a second --id, which is how the RepeatedOption case arises.
    std::vector<std::string> arguments{"pixelize", "image.png", "--id", "p", "--size", "4x4", "--out", "OUT"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// The sizes 0 and 1025 lie just outside the range 1 to 1024. The two commands read --size
// differently: pixelize refuses "4" because it wants both sides, and convert refuses "4x4" because
// it wants one. A value with a leading dash still belongs to the option before it, so "--locked
// -5" must complain about the price, not about an unknown option. Options are also checked per
// command: --progress is unknown to info and sheet, and --threshold to convert. The lambda at the
// end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, PictureToolUsage,
    testing::Values(
        UsageCase{"Nothing", {}, "no command given"},
        UsageCase{"UnknownCommand", {"draw", "x"}, "unknown command \"draw\""},
        UsageCase{"InfoWithoutFile", {"info"}, "info takes one FILE"},
        UsageCase{"InfoWithTwoFiles", {"info", "a.csv", "b.csv"}, "info takes one FILE"},
        UsageCase{"InfoWithAnOption", {"info", "a.csv", "--progress", "r.json"}, "unknown option --progress"},
        UsageCase{"TexturesWithoutFolder", {"textures", "a.csv"}, "textures takes a FILE and an OUTDIR"},
        UsageCase{
            "ShareImageWithoutOut", {"share-image", "a.csv"}, "share-image takes a PICTURE and --out FILE"},
        UsageCase{"ShareImageWithTwoPictures",
                  {"share-image", "a.csv", "b.csv", "--out", "OUT"},
                  "share-image takes a PICTURE and --out FILE"},
        UsageCase{"ProgressWithoutValue",
                  {"textures", "a.csv", "OUT", "--progress"},
                  "the option --progress needs a value"},
        UsageCase{"PixelizeWithoutOut",
                  {"pixelize", "image.png", "--id", "p", "--size", "4x4"},
                  "pixelize needs --id, --size and --out"},
        UsageCase{"PixelizeWithoutImage",
                  {"pixelize", "--id", "p", "--size", "4x4", "--out", "OUT"},
                  "pixelize takes one IMAGE"},
        UsageCase{"SizeWithoutHeight",
                  {"pixelize", "i.png", "--id", "p", "--size", "4", "--out", "OUT"},
                  "--size wants WxH with each side from 1 to 1024, not \"4\""},
        UsageCase{"SizeOfZero",
                  {"pixelize", "i.png", "--id", "p", "--size", "0x4", "--out", "OUT"},
                  "--size wants WxH with each side from 1 to 1024, not \"0x4\""},
        UsageCase{"SizeTooLarge",
                  {"pixelize", "i.png", "--id", "p", "--size", "1025x4", "--out", "OUT"},
                  "--size wants WxH with each side from 1 to 1024, not \"1025x4\""},
        UsageCase{"SizeWithThreeSides",
                  {"pixelize", "i.png", "--id", "p", "--size", "4x4x4", "--out", "OUT"},
                  "--size wants WxH with each side from 1 to 1024, not \"4x4x4\""},
        UsageCase{"UnknownMode", Pixelize({"--mode", "nearest"}), "--mode is center or box, not \"nearest\""},
        UsageCase{"NegativeThreshold", Pixelize({"--threshold", "-1"}),
                  "--threshold wants a number of 0 or more, not \"-1\""},
        UsageCase{"ThresholdWithComma", Pixelize({"--threshold", "1,5"}),
                  "--threshold wants a number of 0 or more, not \"1,5\""},
        UsageCase{"NegativePrice", Pixelize({"--locked", "-5"}),
                  "--locked wants a whole number of coins, not \"-5\""},
        UsageCase{"FractionalAward", Pixelize({"--award", "1.5"}),
                  "--award wants a whole number of coins, not \"1.5\""},
        UsageCase{"RepeatedOption", Pixelize({"--id", "q"}), "the option --id is given twice"},
        UsageCase{"ShortOption", Pixelize({"-x"}), "unknown option -x"},
        UsageCase{"ConvertWithoutImage", {"convert", "--out", "OUT"}, "convert takes one IMAGE"},
        UsageCase{"ConvertSizeOfZero",
                  {"convert", "i.png", "--size", "0", "--out", "OUT"},
                  "--size wants a side from 1 to 1024, not \"0\""},
        UsageCase{"ConvertSizeAsWxH",
                  {"convert", "i.png", "--size", "4x4", "--out", "OUT"},
                  "--size wants a side from 1 to 1024, not \"4x4\""},
        UsageCase{"ConvertNoColours",
                  {"convert", "i.png", "--max-colors", "0", "--out", "OUT"},
                  "--max-colors wants a whole number of 1 or more, not \"0\""},
        UsageCase{"ConvertNegativeDifference",
                  {"convert", "i.png", "--min-diff", "-0.1", "--out", "OUT"},
                  "--min-diff wants a number of 0 or more, not \"-0.1\""},
        UsageCase{"ReplayWithoutRecord",
                  {"replay", "a.csv", "--out", "a.gif"},
                  "replay takes one PICTURE, --progress RECORD.json and --out FILE.gif"},
        UsageCase{"SheetWithoutOut", {"sheet", "a.csv"}, "sheet takes one PICTURE and --out FILE.pdf"},
        UsageCase{"SheetWithARecord",
                  {"sheet", "a.csv", "--progress", "r.json", "--out", "a.pdf"},
                  "unknown option --progress"},
        UsageCase{"ConvertPixelizeOption",
                  {"convert", "i.png", "--threshold", "1", "--out", "OUT"},
                  "unknown option --threshold"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// Covers the "--progress=FILE" spelling, where option and value share one argument; the usage
// cases above write them as two.
TEST(PictureToolCommandLine, RunsCommandsWithInlineOptionValues) {
    Testing::TempFolder folder;
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    // The record carries the same id that info reports for this picture further down.
    fs::path record =
        folder.Put("record.json", R"({"has_progress":false,"id":"meadow_07","completed":true})");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(PictureToolCommandLine::Run({"textures", file.string(), (folder.path / "out").string(),
                                           "--progress=" + record.string()},
                                          out, err),
              0)
        << err.str();
    // The test never makes the "out" folder, so finding the file there also shows that the command
    // created it.
    EXPECT_TRUE(fs::exists(folder.path / "out" / "completed.png"));

    // Both streams are used again without being cleared, so the output may still hold text from
    // the first command; that is why the id is searched for and not compared with the whole text.
    EXPECT_EQ(PictureToolCommandLine::Run({"info", file.string()}, out, err), 0);
    EXPECT_NE(out.str().find("\"id\":\"meadow_07\""), std::string::npos);
}

// The name is relative and so looked up in the working directory, where the test relies on there
// being no such file.
TEST(PictureToolCommandLine, EverythingAfterDoubleDashIsAnOperand) {
    std::ostringstream out;
    std::ostringstream err;
    // Read as a file name, not as an option: the command runs and fails on the missing file.
    EXPECT_EQ(PictureToolCommandLine::Run({"info", "--", "--odd.csv"}, out, err), PictureTool::ExitFailure);
    // The status alone could come from another failure; the message shows that the name reached
    // the file reader with its dashes intact.
    EXPECT_NE(err.str().find("cannot read the picture file --odd.csv"), std::string::npos) << err.str();
}

} // namespace
} // namespace Tovan::Hueset
