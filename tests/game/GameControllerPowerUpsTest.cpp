// The bomb and the magic wand through their buttons and a tap on the picture: what they paint,
// what they cost, and arming without the coins or losing them before the tap.
#include "game/GameController.h"
#include "game/LevelPopupData.h"
#include "tests/game/GameTestScene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::CorrectCells;
using Testing::GameTestScene;
using Testing::GridPicture;
using Testing::PictureText;

class GameControllerPowerUpsTest : public ::testing::Test {
protected:
    // 21 x 21 cells of three colours, none blank.
    PictureInformation field{GridPicture("field", 21, 21, 3, [](int x, int y) { return (x + 2 * y) % 3; })};
    GameTestScene s;
    GameController& game = *s.game;

    void PressBomb() { s.Press(s.bomb->Object()); }
    void PressWand() { s.Press(s.wand->Object()); }
    bool Armed(PowerUp powerUp) const {
        return game.SelectedPowerUp() == powerUp && s.area->PowerUpMode() == (powerUp != PowerUp::None) &&
               s.bomb->IsSelected() == (powerUp == PowerUp::Bomb) &&
               s.wand->IsSelected() == (powerUp == PowerUp::Wand);
    }
};

TEST_F(GameControllerPowerUpsTest, ButtonsShowTheirPrices) {
    EXPECT_EQ(s.bomb->costText->Text(), "10");
    EXPECT_EQ(s.wand->costText->Text(), "10");
}

TEST_F(GameControllerPowerUpsTest, ButtonsLookUnavailableWhileTheCoinsFallShortOfTheirPrice) {
    auto alpha = [](PowerUpButton& button) {
        GroupAlpha* group = button.Object().GetComponent<GroupAlpha>();
        return group != nullptr ? group->Alpha() : 1.0f;
    };
    struct Case {
        int coins;
        bool affordable;
    };
    for (Case c : {Case{100, true}, Case{10, true}, Case{9, false}, Case{0, false}, Case{25, true}}) {
        SCOPED_TRACE(c.coins);
        game.AddCurrency(c.coins - game.CurrencyAmount());
        s.Frame();
        for (PowerUpButton* button : {s.bomb, s.wand}) {
            EXPECT_EQ(button->LooksAffordable(), c.affordable);
            EXPECT_FLOAT_EQ(alpha(*button), c.affordable ? 1.0f : button->unaffordableAlpha);
        }
    }
}

TEST_F(GameControllerPowerUpsTest, BombPaintsADiscClippedByThePicture) {
    struct Case {
        int radius;
        int x, y;
        int cells;
    };
    // Radius 5: rows of 5, 7, 9, 9, 9, 9, 9, 7, 5; a quarter of it in a corner; radius 1 is the cell alone.
    const Case cases[] = {{5, 10, 10, 69}, {5, 0, 0, 22}, {5, 20, 20, 22}, {1, 10, 10, 1}, {2, 10, 10, 9}};
    for (const Case& c : cases) {
        field.ClearProgress();
        s.Open(field);
        game.bombRadius = c.radius;
        int coins = game.CurrencyAmount();
        PressBomb();
        ASSERT_TRUE(Armed(PowerUp::Bomb));
        s.TapCell(c.x, c.y);
        EXPECT_EQ(CorrectCells(field), c.cells) << c.radius << " at " << c.x << "," << c.y;
        EXPECT_EQ(game.CurrencyAmount(), coins - 10);
        EXPECT_TRUE(Armed(PowerUp::None));
        // Painted with each cell's own colour, not the selected one.
        EXPECT_EQ(game.ColoredTexture()->GetPixel32(c.x, c.y),
                  field.Colors()[field.ColorNumbers()[c.y][c.x]].ToColor32());
    }
}

TEST_F(GameControllerPowerUpsTest, BombLeavesBlankCellsAndCorrectsWrongOnes) {
    PictureInformation holes{
        GridPicture("holes", 9, 9, 2, [](int x, int y) { return x == 4 && y == 5 ? -1 : (x + y) % 2; })};
    s.Open(holes);
    game.SelectColor(1);
    s.TapCell(3, 3); // (3 + 3) % 2 = 0: painted wrongly
    ASSERT_EQ(holes.Progress()[3][3], 1);
    PressBomb();
    s.TapCell(4, 4);
    EXPECT_EQ(holes.Progress()[3][3], -1);
    EXPECT_EQ(CorrectCells(holes), 68);
    EXPECT_EQ(game.ColoredTexture()->GetPixel32(4, 5), Color32{});
}

