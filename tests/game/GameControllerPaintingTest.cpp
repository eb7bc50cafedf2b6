// Painting through real taps and drags: wrong then right colours, the picture's edges, completion
// and its award, the zoom fade, and showing a frame's painting with one upload.
#include "game/GameController.h"
#include "game/LevelPopupData.h"
#include "render/TextureController.h"
#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>
#include <limits>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

// Cells open at 60 units (scale 0.5, exact in floats), so a 10 x 10 picture covers x 200..800 and
// y 700..1300 on screen, and its zoom runs from 1 to 2.
GameTestOptions HalfScale() {
    // Capping the starting cell size at 60 gives round screen positions, which the tests below
    // rely on when they name exact points.
    GameTestOptions options;
    options.configure = [](GameController& game) { game.maxStartingCellSize = 60; };
    return options;
}

// Column x carries colour x % 3; the top-left cell is blank.
std::string Stripes() {
    // Rows count from the bottom, so y = 9 is the top one. A colour of -1 marks a blank cell.
    return GridPicture("stripes", 10, 10, 3, [](int x, int y) { return x == 0 && y == 9 ? -1 : x % 3; });
}

class GameControllerPaintingTest : public ::testing::Test {
protected:
    // Declared before the scene, which points at it until the scene is gone.
    PictureInformation picture{Stripes()};
    GameTestScene s{HalfScale()};
    // Refers into the scene, so it has to be declared after it.
    GameController& game = *s.game;

    void SetUp() override { s.Open(picture); }
    // Reads the texture's own pixels, which change as soon as a cell is painted, before anything
    // is uploaded.
    Color32 Texel(int x, int y) const { return game.ColoredTexture()->GetPixel32(x, y); }
    // The alpha is applied before the conversion to bytes.
    Color32 Palette(int i, float alpha = 1) { return picture.Colors()[i].WithAlpha(alpha).ToColor32(); }
};

// A wrong colour is visible but faint, leaves the count of cells to do alone and keeps the cell's
// number; the right colour then replaces it.
TEST_F(GameControllerPaintingTest, WrongColourStaysNumberedUntilTheRightOneLands) {
    int left = picture.ColorsLeft()[1];
    game.SelectColor(0);
    s.TapCell(1, 0); // a cell of colour 1
    // The grid is indexed row first. A wrongly painted cell holds the index of the colour used, a
    // correct one holds -1, and an untouched one still holds its own colour number.
    EXPECT_EQ(picture.Progress()[0][1], 0);
    EXPECT_EQ(picture.ColorsLeft()[1], left);
    EXPECT_EQ(Texel(1, 0), Palette(0, game.incorrectColorAlpha));
    // Numbers on the picture are the colour index plus one, so colour 1 shows 2. A 0 means that no
    // number is drawn, as it is after the right colour lands.
    EXPECT_EQ(game.NumbersText()->GetNumber(1, 0), 2);
    EXPECT_TRUE(picture.ReloadGrayscale());

    game.SelectColor(1);
    s.TapCell(1, 0);
    EXPECT_EQ(picture.Progress()[0][1], -1);
    EXPECT_EQ(picture.ColorsLeft()[1], left - 1);
    EXPECT_EQ(Texel(1, 0), Palette(1));
    EXPECT_EQ(game.NumbersText()->GetNumber(1, 0), 0);
}

TEST_F(GameControllerPaintingTest, RepaintingACorrectCellChangesNothing) {
    game.SelectColor(1);
    s.TapCell(1, 0);
    int left = picture.ColorsLeft()[1];
    // Includes the right colour as well as two wrong ones: painting it again must not lower the
    // count a second time.
    for (int colour : {0, 1, 2}) {
        game.SelectColor(colour);
        s.TapCell(1, 0);
        EXPECT_EQ(picture.Progress()[0][1], -1) << colour;
        EXPECT_EQ(picture.ColorsLeft()[1], left) << colour;
        EXPECT_EQ(Texel(1, 0), Palette(1)) << colour;
    }
}

