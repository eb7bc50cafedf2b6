// The magnifying glass during painting drags: where it sits, which cells it shows with numbers and
// grid lines, when it is shown at all, and a game without it.
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

// A 10 x 10 picture opens at scale 0.5: cells of 60 pixels, x 200..800 and y 700..1300 on screen.
// The glass is 300 x 300 and shows the picture at 120 units a cell, so it spans about 2.5 cells.
GameTestOptions HalfScale(bool magnifier = true) {
    GameTestOptions options;
    options.enableMagnifyingGlass = magnifier;
    options.configure = [](GameController& game) { game.maxStartingCellSize = 60; };
    return options;
}

std::string Picture(int blankX = -1, int blankY = -1) {
    return GridPicture("magnified", 10, 10, 4,
                       [=](int x, int y) { return x == blankX && y == blankY ? -1 : (x * y) % 4; });
}

class GameControllerMagnifierTest : public ::testing::Test {
protected:
    PictureInformation picture{Picture()};
    GameTestScene s{HalfScale()};
    GameController& game = *s.game;

    void SetUp() override { s.Open(picture); }
    CellRange GlassRange() const {
        const ColorNumbersText& numbers = *game.MagnifyingNumbersText();
        return {numbers.StartX, numbers.StartY, numbers.EndX, numbers.EndY};
    }
    // Puts a finger down and holds it until painting starts.
    void Hold(Vector2 p) {
        s.ui.Down(0, p);
        s.Frames(3);
    }
};

TEST_F(GameControllerMagnifierTest, TheGlassFollowsTheFingerAndShowsTheCellsAroundIt) {
    EXPECT_FALSE(s.glass->ActiveSelf());
    Hold(s.Cell(5, 5)); // (530, 1030)
    ASSERT_TRUE(s.glass->ActiveSelf());
    EXPECT_NEAR(s.glass->Rect().WorldPosition().x, 530, 1e-3);
    EXPECT_NEAR(s.glass->Rect().WorldPosition().y, 1130, 1e-3); // 100 above the finger
    // The finger's point, 60 units right and up of the picture's centre, sits at the glass's centre.
    Vector2 magnified = game.MagnifyingPictureContent()->Rect().AnchoredPosition();
    EXPECT_NEAR(magnified.x, -60, 1e-3);
    EXPECT_NEAR(magnified.y, -60, 1e-3);
    EXPECT_EQ(GlassRange(), (CellRange{4, 4, 6, 6}));
    EXPECT_EQ(game.MagnifyingGlassGridLines().size(), 6u);
    EXPECT_FLOAT_EQ(game.MagnifyingGlassGridLines()[0]->Rect().AnchoredPosition().x, 4 * 120 - 3);

    // On the boundary between columns 4 and 5 the glass spans columns 3 to 6.
    s.ui.Move(0, {500, 1030});
    EXPECT_NEAR(s.glass->Rect().WorldPosition().x, 500, 1e-3);
    EXPECT_EQ(GlassRange(), (CellRange{3, 4, 6, 6}));
    EXPECT_EQ(game.MagnifyingGlassGridLines().size(), 7u); // six reused, one more taken

    s.ui.Up(0, {500, 1030});
    EXPECT_FALSE(s.glass->ActiveSelf());
    EXPECT_EQ(picture.Progress()[5][5], 0); // (5 * 5) % 4 = 1, painted with colour 0
}

TEST_F(GameControllerMagnifierTest, TheGlassShowsTheLevelAndTheSelectedColour) {
    game.SelectColor(2);
    Hold(s.Cell(5, 5));
    SceneObject& content = *game.MagnifyingPictureContent();
    EXPECT_FLOAT_EQ(content.Rect().Width(), 1200);
    EXPECT_EQ(content.Find("colored_texture")->GetComponent<UIImage>()->GetTexture(), game.ColoredTexture());
    EXPECT_EQ(content.Find("selection_texture")->GetComponent<UIImage>()->GetTexture(),
              game.SelectionTexture());
    EXPECT_EQ(content.Find("grayscale_texture"), nullptr);
    EXPECT_EQ(game.MagnifyingNumbersText()->PictureInfo, &picture);
    s.ui.Up(0, s.Cell(5, 5));
}

TEST_F(GameControllerMagnifierTest, NearTheLeftEdgeTheRangeStartsAtTheFirstColumn) {
    Hold(s.Cell(0, 5));
    EXPECT_EQ(GlassRange().startX, 0);
    EXPECT_EQ(GlassRange().endX, 1);
    // Still centred on the finger, with empty space left of the picture.
    EXPECT_NEAR(game.MagnifyingPictureContent()->Rect().AnchoredPosition().x, 540, 1e-3);
    s.ui.Up(0, s.Cell(0, 5));
}

TEST_F(GameControllerMagnifierTest, ATapNeverShowsTheGlass) {
    s.TapCell(5, 5);
    EXPECT_FALSE(s.glass->ActiveSelf());
    EXPECT_TRUE(game.MagnifyingGlassGridLines().empty());
}

TEST(GameControllerMagnifierBlankTest, ADragStartingOnABlankCellStillShowsTheGlass) {
    PictureInformation holed{Picture(5, 5)};
    GameTestScene s{HalfScale()};
    s.Open(holed);
    s.ui.Down(0, s.Cell(5, 5));
    s.Frames(3);
    EXPECT_TRUE(s.glass->ActiveSelf());
    EXPECT_FALSE(holed.HasProgress());
    s.ui.Up(0, s.Cell(5, 5));
    EXPECT_FALSE(s.glass->ActiveSelf());
}

TEST(GameControllerMagnifierBlankTest, FinishingThePictureAtTheDragStartLeavesNoGlassBehind) {
    PictureInformation single{GridPicture("single", 1, 1, 1, [](int, int) { return 0; })};
    GameTestScene s{HalfScale()};
    s.Open(single);
    s.ui.Down(0, s.Cell(0, 0));
    s.Frames(3);
    EXPECT_TRUE(single.Completed());
    EXPECT_FALSE(s.glass->ActiveSelf());
    EXPECT_EQ(s.area->CurrentState(), PictureScrollArea::State::None);
    s.ui.Up(0, s.Cell(0, 0));
}

TEST(GameControllerMagnifierOffTest, WithoutTheGlassNothingIsBuiltAndDragsOnlyPaint) {
    PictureInformation picture{Picture()};
    GameTestScene s{HalfScale(false)};
    s.Open(picture);
    EXPECT_EQ(s.glassContainer->ChildCount(), 0u);
    EXPECT_EQ(s.game->MagnifyingPictureContent(), nullptr);
    s.game->SelectColor(0);
    s.HoldAndDrag(s.Cell(0, 3), {s.Cell(1, 3), s.Cell(2, 3)});
    EXPECT_EQ(picture.Progress()[3][0], -1); // 0 * 3 % 4 = 0
    EXPECT_EQ(picture.Progress()[3][1], 0);  // painted wrongly
    EXPECT_TRUE(s.game->MagnifyingGlassGridLines().empty());
}

} // namespace
} // namespace Tovan::Hueset