// Region A, three cells of 0 at the bottom left, touches region B only diagonally; B is joined
// in the middle by the single cell (3, 2).
const std::vector<std::string> kRegions = {
    "001100", // y = 0
    "011000",
    "100010",
    "000110",
};

TEST_F(GameControllerPowerUpsTest, WandFillsTheSideConnectedRegionOnly) {
    PictureInformation regions{PictureText("regions", kRegions, 2)};
    s.Open(regions);
    game.SelectColor(1); // the wand ignores the selected colour
    PressWand();
    ASSERT_TRUE(Armed(PowerUp::Wand));
    s.TapCell(0, 0);
    EXPECT_EQ(CorrectCells(regions), 3);
    for (Pos cell : {Pos(0, 0), Pos(1, 0), Pos(0, 1)}) {
        EXPECT_EQ(regions.Progress()[cell.y][cell.x], -1) << cell.ToString();
    }
    EXPECT_EQ(regions.Progress()[2][1], 0); // diagonal neighbour in region B
    EXPECT_EQ(game.CurrencyAmount(), 90);
    EXPECT_TRUE(Armed(PowerUp::None));
}

TEST_F(GameControllerPowerUpsTest, WandPassesThroughPaintedCellsOfItsNumber) {
    PictureInformation regions{PictureText("regions", kRegions, 2)};
    s.Open(regions);
    game.SelectColor(0);
    s.TapCell(3, 2); // the only bridge between B's two halves, painted beforehand
    PressWand();
    s.TapCell(1, 2);
    EXPECT_EQ(CorrectCells(regions), 13);
    EXPECT_EQ(regions.Progress()[0][5], -1); // the far end of B
    EXPECT_EQ(regions.Progress()[0][0], 0);  // A untouched
}

TEST_F(GameControllerPowerUpsTest, WandOnAFinishedRegionStillCosts) {
    PictureInformation regions{PictureText("regions", kRegions, 2)};
    s.Open(regions);
    game.SelectColor(0);
    for (Pos cell : {Pos(0, 0), Pos(1, 0), Pos(0, 1)}) {
        s.TapCell(cell.x, cell.y);
    }
    PressWand();
    s.TapCell(1, 0);
    EXPECT_EQ(CorrectCells(regions), 3);
    EXPECT_EQ(game.CurrencyAmount(), 90);
}

TEST_F(GameControllerPowerUpsTest, WandFillsARegionFarDeeperThanTheCallStack) {
    // One region of 262,144 cells: a walk that recursed once per cell would overflow the stack.
    PictureInformation sea{GridPicture("sea", 512, 512, 1, [](int, int) { return 0; })};
    s.Open(sea);
    PressWand();
    s.TapCell(256, 256);
    EXPECT_TRUE(sea.Completed()); // every cell painted; completion cleared the progress
    EXPECT_EQ(game.CurrencyAmount(), 100 - 10 + 5);
}

TEST_F(GameControllerPowerUpsTest, ExactlyTheCostArmsAndUsesLeavingNothing) {
    s.Open(field);
    game.AddCurrency(10 - game.CurrencyAmount());
    PressBomb();
    ASSERT_TRUE(Armed(PowerUp::Bomb));
    s.TapCell(10, 10);
    EXPECT_EQ(game.CurrencyAmount(), 0);
    EXPECT_EQ(CorrectCells(field), 69);
    EXPECT_TRUE(s.notEnoughCoins->shown.empty());
}

TEST_F(GameControllerPowerUpsTest, TooFewCoinsToArmShowsThePopupAndArmsNothing) {
    s.Open(field);
    game.AddCurrency(9 - game.CurrencyAmount());
    PressWand();
    ASSERT_EQ(s.notEnoughCoins->shown.size(), 1u);
    const auto* data = std::any_cast<NotEnoughCoinsPopupData>(&s.notEnoughCoins->shown.front());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->missing, 1) << "a wand of 10 coins with 9";
    EXPECT_TRUE(Armed(PowerUp::None));
    s.notEnoughCoins->Hide(true);
    s.Frames(3);
    s.TapCell(10, 10); // an ordinary tap with colour 0, the cell's own
    EXPECT_EQ(CorrectCells(field), 1);
    EXPECT_EQ(game.CurrencyAmount(), 9);
}

