// The commands of hueset-tool, run in process: the record as JSON, the textures as PNG files (with
// and without a saved progress), and images turned into picture files with blank cells.
#include "tools/hueset-tool/PictureTool.h"

#include "device/SharingController.h"
#include "platform/core/JSONNode.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "render/TextureController.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/PrintFontCaches.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace Tovan::Hueset {
namespace {

namespace fs = std::filesystem;

// 2 x 2: bottom row 0, 1; top row blank, 0.
const std::string MeadowFile = Tovan::Testing::PictureFixture("two_by_two_two_colours_one_blank.csv");

// A saved record of the meadow: cell (0, 0) painted right, cell (1, 0) painted with colour 0
// instead of 1, cell (1, 1) not yet.
const std::string MeadowPaintedRecord = R"({"has_progress":true,"progress":[[-1,0],[-1,0]],)"
                                        R"("colors_left":[1,1],"id":"meadow_07","completed":false,)"
                                        R"("unlocked":false})";

// The commands take their two output streams as arguments and return an exit code, so a test can
// check all three without starting a process. Googletest builds a new fixture for each test, so
// the folder and streams start empty. Within one test the streams keep growing: a second command
// appends to what the first one printed.
class PictureToolTest : public testing::Test {
protected:
    Testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;

    // The texels of a written PNG, bottom row first as textures keep them.
    static std::vector<Color32> Texels(const fs::path& png) {
        DecodeResult decoded = ImageCodec::DecodeFile(png);
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void. A
        // failed decode is reported here with the path and gives an empty vector, so a test that
        // indexes the result should first assert its size.
        EXPECT_TRUE(decoded) << png;
        return decoded ? decoded.texture->Pixels32() : std::vector<Color32>{};
    }

