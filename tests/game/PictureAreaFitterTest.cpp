// The view kept when the picture area changes size: the arithmetic, and the fitter on a game
// controller's area before a level, while a level's layout waits for its frame, and after it.
#include "game/PictureAreaFitter.h"

#include "game/PictureAreaLayout.h"
#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestScene;

TEST(PictureAreaResizedView, KeepsTheZoomAndTheCentrePointWithinTheNewRange) {
    const PictureAreaSettings settings{120, 40, 40, 25};
    // 40 x 40 cells are 4800 units wide: fitted by the short side less the padding.
    constexpr float tallFit = 950.0f / 4800;
    // 10 x 10 cells are 1200 units wide: a 300-unit area fits them, a large one caps them at 40.
    constexpr float smallFit = 250.0f / 1200;
    struct Case {
        const char* name;
        int cells;
        PictureView view;
        Vector2 area;
        float scale;
        float zoom;
        Vector2 offset;
    };
    const Case cases[] = {
        {"a whole picture stays whole",
         40,
         {tallFit, 1, 1 / tallFit, 1, {0, 0}},
         {1400, 1000},
         tallFit,
         1,
         {0, 0}},
        {"a zoomed view shrinks about the picture point at the centre",
         40,
         {tallFit, 1, 1 / tallFit, 3, {200, -100}},
         {500, 700},
         450.0f / 4800,
         3,
         Vector2{200, -100} * (450.0f / 950)},
        {"a zoom past the new range comes down to its top",
         10,
         {smallFit, 1, 1 / smallFit, 4.5f, {100, 50}},
         {1000, 1000},
         1.0f / 3,
         3,
         Vector2{100, 50} * ((3.0f / 3) / (4.5f * smallFit))},
        {"an offset past what the content can move is pulled back",
         40,
         {tallFit, 1, 1 / tallFit, 1.5f, {0, 340}},
         {1400, 1000},
         tallFit,
         1.5f,
         {0, 250}},
        {"a collapsed view has no centre point and is centred",
         40,
         {0, 1, 1, 2, {80, 80}},
         {1000, 1400},
         tallFit,
         2,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureView resized = PictureAreaLayout::ResizedView(c.view, c.area, c.cells, c.cells, settings);
        EXPECT_FLOAT_EQ(resized.scale, c.scale);
        EXPECT_FLOAT_EQ(resized.maxZoom, 1 / c.scale) << "cells reach 120 units at the top of the range";
        EXPECT_FLOAT_EQ(resized.minZoom, 1);
        EXPECT_FLOAT_EQ(resized.zoom, c.zoom);
        EXPECT_NEAR(resized.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(resized.offset.y, c.offset.y, 1e-3f);
    }
}

// The test scene's 1000 x 1400 area at (500, 1000), fitted by the component.
class PictureAreaFitterTest : public ::testing::Test {
protected:
    GameTestScene scene;
    PictureInformation picture{Testing::GridPicture("grid", 30, 20, 3, [](int x, int) { return x / 10; })};

    void SetUp() override { scene.area->Object().AddComponent<PictureAreaFitter>(); }

    void Resize(Vector2 size) { scene.area->Rect().SetSizeDelta(size); }
    // The picture's width on screen.
    float PictureWidth() const {
        std::array<Vector2, 4> c = scene.game->PictureContentArea()->Rect().WorldCorners();
        return c[2].x - c[0].x;
    }
    float StartWidth(Vector2 area) const {
        const GameController& game = *scene.game;
        PictureAreaSettings settings{game.maxCellSize, game.maxStartingCellSize, game.minCellSizeForNumbers,
                                     game.edgePadding};
        return PictureAreaLayout::StartLayout(area.x, area.y, 30, 20, settings).scale * game.maxCellSize * 30;
    }
};

TEST_F(PictureAreaFitterTest, BeforeALevelAResizeLeavesTheAreaAlone) {
    Resize({1400, 1000});
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.area->CurrentZoom(), 1);
    EXPECT_FLOAT_EQ(scene.game->PictureContentArea()->Rect().LocalScale().x, 1);
}

TEST_F(PictureAreaFitterTest, ALevelFitsTheAreaAfterEveryResizeAndItsCellsStillPaint) {
    // Resized in the frame the level is set up, before its layout has run; then twice after it.
    scene.game->SetActivePictureInfo(&picture);
    scene.game->SetupLevel(picture);
    Resize({600, 900});
    scene.Frame();
    EXPECT_NEAR(PictureWidth(), StartWidth({600, 900}), 0.01f);
    struct Step {
        Vector2 size;
        Pos cell;
    };
    for (Step step : {Step{{1400, 700}, {25, 10}}, Step{{1000, 1400}, {28, 3}}}) {
        SCOPED_TRACE(step.size.x);
        Resize(step.size);
        EXPECT_NEAR(PictureWidth(), StartWidth(step.size), 0.01f) << "refitted at once";
        scene.game->SelectColor(2);
        scene.TapCell(step.cell.x, step.cell.y);
        EXPECT_EQ(picture.Progress()[step.cell.y][step.cell.x], -1);
    }
}

} // namespace
} // namespace Tovan::Hueset
