// The picture area as a level opens, zooms and pans: start scale and zoom range, grid lines, the
// mask, which numbers are drawn and how strongly, and what clearing a level gives back.
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"
#include "render/GridLines.h"
#include "tests/game/GameTestScene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

std::string Plain(int columns, int rows) {
    return GridPicture("plain", columns, rows, 12, [](int x, int y) { return (x + y) % 12; });
}

CellRange NumbersRange(const GameController& game) {
    const ColorNumbersText& numbers = *game.NumbersText();
    return {numbers.StartX, numbers.StartY, numbers.EndX, numbers.EndY};
}

TEST(GameControllerPictureAreaTest, LevelsOpenFittedWithCellsNoLargerThanTheStartingSize) {
    struct Case {
        int columns, rows;
        float scale;
        float maxZoom;
    };
    // In an area of 1000 x 1400 with a padding of 25 and cells of 120 at the largest zoom.
    const Case cases[] = {
        {40, 40, 950.0f / 4800, 4800.0f / 950},   // fitted: cells of 23.75
        {10, 10, 1.0f / 3, 3},                    // capped: cells of 40
        {60, 10, 950.0f / 7200, 7200.0f / 950},   // a wide one fitted by its width
        {10, 80, 1350.0f / 9600, 9600.0f / 1350}, // a tall one by its height
    };
    for (const Case& c : cases) {
        PictureInformation picture{Plain(c.columns, c.rows)};
        GameTestScene s;
        s.Open(picture);
        GameController& game = *s.game;
        const UIRect& content = game.PictureContentArea()->Rect();
        EXPECT_FLOAT_EQ(content.Width(), 120.0f * c.columns);
        EXPECT_FLOAT_EQ(content.Height(), 120.0f * c.rows);
        EXPECT_NEAR(content.LocalScale().x, c.scale, 1e-6) << c.columns << "x" << c.rows;
        EXPECT_NEAR(s.area->MaxZoom(), c.maxZoom, 1e-4) << c.columns << "x" << c.rows;
        EXPECT_FLOAT_EQ(s.area->CurrentZoom(), 1);
        EXPECT_TRUE(s.area->Enabled());
        EXPECT_TRUE(game.NumbersText()->Enabled());
        // Centred in the area.
        std::array<Vector2, 4> corners = content.WorldCorners();
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 500, 1e-3);
        EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 1000, 1e-3);
        // The whole picture is in view, so every cell boundary has its line.
        EXPECT_EQ(game.GridLineMesh()->LineCount(), c.columns + c.rows + 2);
    }
}

// The grid's quads in the picture content's units from its bottom-left corner, as min and max corners.
std::vector<std::pair<Vector2, Vector2>> GridQuads(GridLines& lines) {
    Rectangle area = lines.Rect().LocalRect();
    std::vector<std::pair<Vector2, Vector2>> quads;
    for (const MeshPart& part : lines.Mesh()) {
        EXPECT_EQ(part.texture, nullptr);
        for (size_t i = 0; i + 6 <= part.vertices.size(); i += 6) {
            Vector2 min{part.vertices[i].x, part.vertices[i].y}, max = min;
            for (size_t k = i; k < i + 6; ++k) {
                min = {std::min(min.x, part.vertices[k].x), std::min(min.y, part.vertices[k].y)};
                max = {std::max(max.x, part.vertices[k].x), std::max(max.y, part.vertices[k].y)};
            }
            quads.push_back({{min.x - area.x, min.y - area.y}, {max.x - area.x, max.y - area.y}});
        }
    }
    return quads;
}

TEST(GameControllerPictureAreaTest, GridLinesStraddleEveryCellBoundary) {
    PictureInformation single{Plain(1, 1)};
    GameTestScene s;
    s.Open(single);
    // Strips 6 wide across the whole picture: two vertical, then two horizontal.
    std::vector<std::pair<Vector2, Vector2>> quads = GridQuads(*s.game->GridLineMesh());
    const std::pair<Vector2, Vector2> expected[] = {
        {{-3, 0}, {3, 120}}, {{117, 0}, {123, 120}}, {{0, -3}, {120, 3}}, {{0, 117}, {120, 123}}};
    ASSERT_EQ(quads.size(), 4u);
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_FLOAT_EQ(quads[i].first.x, expected[i].first.x) << i;
        EXPECT_FLOAT_EQ(quads[i].first.y, expected[i].first.y) << i;
        EXPECT_FLOAT_EQ(quads[i].second.x, expected[i].second.x) << i;
        EXPECT_FLOAT_EQ(quads[i].second.y, expected[i].second.y) << i;
    }
    EXPECT_EQ(s.game->GridLineMesh()->GetColor(), s.game->gridLineColor);
}

