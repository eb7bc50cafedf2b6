// The player's helpers in the game, through real taps: the find-next button pans and zooms to the
// nearest unpainted cell, which a tap at the area's centre then paints; finishing a colour moves
// on to the next (after the finger lifts, in a drag) unless switched off; wrong cells get crosses
// at a readable zoom and a button that clears them; the selected colour's cells get patterns.
#include "game/GameController.h"
#include "game/PlayerHelpers.h"
#include "render/CellGlyphMarks.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;
using Testing::PictureText;

class GameControllerHelpersTest : public ::testing::Test {
protected:
    GameTestOptions Options() {
        GameTestOptions options;
        options.paths = &paths;
        options.configure = [this](GameController& game) {
            // Made before the controller, as the game scene makes it, so the controller follows
            // its switches.
            helpers = game.GetScene().CreateObject("player_helpers").AddComponent<PlayerHelpers>();
            game.helpers.findNextCellButton = &Button("find_next_button", 900);
            game.helpers.clearWrongCellsButton = &Button("clear_wrong_button", 760);
            game.helpers.wrongCellGlyph = "x";
            game.helpers.colorPatternGlyphs = {"a", "b", "c"};
        };
        return options;
    }
    SceneObject& Button(const char* name, float y) {
        SceneObject& object = s.ui.Box(name, 930, y, 100, 100);
        object.AddComponent<UIButton>();
        return object;
    }
    void Connect() {
        Object("find_next_button").GetComponent<UIButton>()->onClick.Connect([this] { game.FindNextCell(); });
        Object("clear_wrong_button").GetComponent<UIButton>()->onClick.Connect([this] {
            game.ClearWrongCells();
        });
    }
    SceneObject& Object(const char* name) { return *s.ui.Root().Find(name); }
    void PressSwatch(int index) { s.Press(s.palette->Items()[static_cast<size_t>(index)]->Object()); }
    int ProgressAt(PictureInformation& picture, Pos cell) {
        return picture.Progress()[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)];
    }
    float CellOnScreen() const {
        std::array<Vector2, 4> c = game.PictureContentArea()->Rect().WorldCorners();
        return (c[2].x - c[0].x) / static_cast<float>(game.ActivePictureInfo()->XCells());
    }

    Tovan::Testing::TempFolder folder;
    DataPaths paths{folder.path, {}};
    PlayerHelpers* helpers = nullptr;
    GameTestScene s{Options()};
    GameController& game = *s.game;
};

TEST_F(GameControllerHelpersTest, FindNextGoesToTheNearestCellWhichATapAtTheCentreThenPaints) {
    Connect();
    // 30 x 30: colour 0 only in the bottom-left and top-right corners, colour 1 elsewhere.
    PictureInformation picture{GridPicture(
        "corners", 30, 30, 2, [](int x, int y) { return (x < 2 && y < 2) || (x > 27 && y > 27) ? 0 : 1; })};
    s.Open(picture);
    ASSERT_LT(CellOnScreen(), game.minCellSizeForNumbers) << "the picture opens too small to read";
    ASSERT_EQ(game.SelectedColorIndex(), 0);

    // From the middle both corners are as near; the lower row wins.
    s.Press(Object("find_next_button"));
    ASSERT_EQ(game.LastFoundCell(), (Pos{1, 1}));
    EXPECT_GE(CellOnScreen(), game.minCellSizeForNumbers) << "zoomed in far enough to read numbers";
    // In a corner the picture's edge stops the pan short of the centre, but the cell is in view.
    Vector2 cell = s.Cell(1, 1);
    EXPECT_TRUE(s.area->Rect().ContainsScreenPoint(cell));
    s.Tap(cell);
    EXPECT_EQ(ProgressAt(picture, {1, 1}), -1);

    // The next press looks from the new view: the neighbours of the painted cell, not the far corner.
    s.Press(Object("find_next_button"));
    ASSERT_TRUE(game.LastFoundCell().has_value());
    EXPECT_LT(game.LastFoundCell()->x + game.LastFoundCell()->y, 4);
}

TEST_F(GameControllerHelpersTest, AFoundCellAwayFromTheEdgesLandsUnderTheAreasCentre) {
    Connect();
    // Colour 0 only at (20, 9) of a 30 x 30 picture of colour 1.
    PictureInformation picture{
        GridPicture("one", 30, 30, 2, [](int x, int y) { return x == 20 && y == 9 ? 0 : 1; })};
    s.Open(picture);
    s.Press(Object("find_next_button"));
    ASSERT_EQ(game.LastFoundCell(), (Pos{20, 9}));
    s.Tap(GameTestScene::kAreaCentre);
    EXPECT_EQ(ProgressAt(picture, {20, 9}), -1);
}