TEST_F(GameControllerPowerUpsTest, CoinsLostAfterArmingPaintNothingAndDisarm) {
    s.Open(field);
    game.AddCurrency(10 - game.CurrencyAmount());
    PressBomb();
    game.AddCurrency(-5);
    s.TapCell(10, 10);
    EXPECT_FALSE(field.HasProgress());
    EXPECT_EQ(game.CurrencyAmount(), 5);
    EXPECT_TRUE(Armed(PowerUp::None));
}

TEST_F(GameControllerPowerUpsTest, ButtonsToggleAndArmingOneDisarmsTheOther) {
    s.Open(field);
    PressBomb();
    EXPECT_TRUE(Armed(PowerUp::Bomb));
    PressWand();
    EXPECT_TRUE(Armed(PowerUp::Wand));
    PressWand();
    EXPECT_TRUE(Armed(PowerUp::None));
    PressBomb();
    EXPECT_EQ(s.bomb->selectedImage->GetColor(), s.bomb->selectedColor);
    PressBomb();
    EXPECT_TRUE(Armed(PowerUp::None));
    EXPECT_EQ(s.bomb->selectedImage->GetColor(), s.bomb->normalColor);
    EXPECT_TRUE(s.notEnoughCoins->shown.empty());
    EXPECT_EQ(game.CurrencyAmount(), 100);
}

TEST_F(GameControllerPowerUpsTest, ATapOffThePictureOrOnABlankCellKeepsItArmedForTheNextPress) {
    PictureInformation holes{
        GridPicture("holes", 9, 9, 2, [](int x, int y) { return x == 0 && y == 0 ? -1 : 0; })};
    s.Open(holes);
    PressBomb();
    std::array<Vector2, 4> corners = game.PictureContentArea()->Rect().WorldCorners();
    for (Vector2 miss : {corners[0] - Vector2{20, 20}, s.Cell(0, 0)}) {
        s.Tap(miss);
        EXPECT_TRUE(Armed(PowerUp::Bomb)) << miss.x << "," << miss.y;
        EXPECT_EQ(game.CurrencyAmount(), 100);
    }
    // Still a one-shot tap: the press itself sets it off, before any hold or release.
    s.ui.Down(0, s.Cell(4, 4));
    EXPECT_EQ(CorrectCells(holes), 69);
    s.ui.Up(0, s.Cell(4, 4));
    EXPECT_EQ(game.CurrencyAmount(), 90);
}

TEST_F(GameControllerPowerUpsTest, PausingDuringAPowerUpPressSetsNothingOffAgain) {
    // The press sets the power-up off (or misses) at once. The finger then rests past the painting
    // delay and crosses cells outside the bomb's disc before the app pauses and it is lifted: none
    // of that paints, and the bomb goes off exactly once in all, at the next tap if it missed.
    struct Case {
        const char* name;
        bool onTheCell;
        int touched;
        int coins;
        PowerUp armed;
    };
    const Case cases[] = {
        {"on a cell: used", true, 69, 90, PowerUp::None},
        {"off the picture: still armed", false, 0, 100, PowerUp::Bomb},
    };
    // Cells no longer untouched: a stray ordinary paint with colour 0 would add to them too.
    auto touched = [this] {
        int count = 0;
        for (int y = 0; field.HasProgress() && y < field.YCells(); ++y) {
            for (int x = 0; x < field.XCells(); ++x) {
                count += field.Progress()[y][x] != field.ColorNumbers()[y][x] ? 1 : 0;
            }
        }
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.ClearProgress();
        s.Open(field);
        game.AddCurrency(100 - game.CurrencyAmount());
        game.SelectColor(0);
        PressBomb();
        std::array<Vector2, 4> corners = game.PictureContentArea()->Rect().WorldCorners();
        Vector2 press = c.onTheCell ? s.Cell(10, 10) : corners[0] - Vector2{20, 20};
        s.ui.Down(0, press);
        s.Frames(3);
        for (int x : {2, 1, 0}) {
            s.ui.Move(0, s.Cell(x, 10));
        }
        s.Frame();
        s.ui.scene.Pause(true);
        s.Frames(2);
        s.ui.scene.Pause(false);
        s.ui.Up(0, s.Cell(0, 10));
        s.Frame();
        EXPECT_EQ(touched(), c.touched);
        EXPECT_EQ(game.CurrencyAmount(), c.coins);
        EXPECT_TRUE(Armed(c.armed));
        EXPECT_FALSE(s.glass->ActiveSelf());

        s.TapCell(10, 10);
        EXPECT_EQ(touched(), 69);
        EXPECT_EQ(game.CurrencyAmount(), 90);
        EXPECT_TRUE(Armed(PowerUp::None));
    }
}