TEST(GameControllerPictureAreaTest, OnlyTheLinesOfTheCellsInViewAreDrawnAndFollowThePan) {
    PictureInformation large{Plain(200, 200)};
    GameTestScene s;
    GameController& game = *s.game;
    s.Open(large);
    EXPECT_EQ(game.GridLineMesh()->LineCount(), 402);
    s.area->UpdateMouseWheel(GameTestScene::kAreaCentre, 100);
    GridLines& lines = *game.GridLineMesh();
    std::array<Vector2, 4> c = game.PictureContentArea()->Rect().WorldCorners();
    std::array<Vector2, 4> a = s.area->RectT().WorldCorners();
    CellRange view = PictureAreaLayout::VisibleCells(c[0], c[2], a[0], a[2], 200, 200);
    ASSERT_GT(view.startX, 1);
    ASSERT_LT(view.endX, 197);
    // Every boundary of a visible cell, and one more on each side.
    EXPECT_EQ(lines.FirstVerticalLine(), view.startX - 1);
    EXPECT_EQ(lines.LastVerticalLine(), view.endX + 2);
    EXPECT_EQ(lines.FirstHorizontalLine(), view.startY - 1);
    EXPECT_EQ(lines.LastHorizontalLine(), view.endY + 2);
    EXPECT_EQ(GridQuads(lines).size(), static_cast<size_t>(lines.LineCount()));

    // Dragged to the far left edge: the first line is the picture's own edge.
    s.ui.Down(0, GameTestScene::kAreaCentre);
    s.ui.Move(0, GameTestScene::kAreaCentre + Vector2{100000, 0});
    s.ui.Up(0, GameTestScene::kAreaCentre + Vector2{100000, 0});
    EXPECT_EQ(lines.FirstVerticalLine(), 0);
    EXPECT_LT(lines.LastVerticalLine(), 100);
    EXPECT_FLOAT_EQ(lines.LinePosition(0), -3);
}

TEST(GameControllerPictureAreaTest, NumbersStartAtTheMinimumCellSizeFullyTransparent) {
    struct Case {
        float minCellSizeForNumbers;
        CellRange range;
    };
    // A 10 x 10 picture opens with cells of 40.
    const Case cases[] = {{40, {0, 0, 9, 9}}, {40.5f, {0, 0, -1, -1}}};
    for (const Case& c : cases) {
        PictureInformation picture{Plain(10, 10)};
        GameTestOptions options;
        options.configure = [&](GameController& game) {
            game.minCellSizeForNumbers = c.minCellSizeForNumbers;
        };
        GameTestScene s(options);
        s.Open(picture);
        EXPECT_EQ(NumbersRange(*s.game), c.range) << c.minCellSizeForNumbers;
        EXPECT_NEAR(s.game->NumbersText()->GetColor().a, 0, 1e-4);
    }
}

TEST(GameControllerPictureAreaTest, AFortyByFortyPictureShowsItsNumbersFromZoom1684On) {
    // Cells open at 23.75 and numbers need 40: they show from zoom 40 / 23.75 = 1.68421 on, fully
    // transparent there and fading in by 1 / 64 per unit of cell size (full at 104).
    PictureInformation picture{Plain(40, 40)};
    GameTestScene s;
    s.Open(picture);
    GameController& game = *s.game;
    ASSERT_NEAR(120 * game.PictureContentArea()->Rect().LocalScale().x, 23.75f, 1e-4);
    // A pinch adds 0.01 of zoom per pixel of spread: with the fingers 100 px apart at zoom 1, they
    // are 100 × zoom apart at any zoom.
    s.ui.Down(0, {368, 1000});
    s.ui.Down(1, {468, 1000});
    struct Step {
        float zoom;
        bool shown;
    };
    const Step steps[] = {{1.5f, false}, {1.684f, false}, {1.6843f, true}, {2, true},
                          {3.2f, true},  {4.4f, true},    {1.684f, false}};
    for (Step step : steps) {
        s.ui.Move(1, {368 + 100 * step.zoom, 1000});
        ASSERT_NEAR(s.area->CurrentZoom(), step.zoom, 1e-5);
        float cell = 23.75f * step.zoom;
        CellRange range = NumbersRange(game);
        float alpha = game.NumbersText()->GetColor().a;
        if (step.shown) {
            EXPECT_FALSE(range.IsEmpty()) << step.zoom;
            EXPECT_NEAR(alpha, std::min((cell - 40) / 64, 1.0f), 1e-4) << step.zoom;
        } else {
            EXPECT_EQ(range, (CellRange{0, 0, -1, -1})) << step.zoom;
            EXPECT_FLOAT_EQ(alpha, 0) << step.zoom;
            for (const MeshPart& part : game.NumbersText()->Mesh()) {
                EXPECT_TRUE(part.vertices.empty()) << step.zoom;
            }
        }
    }
    s.ui.Up(1, {368 + 100 * 1.684f, 1000});
    s.ui.Up(0, {368, 1000});
}