    static std::vector<std::string> FilesIn(const fs::path& path) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives its entries in no specified order. Sorting them lets the tests
        // compare with a fixed alphabetical list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Writes an image of `width` x `height` texels given bottom row first.
    fs::path Image(const std::string& name, int width, int height, const std::vector<Color32>& texels) {
        // Color32 texels go in as given and out through a PNG in the test's folder, so the
        // commands read a real file. The vector must hold width x height entries, with texel (x,
        // y) at x + y * width.
        Texture image(width, height);
        image.SetPixels32(texels);
        fs::path path = folder.path / name;
        EXPECT_TRUE(ImageCodec::WritePng(image, path));
        return path;
    }
};

TEST_F(PictureToolTest, InfoPrintsTheRecordAsOneJsonObject) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    ASSERT_EQ(PictureTool::Info(file, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // colorsLeft follows from the cells: colour 0 is at bottom left and top right and colour 1 at
    // bottom right, which gives [2,1]. The blank cell counts for no colour and shows up only as
    // hasBlankCells.
    EXPECT_EQ(out.str(),
              "{\"id\":\"meadow_07\",\"isLocked\":false,\"unlockAmount\":0,\"awardOnComplete\":true,"
              "\"awardAmount\":5,\"xCells\":2,\"yCells\":2,\"hasBlankCells\":true,"
              "\"colors\":[[0.9,0.2,0.1],[0.1,0.3,0.8]],\"colorsLeft\":[2,1]}\n");
}

TEST_F(PictureToolTest, InfoOfAMalformedFilePrintsTheReadersError) {
    // The size line promises 2 x 2 cells, but only one row of numbers follows. The reader must
    // notice that the second row is missing and not read past the end of the text.
    fs::path file = folder.Put("short.csv", "1\nshort\nFalse,0\nTrue,5\n2,2\n0,1\n");
    EXPECT_EQ(PictureTool::Info(file, out, err), PictureTool::ExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "[PictureInformation] ParsePictureFile: Malformed file contents, no enough lines when "
              "parse color numbers.\n");
}

// JSON text cannot hold such an id, so printing it would throw; the reader refuses it first.
TEST_F(PictureToolTest, InfoOfAPictureWhoseIdIsNotUtf8Fails) {
    // The byte FF never occurs in UTF-8. The rest of the file is a complete 1 x 1 picture with one
    // colour, so only the id can cause the refusal. A C++ hex escape takes in every hex digit that
    // follows it; here the next backslash ends it.
    fs::path file = folder.Put("bad-id.csv", "1\nmeadow\xFF\nFalse,0\nTrue,5\n1,1\n0\n0.9,0.2,0.1\n");
    EXPECT_EQ(PictureTool::Info(file, out, err), PictureTool::ExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "[PictureInformation] ParsePictureFile: Malformed file contents, the picture id is "
              "not UTF-8 text without commas, control characters and white space at either end.\n");
}

TEST_F(PictureToolTest, InfoOfAMissingFileFails) {
    EXPECT_EQ(PictureTool::Info(folder.path / "none.csv", out, err), PictureTool::ExitFailure);
    EXPECT_NE(err.str().find("hueset-tool: cannot read the picture file"), std::string::npos);
}

TEST_F(PictureToolTest, TexturesAreTheGameTexturesCellForCell) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    // Neither "out" nor "out/meadow" exists yet, so the call can succeed only if the command
    // creates both levels.
    fs::path outFolder = folder.path / "out" / "meadow";
    ASSERT_EQ(PictureTool::Textures(file, outFolder, std::nullopt, out, err), 0) << err.str();
    // There is one selection file for each colour, here two. The list has a mask.png because the
    // meadow has a blank cell; compare the list in TexturesReplaceWhatAnEarlierPictureLeft, which
    // has none.
    EXPECT_EQ(FilesIn(outFolder),
              (std::vector<std::string>{"colored.png", "completed.png", "grayscale.png", "mask.png",
                                        "selection_0.png", "selection_1.png", "thumbnail.png"}));

    // The expected textures come from the game's own loader, with the same three alphas the tool
    // publishes as constants. A change to how the game draws them is therefore followed here
    // without new expected values.
    PictureInformation picture(MeadowFile);
    std::vector<TexturePtr> game = TextureController().LoadGameTextures(
        picture, PictureTool::GrayscaleColorAlpha, PictureTool::SelectionColorAlpha,
        PictureTool::IncorrectColorAlpha);
    EXPECT_EQ(Texels(outFolder / "mask.png"), game[MaskTextureIndex]->Pixels32());
    EXPECT_EQ(Texels(outFolder / "grayscale.png"), game[GrayscaleTextureIndex]->Pixels32());
    // Selection textures sit one after the other from FirstSelectionTextureIndex, so the one for
    // colour n is at that index plus n.
    EXPECT_EQ(Texels(outFolder / "selection_1.png"), game[FirstSelectionTextureIndex + 1]->Pixels32());
    // Row 0 of the file is the bottom row of the image: cell (1, 0) is colour 1.
    std::vector<Color32> completed = Texels(outFolder / "completed.png");
    // This must stop the test on a wrong size, since the next lines index the vector. In a picture
    // two cells wide, cell (x, y) is at x + 2y: index 1 is cell (1, 0) and index 2 is cell (0, 1).
    ASSERT_EQ(completed.size(), 4u);
    EXPECT_EQ(completed[1], Color(0.1f, 0.3f, 0.8f).ToColor32());
    EXPECT_EQ(completed[2].a, 0); // the blank top-left cell
}

TEST_F(PictureToolTest, TexturesShowASavedProgress) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    // In the record's progress, rows come first and -1 means nothing is left to do, because the
    // cell is painted right or blank. A cell that holds its own colour number is still to paint,
    // and one that holds another number was painted with that wrong colour. So the 0 in cell (1,
    // 0), whose colour is 1, is a mistake, while the 0 in cell (1, 1), whose colour is 0, is an
    // unpainted cell.
    fs::path record = folder.Put("record.json", MeadowPaintedRecord);
    fs::path outFolder = folder.path / "painted";
    ASSERT_EQ(PictureTool::Textures(file, outFolder, record, out, err), 0) << err.str();