TEST_F(GameControllerPowerUpsTest, PausingWhileArmedKeepsItArmed) {
    s.Open(field);
    PressWand();
    s.ui.scene.Pause(true);
    s.Frame();
    s.ui.scene.Pause(false);
    s.Frame();
    EXPECT_TRUE(Armed(PowerUp::Wand));
    s.TapCell(0, 0);
    EXPECT_GT(CorrectCells(field), 0);
    EXPECT_EQ(game.CurrencyAmount(), 90);
}

// A fill of hundreds of cells on a 40 x 40 picture whose numbers are shown from the start (cells
// open at 23.75): the cells are written during the tap, and the frame's end uploads the coloured
// texture once, over the painted cells only, and rebuilds the numbers once, without them.
TEST(GameControllerPowerUpsFrameTest, AFillGoesUpOnceAndRebuildsTheNumbersOnceAtTheFramesEnd) {
    Testing::GameTestOptions options;
    options.configure = [](GameController& game) {
        game.minCellSizeForNumbers = 20;
        game.bombRadius = 10;
    };
    // Colour 0 fills the left half as one region; the right half is a checkerboard of 1 and 2.
    PictureInformation picture{
        GridPicture("halves", 40, 40, 3, [](int x, int y) { return x < 20 ? 0 : 1 + (x + y) % 2; })};
    GameTestScene s{options};
    GameController& game = *s.game;
    struct Case {
        const char* name;
        PowerUpButton* button;
        Pos cell;
    };
    const Case cases[] = {{"bomb", s.bomb, {30, 20}}, {"wand", s.wand, {5, 5}}};
    auto vertices = [&game] {
        size_t count = 0;
        for (const MeshPart& part : game.NumbersText()->Mesh()) {
            count += part.vertices.size();
        }
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picture.ClearProgress();
        s.Open(picture);
        s.Press(c.button->Object());
        ASSERT_NE(game.SelectedPowerUp(), PowerUp::None);
        size_t before = vertices(); // every cell shows its one-digit number
        ASSERT_EQ(before, 6u * 40 * 40);
        TexturePtr colored = game.ColoredTexture();
        colored->ClearPendingUpload(); // as the renderer does when it uploads

        s.ui.Down(0, s.Cell(c.cell.x, c.cell.y));
        int painted = CorrectCells(picture);
        ASSERT_GT(painted, 250);
        int number = picture.ColorNumbers()[c.cell.y][c.cell.x];
        EXPECT_EQ(colored->GetPixel32(c.cell.x, c.cell.y), picture.Colors()[number].ToColor32());
        EXPECT_TRUE(colored->PendingUpload().IsEmpty());
        EXPECT_EQ(vertices(), before);

        s.ui.Up(0, s.Cell(c.cell.x, c.cell.y));
        s.Frame();
        EXPECT_EQ(CorrectCells(picture), painted);
        PixelRegion bounds{40, 40, 0, 0};
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (picture.Progress()[y][x] == -1) {
                    bounds = {std::min(bounds.minX, x), std::min(bounds.minY, y),
                              std::max(bounds.maxX, x + 1), std::max(bounds.maxY, y + 1)};
                    EXPECT_EQ(colored->GetPixel32(x, y),
                              picture.Colors()[picture.ColorNumbers()[y][x]].ToColor32());
                }
            }
        }
        PixelRegion upload = colored->PendingUpload();
        EXPECT_EQ(upload.minX, bounds.minX);
        EXPECT_EQ(upload.minY, bounds.minY);
        EXPECT_EQ(upload.maxX, bounds.maxX);
        EXPECT_EQ(upload.maxY, bounds.maxY);
        EXPECT_EQ(vertices(), before - 6u * static_cast<size_t>(painted));
    }
}

} // namespace
} // namespace Tovan::Hueset