TEST(GameControllerPictureAreaTest, PanningShowsTheNumbersOfEveryCellPartlyInView) {
    PictureInformation picture{Plain(40, 40)};
    GameTestScene s;
    s.Open(picture);
    GameController& game = *s.game;
    EXPECT_TRUE(NumbersRange(game).IsEmpty()); // cells of 23.75 are too small to read
    // All the way in about the area's centre: cells of 120, the picture 4800 pixels wide.
    s.area->UpdateMouseWheel(GameTestScene::kAreaCentre, 1000);
    ASSERT_NEAR(s.area->CurrentZoom(), s.area->MaxZoom(), 1e-4);
    EXPECT_NEAR(game.NumbersText()->GetColor().a, 1, 1e-4);

    struct Case {
        float pan; // from where the previous case left the picture
        CellRange range;
    };
    const Case cases[] = {
        {0, {15, 14, 24, 25}},     // the middle
        {-2000, {32, 14, 39, 25}}, // finger to the left: the right edge is in view
        {4000, {0, 14, 7, 25}},    // past the middle to the left edge
        {-2000, {15, 14, 24, 25}}, // the middle again
    };
    for (const Case& c : cases) {
        if (c.pan != 0) {
            // Past the drag threshold at once, so the finger pans instead of painting.
            Vector2 start{500, 1000};
            s.ui.Down(0, start);
            s.ui.Move(0, start + Vector2{c.pan > 0 ? 100.0f : -100.0f, 0});
            s.ui.Move(0, start + Vector2{c.pan, 0});
            s.ui.Up(0, start + Vector2{c.pan, 0});
            s.Frame();
        }
        CellRange range = NumbersRange(game);
        EXPECT_EQ(range, c.range) << c.pan << ": " << range.startX << "," << range.startY << " to "
                                  << range.endX << "," << range.endY;
        // The overlay's origin is the centre of the range's top-left cell.
        Vector2 origin = game.NumbersText()->Rect().AnchoredPosition();
        EXPECT_FLOAT_EQ(origin.x, 120.0f * range.startX + 60);
        EXPECT_FLOAT_EQ(origin.y, -(60 + 120.0f * (39 - range.endY)));
    }
    EXPECT_FALSE(picture.HasProgress()); // panning never paints
}

// A touch screen or a script can report a finger absurdly far off; the picture must stay on
// screen, zoomed within its range, with numbers only for cells of its grid.
TEST(GameControllerPictureAreaTest, AFingerFlungFarOffNeitherLosesThePictureNorItsNumbers) {
    PictureInformation picture{Plain(40, 40)};
    GameTestScene s;
    s.Open(picture);
    GameController& game = *s.game;
    // Zoomed in to 3 first, so that the numbers show and the picture covers the area.
    s.ui.Down(0, {368, 1000});
    s.ui.Down(1, {468, 1000});
    s.ui.Move(1, {568, 1000});
    s.ui.Move(1, {668, 1000});
    ASSERT_NEAR(s.area->CurrentZoom(), 3, 1e-4);
    // Far, but the spread is still a number: the pinch zooms all the way in about that point.
    // Farther, the spread is infinite and the finger does nothing until it is back.
    const Vector2 farOff[] = {{1e18f, 1000},    {1e20f, 1000},  {1e20f, 1e20f}, {-1e20f, 1e20f},
                              {-1e38f, -3e38f}, {3e38f, 3e38f}, {668, 1000}};
    for (Vector2 finger : farOff) {
        s.ui.Move(1, finger);
        s.Frame();
        SCOPED_TRACE(testing::Message() << finger.x << "," << finger.y);
        float zoom = s.area->CurrentZoom();
        ASSERT_TRUE(zoom >= 3 && zoom <= s.area->MaxZoom()) << zoom;
        std::array<Vector2, 4> c = game.PictureContentArea()->Rect().WorldCorners();
        std::array<Vector2, 4> a = s.area->RectT().WorldCorners();
        EXPECT_LE(c[0].x, a[0].x + 1e-2f);
        EXPECT_LE(c[0].y, a[0].y + 1e-2f);
        EXPECT_GE(c[2].x, a[2].x - 1e-2f);
        EXPECT_GE(c[2].y, a[2].y - 1e-2f);
        CellRange range = NumbersRange(game);
        EXPECT_FALSE(range.IsEmpty());
        EXPECT_TRUE(range.startX >= 0 && range.startY >= 0 && range.endX <= 39 && range.endY <= 39);
    }
    EXPECT_NEAR(s.area->CurrentZoom(), s.area->MaxZoom(), 1e-4);
    // Back among the others, the finger pinches as before: 100 pixels closer is 1.0 less zoom.
    s.ui.Move(1, {568, 1000});
    EXPECT_NEAR(s.area->CurrentZoom(), s.area->MaxZoom() - 1, 1e-4);
    s.ui.Up(1, {568, 1000});
    s.ui.Up(0, {368, 1000});
}