    std::vector<Color32> colored = Texels(outFolder / "colored.png");
    ASSERT_EQ(colored.size(), 4u);
    EXPECT_EQ(colored[0], Color(0.9f, 0.2f, 0.1f).ToColor32());
    // A wrongly painted cell shows the colour the player used, colour 0, and not the cell's own
    // colour 1. Only its alpha tells it from a right one.
    EXPECT_EQ(colored[1], Color(0.9f, 0.2f, 0.1f, PictureTool::IncorrectColorAlpha).ToColor32());
    EXPECT_EQ(colored[3].a, 0); // still to paint
    EXPECT_EQ(Texels(outFolder / "thumbnail.png")[0], Color(0.9f, 0.2f, 0.1f).ToColor32());
    // The game's grey texture never shows progress.
    EXPECT_NE(Texels(outFolder / "grayscale.png")[0], Color(0.9f, 0.2f, 0.1f).ToColor32());
}

TEST_F(PictureToolTest, ShareImageIsTheImageTheGameShares) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    fs::path image = folder.path / "shared" / "meadow.png";
    ASSERT_EQ(PictureTool::ShareImage(file, image, std::nullopt, out, err), 0) << err.str();
    // The command reports the path it wrote and the size in pixels, which is the default share
    // size and does not depend on the 2 x 2 cells.
    EXPECT_EQ(out.str(), image.string() + " 1080x1080\n");

    PictureInformation picture(MeadowFile);
    // The complete texture is made from the parsed cells and colours, so the picture is loaded
    // first, and the test stops if that fails.
    ASSERT_TRUE(picture.LoadPictureFile());
    TexturePtr expected = SharingController::CreateTextureToShare(
        *TextureController::GenerateCompleteTexture(picture), SharingController::DefaultShareImageSize);
    std::vector<Color32> texels = Texels(image);
    EXPECT_EQ(texels, expected->Pixels32());
    ASSERT_EQ(texels.size(), 1080u * 1080u);
    // 540-pixel blocks: the blank top-left cell is white, the bottom-right cell colour 1.
    EXPECT_EQ(texels[100 + 900 * 1080], Color::White().ToColor32());
    EXPECT_EQ(texels[1000 + 100 * 1080], Color(0.1f, 0.3f, 0.8f).ToColor32());
}

TEST_F(PictureToolTest, ShareImageShowsASavedProgress) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    fs::path record = folder.Put("record.json", MeadowPaintedRecord);
    fs::path image = folder.path / "painted.png";
    ASSERT_EQ(PictureTool::ShareImage(file, image, record, out, err), 0) << err.str();
    std::vector<Color32> texels = Texels(image);
    ASSERT_EQ(texels.size(), 1080u * 1080u);
    EXPECT_EQ(texels[100 + 100 * 1080], Color(0.9f, 0.2f, 0.1f).ToColor32());
    // x = 1000 and y = 100 fall in the block of cell (1, 0). The lower alpha is kept in the file
    // and not blended into the white that fills blank and unpainted cells.
    EXPECT_EQ(texels[1000 + 100 * 1080],
              Color(0.9f, 0.2f, 0.1f, PictureTool::IncorrectColorAlpha).ToColor32())
        << "a wrong colour is kept as the game shows it";
    EXPECT_EQ(texels[1000 + 1000 * 1080], Color::White().ToColor32()) << "not painted yet";
}

TEST_F(PictureToolTest, ShareImageOfAMissingPictureFailsWithoutWriting) {
    fs::path image = folder.path / "none.png";
    EXPECT_EQ(PictureTool::ShareImage(folder.path / "missing.csv", image, std::nullopt, out, err),
              PictureTool::ExitFailure);
    EXPECT_NE(err.str().find("cannot read the picture file"), std::string::npos) << err.str();
    // The failure has to come before the output is opened, otherwise an empty or partial image
    // would be left behind.
    EXPECT_FALSE(fs::exists(image));
}

// One refused record. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores. The error is a piece of the expected message, looked up with
// find, not the whole text.
struct BadRecordCase {
    const char* name;
    std::string record;
    std::string error;
};

class PictureToolBadRecord : public PictureToolTest, public testing::WithParamInterface<BadRecordCase> {};