TEST_F(GameControllerHelpersTest, FindNextOnAFinishedColourMovesOnToTheNextColour) {
    Connect();
    PictureInformation picture{PictureText("two", {"0111", "1111"}, 2)};
    s.Open(picture);
    helpers->SetOn(Helper::AutoAdvance, false);
    s.TapCell(0, 0);
    ASSERT_EQ(game.SelectedColorIndex(), 0) << "moving on by itself is switched off";
    s.Press(Object("find_next_button"));
    EXPECT_EQ(game.SelectedColorIndex(), 1);
    EXPECT_TRUE(s.palette->Items()[1]->IsSelected());
    ASSERT_TRUE(game.LastFoundCell().has_value());
    EXPECT_EQ(picture.ColorNumbers()[static_cast<size_t>(game.LastFoundCell()->y)]
                                    [static_cast<size_t>(game.LastFoundCell()->x)],
              1);
}

TEST_F(GameControllerHelpersTest, FinishingAColourSelectsTheNextUnfinishedOneUnlessSwitchedOff) {
    // Colour 1 is already finished, so colour 0 moves on to colour 2. One picture per round: the
    // controller holds the last one until the next opens.
    PictureInformation pictures[] = {PictureInformation{PictureText("on", {"0122", "2222"}, 3)},
                                     PictureInformation{PictureText("off", {"0122", "2222"}, 3)}};
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        PictureInformation& picture = pictures[on ? 0 : 1];
        s.Open(picture);
        picture.Progress()[0][1] = -1;
        picture.ColorsLeft()[1] = 0;
        helpers->SetOn(Helper::AutoAdvance, on);
        s.TapCell(0, 0);
        EXPECT_EQ(game.SelectedColorIndex(), on ? 2 : 0);
        EXPECT_EQ(s.palette->Items()[2]->IsSelected(), on);
    }
}

TEST_F(GameControllerHelpersTest, AColourFinishedMidDragMovesOnOnlyWhenTheFingerLifts) {
    PictureInformation picture{PictureText("drag", {"0011", "1111"}, 2)};
    s.Open(picture);
    s.HoldAndDrag(s.Cell(0, 0), {s.Cell(1, 0), s.Cell(2, 0)});
    EXPECT_EQ(ProgressAt(picture, {2, 0}), 0) << "the drag went on with the colour it started with";
    EXPECT_EQ(game.SelectedColorIndex(), 1) << "and moved on once it ended";
}

TEST_F(GameControllerHelpersTest, WrongCellsAreCrossedAtAReadableZoomAndClearedByTheirButton) {
    Connect();
    PictureInformation picture{PictureText("wrong", {"0011", "0011"}, 2)};
    s.Open(picture);
    SceneObject& clear = Object("clear_wrong_button");
    EXPECT_FALSE(clear.ActiveSelf()) << "nothing to clear yet";
    s.TapCell(2, 0);
    s.TapCell(3, 1);
    EXPECT_EQ(game.WrongCellCount(), 2);
    EXPECT_TRUE(clear.ActiveSelf());
    ASSERT_GE(CellOnScreen(), game.minCellSizeForNumbers) << "this picture opens readable";
    std::vector<CellGlyphMarks::Mark> expected = {{2, 0, "x"}, {3, 1, "x"}};
    EXPECT_EQ(game.WrongCellMarks()->Marks(), expected);

    helpers->SetOn(Helper::WrongCellMarks, false);
    EXPECT_TRUE(game.WrongCellMarks()->Marks().empty());
    EXPECT_FALSE(clear.ActiveSelf());
    helpers->SetOn(Helper::WrongCellMarks, true);

    s.Press(clear);
    EXPECT_EQ(game.WrongCellCount(), 0);
    EXPECT_EQ(ProgressAt(picture, {2, 0}), 1);
    EXPECT_EQ(ProgressAt(picture, {3, 1}), 1);
    EXPECT_EQ(game.ColoredTexture()->GetPixel32(2, 0), Color::Clear().ToColor32());
    EXPECT_FALSE(clear.ActiveSelf());
    EXPECT_TRUE(game.WrongCellMarks()->Marks().empty());
    EXPECT_EQ(picture.ColorsLeft()[1], 4) << "clearing paints nothing right";
}

TEST_F(GameControllerHelpersTest, TheSelectedColoursCellsCarryItsPatternWhileTheAidIsOn) {
    PictureInformation picture{PictureText("aid", {"0011", "2211"}, 3)};
    s.Open(picture);
    EXPECT_TRUE(game.PatternMarks()->Marks().empty()) << "the aid starts off";
    helpers->SetOn(Helper::ColorBlindAid, true);
    PressSwatch(1);
    std::vector<CellGlyphMarks::Mark> colourOne = {{2, 0, "b"}, {3, 0, "b"}, {2, 1, "b"}, {3, 1, "b"}};
    EXPECT_EQ(game.PatternMarks()->Marks(), colourOne);
    s.TapCell(2, 0);
    EXPECT_EQ(game.PatternMarks()->Marks().size(), 3u) << "a painted cell loses its pattern";
    helpers->SetOn(Helper::ColorBlindAid, false);
    EXPECT_TRUE(game.PatternMarks()->Marks().empty());
}

} // namespace
} // namespace Tovan::Hueset