TEST_F(GameControllerPaintingTest, TheEdgesOfThePictureAreInsideAndBeyondThemNothingIsPainted) {
    struct Case {
        Vector2 tap;
        bool paints;
        int x, y;
    };
    // The picture covers x 200 to 800 and y 700 to 1300 in cells of 60. A tap at (800, 1000) gives
    // column (800 - 200) / 60 = 10, brought back to 9, and row (1000 - 700) / 60 = 5.
    const Case cases[] = {
        {{800, 1000}, true, 9, 5},     // right edge: last column
        {{500, 1300}, true, 5, 9},     // top edge: last row
        {{800, 1300}, true, 9, 9},     // top-right corner
        {{200, 700}, true, 0, 0},      // bottom-left corner
        {{800.5f, 1000}, false, 0, 0}, // just right of the picture
        {{500, 699.5f}, false, 0, 0},  // just below it
        {{200, 1300}, false, 0, 0},    // the blank top-left cell
    };
    for (const Case& c : cases) {
        // Every case starts without marks, so at most one marked cell can be found afterwards.
        picture.ClearProgress();
        game.SelectColor(2); // wrong for most cells: the cell keeps a visible mark
        s.Tap(c.tap);
        int marked = 0;
        // When nothing was painted there is no progress grid to read, so the loop is skipped and
        // the count stays 0.
        for (int y = 0; picture.HasProgress() && y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                // An untouched cell equals its colour number, so any difference is a mark. In
                // column 5 colour 2 is the right one, and the -1 it leaves counts too.
                if (picture.Progress()[y][x] != picture.ColorNumbers()[y][x]) {
                    ++marked;
                    EXPECT_TRUE(c.paints && x == c.x && y == c.y) << c.tap.x << "," << c.tap.y;
                }
            }
        }
        EXPECT_EQ(marked, c.paints ? 1 : 0) << c.tap.x << "," << c.tap.y;
    }
}

TEST_F(GameControllerPaintingTest, CellMappingFloorsAndClampsIntoTheGrid) {
    struct Case {
        Vector2 p;
        Pos cell;
    };
    // On a 600 x 600 picture of 10 x 10 cells each cell is 60 units: 59.9 falls in column 0, while
    // 60 is already row 1. Positions outside go to the nearest edge cell. The huge values matter
    // because converting a float beyond the range of int is undefined, so the limit has to be
    // applied before the conversion.
    const Case cases[] = {{{0, 0}, {0, 0}},
                          {{59.9f, 60}, {0, 1}},
                          {{600, 600}, {9, 9}},
                          {{-5, 700}, {0, 9}},
                          {{300, 0}, {5, 0}},
                          // A drag far off the picture, as an extreme pinch or pan can report.
                          {{1e20f, -1e20f}, {9, 0}},
                          {{-3e38f, 3e38f}, {0, 9}},
                          {{std::numeric_limits<float>::infinity(), 0}, {9, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameController::CalculateCellFromPosition(c.p, {600, 600}, 10, 10), c.cell)
            << c.p.x << "," << c.p.y;
    }
}

TEST_F(GameControllerPaintingTest, TheSelectedOverlayFollowsThePaletteAndNoColourPaintsNothing) {
    SceneObject& swatch = s.palette->Items()[2]->Object(); // numbered 3
    s.Press(swatch);
    EXPECT_EQ(game.SelectedColorIndex(), 2);
    ASSERT_NE(game.SelectionTexture(), nullptr);
    EXPECT_EQ(game.SelectionImage()->GetTexture(), game.SelectionTexture());
    // Compares pixels with a freshly generated overlay for the same colour, not the texture
    // objects.
    EXPECT_EQ(
        game.SelectionTexture()->Pixels32(),
        TextureController::GenerateSelectionOverlayTexture(picture, 2, game.selectionColorAlpha)->Pixels32());

    // An index of -1 means that no colour is selected; the overlay is hidden and taps paint
    // nothing.
    game.SelectColor(-1);
    EXPECT_FALSE(game.SelectionImage()->Enabled());
    s.TapCell(2, 0);
    EXPECT_FALSE(picture.HasProgress());

    LogCapture log;
    // Valid indices are 0 to 2. The refused call leaves the selection at -1 and is logged.
    game.SelectColor(3); // the palette has three colours
    EXPECT_EQ(game.SelectedColorIndex(), -1);
    // Guards the back() call below against an empty list.
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages().back().text.find("[GameController]"), std::string::npos);
}