TEST_P(PictureToolBadRecord, FailsBeforeWritingAnything) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    // The record is written as raw text, so a case can hold something that does not parse as JSON.
    fs::path record = folder.Put("record.json", GetParam().record);
    fs::path outFolder = folder.path / "out";
    EXPECT_EQ(PictureTool::Textures(file, outFolder, record, out, err), PictureTool::ExitFailure);
    EXPECT_NE(err.str().find(GetParam().error), std::string::npos) << err.str();
    // A missing folder shows that the record is read and matched to the picture before the command
    // creates any output.
    EXPECT_FALSE(fs::exists(outFolder));
}

// Each case fails at a different step: parsing the text, finding an object in it, matching the id,
// and fitting the progress to the cells. OtherPicture has no progress at all and is still refused,
// so the id is compared regardless. The last case has the right id but one row of progress where
// the meadow has two.
INSTANTIATE_TEST_SUITE_P(
    Records, PictureToolBadRecord,
    testing::Values(
        BadRecordCase{"OtherPicture", R"({"has_progress":false,"id":"lake_02"})",
                      "hueset-tool: the record is for \"lake_02\", not for \"meadow_07\""},
        BadRecordCase{"NotJson", "{\"has_progress\":", "hueset-tool: the record "},
        BadRecordCase{"NotAnObject", "[1, 2]", "is no picture record"},
        BadRecordCase{"ProgressOfAnotherShape",
                      R"({"has_progress":true,"progress":[[0,1]],"colors_left":[1,1],"id":"meadow_07"})",
                      "[PictureInformation] LoadPictureFile: The saved progress of meadow_07 does not fit"}),
    [](const testing::TestParamInfo<BadRecordCase>& info) { return std::string(info.param.name); });

TEST_F(PictureToolTest, TexturesReplaceWhatAnEarlierPictureLeft) {
    fs::path outFolder = folder.path / "out";
    ASSERT_EQ(PictureTool::Textures(folder.Put("three.csv", Tovan::Testing::PictureFixture(
                                                                "three_by_one_three_colours_one_blank.csv")),
                                    outFolder, std::nullopt, out, err),
              0);
    // Makes sure the first run left a file that the second, with only two colours, does not write
    // itself. Without it the list below could pass with nothing to remove.
    ASSERT_TRUE(fs::exists(outFolder / "selection_2.png"));
    ASSERT_EQ(PictureTool::Textures(
                  folder.Put("two.csv", Tovan::Testing::PictureFixture("two_by_one_two_colours.csv")),
                  outFolder, std::nullopt, out, err),
              0);
    // The whole list is compared, so a leftover selection_2.png or mask.png from the first picture
    // would fail the test. Such a file would look like a part of the new picture.
    EXPECT_EQ(FilesIn(outFolder),
              (std::vector<std::string>{"colored.png", "completed.png", "grayscale.png", "selection_0.png",
                                        "selection_1.png", "thumbnail.png"}));
}

TEST_F(PictureToolTest, PixelizeMakesTransparentPixelsBlankCells) {
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 153};  // 60% opaque: counts as opaque
    const Color32 green{0, 255, 0, 102}; // 40% opaque: counts as transparent
    const Color32 clear{0, 0, 0, 0};
    // The bottom row is red, red, blue, clear and the top row red, red, green, clear. The picture
    // is also 4 x 2, so each cell stands for exactly one pixel and no scaling blurs the alpha
    // check.
    fs::path image = Image("source.png", 4, 2, {red, red, blue, clear, red, red, green, clear});

    PictureTool::PixelizeOptions options;
    options.image = image;
    options.id = "px_test";
    options.width = 4;
    options.height = 2;
    options.lockedPrice = 120;
    options.award = 9;
    options.outFolder = folder.path / "pictures";
    ASSERT_EQ(PictureTool::Pixelize(options, out, err), 0) << err.str();
    EXPECT_EQ(out.str(),
              (options.outFolder / "px_test.csv").string() + ": 4 x 2 cells, 2 colours, with blank cells\n");
    // Red is met first and becomes colour 0, blue becomes 1. Green is under the alpha limit, so
    // its cell is -1 like the clear ones and it gets no colour line. A price of 120 gives
    // "True,120" and an award of 9 gives "True,9"; the next test leaves both unset and gets
    // "False,0" twice. The text ends without a line break.
    EXPECT_EQ(Testing::TempFolder::Read(options.outFolder / "px_test.csv"),
              "1\npx_test\nTrue,120\nTrue,9\n4,2\n0,0,1,-1\n0,0,-1,-1\n1,0,0\n0,0,1");
}

