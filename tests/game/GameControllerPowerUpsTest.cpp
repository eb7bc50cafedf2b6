// The bomb and the magic wand through their buttons and a tap on the picture: what they paint,
// what they cost, and arming without the coins or losing them before the tap.
#include "game/GameController.h"
#include "tests/game/GameTestScene.h"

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
    EXPECT_EQ(s.notEnoughCoins->shown.size(), 1u);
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

} // namespace
} // namespace Tovan::Hueset