// The finger goes through all ten cells of row 2 with a single colour, so one drag makes both
// right and wrong cells.
TEST_F(GameControllerPaintingTest, HoldThenDragPaintsEveryCellTheFingerPasses) {
    game.SelectColor(0);
    std::vector<Vector2> path;
    for (int x = 1; x < 10; ++x) {
        path.push_back(s.Cell(x, 2));
    }
    s.HoldAndDrag(s.Cell(0, 2), path);
    for (int x = 0; x < 10; ++x) {
        // Columns 0, 3, 6 and 9 are colour 0 and become -1; the others hold 0 as the wrong colour
        // painted on them.
        EXPECT_EQ(picture.Progress()[2][x], x % 3 == 0 ? -1 : 0) << x;
    }
    // Column 0 is colour 0, so an untouched cell reads 0 here; had it been painted, it would be
    // -1.
    EXPECT_EQ(picture.Progress()[3][0], 0); // the row above is untouched
}

TEST_F(GameControllerPaintingTest, ZoomFadesTheGreyPictureOutAndTheGridInLinearly) {
    EXPECT_FLOAT_EQ(game.GrayscaleImage()->GetColor().a, 1);
    EXPECT_FLOAT_EQ(game.GridLineContainer()->Alpha(), 0);
    // The fade runs over the zoom range from 1 to 2, so the fraction is simply the zoom minus 1.
    ASSERT_FLOAT_EQ(s.area->MaxZoom(), 2);
    // A pinch adds 0.01 of zoom per pixel of spread.
    s.ui.Down(0, {500, 1000});
    // The fingers start 20 pixels apart, and each move changes the zoom by the difference from the
    // previous spread.
    s.ui.Down(1, {520, 1000});
    struct Step {
        float secondX;
        float fraction;
    };
    // At 570 the spread is 70, 50 more than at first, so the zoom is 1.5 and the fraction 0.5. At
    // 595 it is 1.75. At 700 it would reach 2.8 and stops at 2. Moving to 420 shrinks the spread
    // from 200 to 80, which takes 1.2 off the limited zoom of 2 and stops at 1.
    for (Step step : {Step{570, 0.5f}, Step{595, 0.75f}, Step{700, 1}, Step{420, 0}}) {
        s.ui.Move(1, {step.secondX, 1000});
        EXPECT_NEAR(game.GrayscaleImage()->GetColor().a, 1 - step.fraction, 1e-4) << step.secondX;
        EXPECT_NEAR(game.GridLineContainer()->Alpha(), step.fraction, 1e-4) << step.secondX;
    }
    s.ui.Up(1, {420, 1000});
    s.ui.Up(0, {500, 1000});
}

// The coloured texture is written cell by cell but goes up once, when the frame's painting is over.
TEST_F(GameControllerPaintingTest, AFrameOfPaintingIsUploadedOnceAtItsEnd) {
    game.ColoredTexture()->ClearPendingUpload(); // as the renderer does when it uploads
    // Columns 3 and 6 both carry colour 0, so both cells are painted correctly.
    game.ColorCell(3, 4, 0);
    game.ColorCell(6, 1, 0);
    EXPECT_EQ(Texel(3, 4), Palette(0));
    // The pixels have changed already, but nothing is marked for upload until the frame ends.
    EXPECT_TRUE(game.ColoredTexture()->PendingUpload().IsEmpty());
    s.Frame();
    PixelRegion region = game.ColoredTexture()->PendingUpload();
    // One box covers both cells, and its maximum is exclusive: x runs from 3 to 6 + 1 = 7 and y
    // from 1 to 4 + 1 = 5.
    EXPECT_EQ(region.minX, 3);
    EXPECT_EQ(region.minY, 1);
    EXPECT_EQ(region.maxX, 7);
    EXPECT_EQ(region.maxY, 5);
    EXPECT_EQ(game.NumbersText()->GetNumber(3, 4), 0);
}

TEST_F(GameControllerPaintingTest, CompleteActiveLevelPaintsEverythingAndShowsEveryCheckMark) {
    game.CompleteActiveLevel();
    EXPECT_TRUE(picture.Completed());
    EXPECT_EQ(game.CurrencyAmount(), 105);
    for (ColorListItem* item : s.palette->Items()) {
        EXPECT_TRUE(item->completedCheckmark->Object().ActiveSelf()) << item->ColorIndex();
    }
    // Starts at column 1 because the cell at (0, 9) is blank and has no colour to compare.
    for (int x = 1; x < 10; ++x) {
        EXPECT_EQ(Texel(x, 9), Palette(x % 3)) << x;
    }
}