TEST_F(PictureToolTest, PixelizeBoxModeAveragesTheCellsPixels) {
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    // Reds lie on one diagonal and blues on the other. The box average is two reds and two blues
    // out of four, so 0.5 for red and for blue. The centre of a 2 x 2 image falls between pixels,
    // and both (0, 0) and (1, 1) are red.
    fs::path image = Image("checks.png", 2, 2, {red, blue, blue, red});
    PictureTool::PixelizeOptions options;
    options.image = image;
    options.id = "checks";
    options.width = 1;
    options.height = 1;
    options.outFolder = folder.path;
    // Both rounds write checks.csv in the same folder, so the second also shows that an existing
    // picture file is replaced.
    for (auto [mode, colour] : {std::pair{TextureUtilities::ScaleType::BoxSampling, "0.5,0,0.5"},
                                std::pair{TextureUtilities::ScaleType::CenterPixel, "1,0,0"}}) {
        options.mode = mode;
        ASSERT_EQ(PictureTool::Pixelize(options, out, err), 0) << err.str();
        EXPECT_EQ(Testing::TempFolder::Read(folder.path / "checks.csv"),
                  std::string("1\nchecks\nFalse,0\nFalse,0\n1,1\n0\n") + colour);
    }
}

// One refused request. Either the id is bad and the image opaque, or the id is good and the image
// transparent, so each case has a single reason to fail.
struct BadPixelizeCase {
    const char* name;
    std::string id;
    bool transparentImage;
    std::string error;
};

class PictureToolBadPixelize : public PictureToolTest, public testing::WithParamInterface<BadPixelizeCase> {};

TEST_P(PictureToolBadPixelize, FailsWithoutAFile) {
    // Alpha 20 of 255 is about 8%, well under the 40% that already counts as transparent. The
    // texels still have a colour, so only their alpha can make them blank.
    const Color32 texel = GetParam().transparentImage ? Color32{9, 9, 9, 20} : Color32{9, 9, 9, 255};
    PictureTool::PixelizeOptions options;
    options.image = Image("source.png", 2, 2, {texel, texel, texel, texel});
    options.id = GetParam().id;
    options.width = 2;
    options.height = 2;
    options.outFolder = folder.path / "pictures";
    EXPECT_EQ(PictureTool::Pixelize(options, out, err), PictureTool::ExitFailure);
    EXPECT_NE(err.str().find(GetParam().error), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(options.outFolder));
}

// The id is both a line of the picture file and the name of the file written. A comma is refused
// by the picture reader too, "../escape" would lead out of the output folder, and an empty id
// would leave a file with no name but its extension.
INSTANTIATE_TEST_SUITE_P(
    Pixelize, PictureToolBadPixelize,
    testing::Values(BadPixelizeCase{"CommaInId", "a,b", false, "hueset-tool: \"a,b\" cannot be a picture id"},
                    BadPixelizeCase{"PathInId", "../escape", false, "cannot be a picture id"},
                    BadPixelizeCase{"EmptyId", "", false, "cannot be a picture id"},
                    BadPixelizeCase{"IdNotUtf8", "meadow\xFF", false, "cannot be a picture id"},
                    BadPixelizeCase{"NothingOpaque", "ghost", true,
                                    "has no opaque pixel to make a picture of"}),
    [](const testing::TestParamInfo<BadPixelizeCase>& info) { return std::string(info.param.name); });