TEST(GameControllerPictureAreaTest, TheMaskIsOnOnlyForPicturesWithBlankCells) {
    PictureInformation full{Plain(4, 4)};
    PictureInformation holed{GridPicture("holed", 4, 4, 2, [](int x, int) { return x == 0 ? -1 : 1; })};
    GameTestScene s;
    for (PictureInformation* picture : {&holed, &full, &holed}) {
        s.Open(*picture);
        bool hasBlanks = picture == &holed;
        EXPECT_EQ(s.game->PictureContentMask()->Enabled(), hasBlanks);
        EXPECT_EQ(s.game->MaskTexture() != nullptr, hasBlanks);
        EXPECT_EQ(s.game->GrayscaleImage()->GetTexture(), s.game->GrayscaleTexture());
        EXPECT_EQ(s.game->ColoredImage()->GetTexture(), s.game->ColoredTexture());
        EXPECT_EQ(s.game->GrayscaleImage()->GetColor(), Color::White());
    }
}

TEST(GameControllerPictureAreaTest, ClearingGivesBackEveryLineAndReleasesTheLevelTextures) {
    PictureInformation large{Plain(40, 40)};
    PictureInformation small{Plain(10, 10)};
    GameTestScene s;
    GameController& game = *s.game;
    s.Open(large);
    s.HoldAndDrag(s.Cell(20, 20), {s.Cell(21, 20)}); // the magnifying glass takes lines too
    ASSERT_FALSE(game.MagnifyingGlassGridLines().empty());
    s.area->UpdateMouseWheel(GameTestScene::kAreaCentre, 10);
    ASSERT_GT(game.GridLineContainer()->Alpha(), 0);
    size_t made = game.GridLinePool()->Size();
    std::vector<TexturePtr> textures = game.GameTextures();

    game.ClearPictureArea();
    game.ReleaseGameTextures();
    EXPECT_EQ(game.GridLineMesh()->LineCount(), 0);
    EXPECT_EQ(game.GridLinePool()->Size(), made);
    EXPECT_TRUE(game.MagnifyingGlassGridLines().empty());
    EXPECT_FLOAT_EQ(game.GridLineContainer()->Alpha(), 0);
    EXPECT_FLOAT_EQ(s.area->CurrentZoom(), 1);
    EXPECT_TRUE(game.GameTextures().empty());
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] != nullptr) {
            EXPECT_EQ(textures[i]->IsReleased(), i != GrayscaleTextureIndex) << i;
        }
    }
    EXPECT_FALSE(game.ColoredImage()->Enabled());

    s.Open(small);
    EXPECT_EQ(game.GridLineMesh()->LineCount(), 22);
    EXPECT_EQ(game.GridLinePool()->Size(), made); // reused, not made again
}

TEST(GameControllerPictureAreaTest, TwoLevelsStartedInOneFrameAreLaidOutOnceForTheLater) {
    PictureInformation first{Plain(40, 40)};
    PictureInformation second{Plain(3, 2)};
    GameTestScene s;
    GameController& game = *s.game;
    for (PictureInformation* picture : {&first, &second}) {
        game.ClearPictureArea();
        game.SetActivePictureInfo(picture);
        game.LoadLevelTextures(*picture);
        game.StartPictureAreaSetup(*picture);
    }
    // Nothing happens before the end of the frame, when the area has its final size.
    EXPECT_EQ(game.GridLineMesh()->LineCount(), 0);
    s.Frame();
    EXPECT_EQ(game.GridLineMesh()->LineCount(), 3 + 2 + 2);
    EXPECT_FLOAT_EQ(game.PictureContentArea()->Rect().Width(), 360);
}

} // namespace
} // namespace Tovan::Hueset