TEST_F(GameControllerPaintingTest, AddCurrencyHasNoBoundsButStaysAnInt32) {
    struct Case {
        int start, add, expected;
    };
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    constexpr int kMin = std::numeric_limits<int32_t>::min();
    // The sums are held at the limits of the type instead of wrapping. The lowest value must stay
    // the last case: the next round would negate it, and its negation does not fit in an int.
    for (Case c : {Case{100, -150, -50}, Case{kMax - 1, 5, kMax}, Case{kMin + 1, -5, kMin}}) {
        // Adding the negated balance brings it to 0, so each case begins at exactly its start
        // value.
        game.AddCurrency(-game.CurrencyAmount());
        game.AddCurrency(c.start);
        game.AddCurrency(c.add);
        EXPECT_EQ(game.CurrencyAmount(), c.expected) << c.start << " + " << c.add;
    }
}

// A two-cell picture completed by two taps, twice.
class GameControllerCompletionTest : public ::testing::Test {
protected:
    // Declared before the scene, so the pictures outlive it. Holding them by pointer keeps their
    // addresses valid while the vector grows.
    std::vector<std::unique_ptr<PictureInformation>> pictures;
    GameTestScene s{HalfScale()};
    GameController& game = *s.game;

    // Suits the picture "01", whose cell 0 is colour 0 and cell 1 colour 1; the second tap
    // completes it.
    void PaintAll() {
        game.SelectColor(0);
        s.TapCell(0, 0);
        game.SelectColor(1);
        s.TapCell(1, 0);
    }
    // Throws if the popup was handed another type, which fails the test. The reference points into
    // the data passed in, so that must outlive its use.
    static const LevelCompletePopupData& Shown(const PopupData& data) {
        return std::any_cast<const LevelCompletePopupData&>(data);
    }
    PictureInformation& Keep(const std::string& text) {
        pictures.push_back(std::make_unique<PictureInformation>(text));
        return *pictures.back();
    }
};

TEST_F(GameControllerCompletionTest, TheAwardIsPaidOnceAndThePopupToldWhatWasPaid) {
    struct Case {
        bool awardOnComplete;
        int award;
        int firstPaid;
        int firstShown;
    };
    const Case cases[] = {{true, 5, 5, 5}, {true, 0, 0, 0}, {true, -3, 0, -3}, {false, 5, 0, 0}};
    for (const Case& c : cases) {
        // Kept to the end: the controller points at the last level it showed.
        PictureInformation& picture =
            Keep(Testing::PictureText("pair", {"01"}, 2, c.award, c.awardOnComplete));
        // The scene is shared by all cases, so earlier popups are dropped to let the count start
        // from 0 again.
        s.levelComplete->shown.clear();
        // Taken anew for each case, because the coins paid by earlier ones stay in the balance.
        int coins = game.CurrencyAmount();
        for (int round = 0; round < 2; ++round) {
            s.Open(picture);
            PaintAll();
            ASSERT_EQ(s.levelComplete->shown.size(), static_cast<size_t>(round + 1)) << c.award;
            const PopupData& data = s.levelComplete->shown.back();
            EXPECT_EQ(Shown(data).coloredPicture, game.ColoredTexture());
            EXPECT_EQ(Shown(data).award, round == 0 ? c.firstShown : 0) << c.award;
            // The same total is expected in both rounds: the first pays the award and the second
            // adds nothing.
            EXPECT_EQ(game.CurrencyAmount(), coins + c.firstPaid) << c.award << " round " << round;
            EXPECT_TRUE(picture.Completed());
            // Completion clears the painting, which is what lets the second round paint the same
            // two cells again.
            EXPECT_FALSE(picture.HasProgress());
            s.CloseCompletionPopup();
        }
    }
}

TEST_F(GameControllerCompletionTest, AfterCompletionTapsAndDragsDoNothing) {
    PictureInformation& picture = Keep(Testing::PictureText("pair", {"01"}, 2));
    s.Open(picture);
    PaintAll();
    s.CloseCompletionPopup();
    // Both the touch area and the numbers are switched off once the level is finished, so the
    // input below has nothing to act on.
    EXPECT_FALSE(s.area->Enabled());
    EXPECT_FALSE(game.NumbersText()->Enabled());
    int coins = game.CurrencyAmount();

    s.TapCell(0, 0);
    s.HoldAndDrag(s.Cell(0, 0), {s.Cell(1, 0)});
    EXPECT_FALSE(picture.HasProgress());
    EXPECT_EQ(game.CurrencyAmount(), coins);
    // Still the one popup from the real completion; the later tap and drag did not trigger
    // another.
    EXPECT_EQ(s.levelComplete->shown.size(), 1u);
}

} // namespace
} // namespace Tovan::Hueset