TEST_F(PictureToolTest, PixelizeOfAnUnreadableImageFails) {
    PictureTool::PixelizeOptions options;
    // The extension promises a PNG but the content is plain text, so the decoder has to reject it
    // by its bytes. The error must hold both the tool's own line and the decoder's reason.
    options.image = folder.Put("not-an-image.png", "plain text");
    options.id = "broken";
    options.width = 2;
    options.height = 2;
    options.outFolder = folder.path;
    EXPECT_EQ(PictureTool::Pixelize(options, out, err), PictureTool::ExitFailure);
    EXPECT_NE(err.str().find("hueset-tool: cannot read the image"), std::string::npos);
    EXPECT_NE(err.str().find("[ImageCodec]"), std::string::npos);
}

// 4 x 2 texels, bottom row first; the centred square is columns 1 and 2. Its cells met column by
// column are A, C, B, A, so the palette is A, C, B.
std::vector<Color32> ConvertTexels() {
    // White occurs only outside the centred square, so a crop that is off by one column would
    // bring a fourth colour into the expected text.
    const Color32 junk{255, 255, 255, 255};
    const Color32 a{16, 32, 48, 255};
    const Color32 b{160, 32, 48, 255};
    const Color32 c{16, 160, 208, 128};
    // The square's bottom row is A, B and its top row C, A. With the palette A = 0, C = 1, B = 2
    // the file's rows become "0,2" and "1,0". Collecting colours row by row would number B before
    // C and change both rows.
    return {junk, a, b, junk, junk, c, a, junk};
}

std::string ColourLine(int r, int g, int b) {
    const auto channel = [](int value) {
        // Channels are divided by 255 and go through the library's own formatter, so the expected
        // text does not spell out the digits of values such as 16/255.
        return TextureUtilities::FormatFloat(static_cast<float>(value) / 255.0f);
    };
    return channel(r) + "," + channel(g) + "," + channel(b);
}

const std::string ConvertedText = "1\ntiny\nFalse,0\nFalse,0\n2,2\n0,2\n1,0\n" + ColourLine(16, 32, 48) +
                                  "\n" + ColourLine(16, 160, 208) + "\n" + ColourLine(160, 32, 48);

TEST_F(PictureToolTest, ConvertWritesThePictureOfTheCentredSquareToStandardOutput) {
    PictureTool::ConvertOptions options;
    options.image = Image("tiny.png", 4, 2, ConvertTexels());
    options.size = 2;
    ASSERT_EQ(PictureTool::Convert(options, out, err), 0) << err.str();
    // With no output folder the picture itself goes to standard output, with no summary line that
    // would spoil it as a file. The id "tiny" is the image's file name without its extension.
    EXPECT_EQ(out.str(), ConvertedText);
    EXPECT_EQ(err.str(), "");
}

TEST_F(PictureToolTest, ConvertWritesTheFileUnderTheGivenId) {
    PictureTool::ConvertOptions options;
    options.image = Image("tiny.png", 4, 2, ConvertTexels());
    options.size = 2;
    options.id = "custom_9";
    options.outFolder = folder.path / "made";
    ASSERT_EQ(PictureTool::Convert(options, out, err), 0) << err.str();
    std::string expected = ConvertedText;
    // Only the id line differs from the other test's text. "tiny" occurs once, so replacing the
    // first match is enough.
    expected.replace(expected.find("tiny"), 4, "custom_9");
    // A missing file becomes an empty string, so the comparison fails with a readable message and
    // no empty optional is read.
    EXPECT_EQ(FileSystem::ReadText(folder.path / "made" / "custom_9.csv").value_or(""), expected);
    EXPECT_NE(out.str().find("custom_9.csv: 2 x 2 cells, 3 colours"), std::string::npos) << out.str();
}

