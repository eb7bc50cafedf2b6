// Reads the numbers on the picture as a player sees them: zoomed by the wheel to where they have
// just faded in fully, on the darkest colours a picture can have, chosen and not chosen, in
// portrait and landscape windows.
#include "app/GameScene.h"
#include "tests/app/GameScreenShotFixture.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

// 6 x 6 cells: black in the left half, navy in the right. Black is the colour chosen as the level
// opens, so its cells carry the selection's shade as well.
std::string BlackAndNavy() {
    std::string text = "1\nblack_and_navy\nFalse,0\nTrue,5\n6,6\n";
    for (int y = 0; y < 6; ++y) {
        text += "0,0,0,1,1,1\n";
    }
    return text + "0,0,0\n0.1,0.12,0.35\n";
}

class PictureNumbersScreenshotTest : public Testing::GameScreenShotFixture {
protected:
    PictureNumbersScreenshotTest() : GameScreenShotFixture(BlackAndNavy()) {}
};

TEST_P(PictureNumbersScreenshotTest, NumbersReadOnTheDarkestCellsOnceFadedIn) {
    const PictureAreaSettings& settings = GameScene::kPictureArea;
    float fadedIn =
        settings.minCellSizeForNumbers + 0.8f * (settings.maxCellSize - settings.minCellSizeForNumbers);
    float zoom = fadedIn / OpeningCell() * 1.002f;
    Vector2 middle = B::PictureAreaOnScreen(design).Center();
    Run("frames 3\n" + ZoomBy(middle, zoom) + "screenshot faded_in.png\n", [](GameController&) {});
    TexturePtr shot = Shot("faded_in.png");
    ASSERT_TRUE(shot);
    // Inside the cell, clear of the grid lines: its ground and its number's darkest stroke.
    float inside = fadedIn * 0.7f;
    EXPECT_GE(ContrastIn(*shot, Cell(1, 2, zoom), inside), 4.5f) << "a number on the chosen colour's cell";
    EXPECT_GE(ContrastIn(*shot, Cell(4, 2, zoom), inside), 4.5f) << "a number on another colour's cell";
    // Near a corner, clear of the number: the chosen colour's ground against the other colour's.
    Vector2 corner{-0.4f * fadedIn, -0.4f * fadedIn};
    Color chosen = Seen(*shot, Cell(1, 2, zoom) + corner);
    Color other = Seen(*shot, Cell(4, 2, zoom) + corner);
    EXPECT_GE(TextureUtilities::GetContrastRatio(chosen, other), 1.4f)
        << "the chosen colour's cells stand out";
    EXPECT_GE(TextureUtilities::GetContrastRatio(other, Color::Black()), 12.0f)
        << "unpainted cells are light";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, PictureNumbersScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1920, 1080}),
                         Testing::WindowSizeName);

} // namespace
} // namespace Tovan::Hueset