TEST_F(PictureToolTest, ConvertMergesUnderTheCapAndTheDifferenceAtTheCreateScreensDefaults) {
    // Ten grey steps across a 10 x 10 image: sampled to the default 75 x 75 cells and merged below 0.1.
    std::vector<Color32> texels;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Greys run from 8 in column 0 to 152 in column 9. Neighbours differ by 16/255 = 0.063
            // in each channel, and over three channels the distance is 0.063 * √3 = 0.109.
            const auto grey = static_cast<uint8_t>(16 * x + 8);
            texels.push_back({grey, grey, grey, 255});
        }
    }
    PictureTool::ConvertOptions options;
    options.image = Image("ramp.png", 10, 10, texels);
    ASSERT_EQ(PictureTool::Convert(options, out, err), 0) << err.str();
    // The printed text is read back with the game's reader, which also proves that standard output
    // holds a valid picture. 75 cells over 10 columns give each grey seven or eight cells, so none
    // is skipped in sampling.
    PictureInformation picture(out.str());
    ASSERT_TRUE(picture.LoadPictureFile());
    EXPECT_EQ(picture.XCells(), 75);
    EXPECT_EQ(picture.YCells(), 75);
    EXPECT_EQ(picture.Id(), "ramp");
    // One grey step is 0.109 in RGB, so nothing merges under 0.1 and ten colours stay.
    EXPECT_EQ(picture.Colors().size(), 10u);
}

TEST_F(PictureToolTest, ConvertRefusesWhatItCannotRead) {
    PictureTool::ConvertOptions options;
    options.image = folder.Put("notes.png", "not an image");
    EXPECT_EQ(PictureTool::Convert(options, out, err), PictureTool::ExitFailure);
    EXPECT_NE(err.str().find("cannot read the image"), std::string::npos) << err.str();
    options.image = Image("tiny.png", 4, 2, ConvertTexels());
    options.id = "a,b";
    // Empties the stream of the first refusal, so the next check sees only the second one. The
    // image was replaced by a readable one before this, which leaves the id as the only reason to
    // fail.
    err.str("");
    EXPECT_EQ(PictureTool::Convert(options, out, err), PictureTool::ExitFailure);
    EXPECT_NE(err.str().find("cannot be a picture id"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// The tool's replay and sheet are the generators' files; what is checked here is the record they
// are made from and where they go.
TEST_F(PictureToolTest, ReplayAndSheetWriteTheirFilesFromThePictureAndItsRecord) {
    fs::path file = folder.Put("meadow.csv", MeadowFile);
    PictureInformation picture(MeadowFile);
    picture.InitProgress();
    // Progress is indexed row first, so [0][1] is cell (1, 0), the only cell of colour 1. That is
    // why the count for colour 1 drops to 0 in the next line. The progress, the count and the
    // recorded cell describe one painted cell and must agree before GetSaveData is called.
    picture.Progress()[0][1] = -1;
    picture.ColorsLeft()[1] = 0;
    picture.RecordPaintedCell(1, 0);
    fs::path record = folder.Put("record.json", picture.GetSaveData().dump());

    ASSERT_EQ(PictureTool::Replay(file, record, folder.path / "meadow.gif", out, err), 0) << err.str();
    std::string gif = Tovan::Testing::TempFolder::Read(folder.path / "meadow.gif");
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    ASSERT_EQ(PictureTool::Sheet(file, folder.path / "meadow.pdf", out, err), 0) << err.str();
    EXPECT_EQ(Tovan::Testing::TempFolder::Read(folder.path / "meadow.pdf").substr(0, 5), "%PDF-");
    Tovan::Testing::ReleasePrintFontCaches();
    // Both commands wrote to the same stream, so the lines of the replay come first and those of
    // the sheet follow.
    EXPECT_EQ(out.str(), (folder.path / "meadow.gif").string() + "\n" +
                             (folder.path / "meadow.pdf").string() + "\ncells of 28.4 points, 1 grid page\n");
    EXPECT_EQ(err.str(), "");

    // A record of another picture is a mix-up, and nothing is written.
    fs::path other = folder.Put("other.json", R"({"id":"elsewhere","has_progress":false})");
    EXPECT_EQ(PictureTool::Replay(file, other, folder.path / "other.gif", out, err),
              PictureTool::ExitFailure);
    // The record has no progress, yet its id alone makes the command fail, and it does so before
    // the GIF is created.
    EXPECT_FALSE(fs::exists(folder.path / "other.gif"));
}

} // namespace
} // namespace Tovan::Hueset
