// Draws the game screen headless with a level on it, in portrait and landscape windows on a canvas
// that keeps a 1080-unit short side, tapping a swatch and a cell as a player would; checks the shots
// where the layout is fixed: the panel, the coins over it, the chosen swatch and the painted cell.
// With HUESET_SCREENSHOT_DIR set, the shots are kept there for looking at.
#include "app/GameLook.h"
#include "tests/app/GameScreenShotFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using B = GameScreenBuilder;
namespace Look = GameLook;

// 16 x 12 cells in four upright bands of colours 0 to 3, then eight colours not on the picture, so
// that the landscape palette has rows below the screen.
std::string Stripes() {
    std::string text = "1\nstripes\nFalse,0\nTrue,5\n16,12\n";
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            text += (x > 0 ? "," : "") + std::to_string(x / 4);
        }
        text += "\n";
    }
    text += "0.9,0.3,0.3\n0.2,0.4,0.9\n0.95,0.8,0.2\n0.3,0.7,0.4\n";
    for (int i = 0; i < 8; ++i) {
        text += fmt::format("{},0.5,0.6\n", 0.1f * static_cast<float>(i));
    }
    return text;
}

constexpr Color kBlue{0.2f, 0.4f, 0.9f, 1};

class GameScreenScreenshotTest : public Testing::GameScreenShotFixture {
protected:
    GameScreenScreenshotTest() : GameScreenShotFixture(Stripes()) {}
};

TEST_P(GameScreenScreenshotTest, TheChosenSwatchPaintsTheTappedCell) {
    Run("frames 3\nscreenshot start.png\nframes 1\n" + Tap(B::SwatchCentreOnScreen(1, design)) +
            Tap(Cell(5, 3)) + "screenshot painted.png\n",
        [](GameController& game) {
            EXPECT_EQ(game.SelectedColorIndex(), 1);
            EXPECT_EQ(game.ActivePictureInfo()->Progress()[3][5], -1) << "the tapped cell is painted";
        });
    TexturePtr start = Shot("start.png");
    TexturePtr painted = Shot("painted.png");
    ASSERT_TRUE(start && painted);
    // The panel's white card: beside the first power-up's outer end, and at the bottom.
    Vector2 bomb = B::BombCentreOnScreen(design);
    ExpectColor(*start, bomb - Vector2{B::IsLandscape(design) ? 146.0f : 180.0f, 0}, Look::kCard,
                "the panel beside the bomb");
    ExpectColor(*start, {design.x - 20, design.y - 12}, Look::kCard, "the panel's bottom-right corner");
    // The coins' pill lies over the panel in landscape, below the amount and right of the coin.
    ExpectColor(*start, {design.x - 80, 88 + 36}, Look::kChip, "the coin chip");
    // Swatch 2's disc shows its colour just below its number.
    ExpectColor(*start, B::SwatchCentreOnScreen(1, design) + Vector2{0, 44}, kBlue, "swatch 2");
    ExpectColor(*painted, Cell(5, 3), kBlue, "the painted cell");
}

// With the colour-blind aid on, each swatch shows its pattern under its number, and the selected
// colour's cells show it in their top-right corners: pixels of the pattern's light or dark ink
// where the plain screen shows only the swatch's or the cell's own colour.
TEST_P(GameScreenScreenshotTest, ThePatternsShowOnTheSwatchesAndTheSelectedColoursCells) {
    Run("frames 3\nscreenshot patterns.png\n", [](GameController&) {}, {Helper::ColorBlindAid});
    Run("frames 3\nscreenshot plain.png\n", [](GameController&) {});
    TexturePtr patterns = Shot("patterns.png");
    TexturePtr plain = Shot("plain.png");
    ASSERT_TRUE(patterns && plain);
    // Pixels of a box, given by its centre and size in design units, that differ between the shots.
    auto differing = [&](Vector2 centre, float size) {
        int count = 0;
        for (float y = centre.y - size / 2; y < centre.y + size / 2; y += 1 / scale) {
            for (float x = centre.x - size / 2; x < centre.x + size / 2; x += 1 / scale) {
                Color32 a = Tovan::Testing::PixelFromTop(*patterns, x * scale, y * scale);
                Color32 b = Tovan::Testing::PixelFromTop(*plain, x * scale, y * scale);
                count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
            }
        }
        return count;
    };
    for (int swatch = 0; swatch < 3; ++swatch) {
        SCOPED_TRACE(swatch);
        EXPECT_GT(differing(B::SwatchCentreOnScreen(swatch, design) + Vector2{0, 44}, 40), 8)
            << "the swatch's pattern";
        EXPECT_EQ(differing(B::SwatchCentreOnScreen(swatch, design) - Vector2{0, 44}, 20), 0)
            << "nothing else on the swatch changes";
    }
    float cell = Cell(1, 0).x - Cell(0, 0).x;
    // Colour 1 (index 0) is selected: its cells carry the pattern, colour 2's do not.
    EXPECT_GT(differing(Cell(1, 5) + Vector2{0.28f * cell, -0.28f * cell}, cell * 0.3f), 4)
        << "a selected cell";
    EXPECT_EQ(differing(Cell(5, 5) + Vector2{0.28f * cell, -0.28f * cell}, cell * 0.3f), 0) << "another cell";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, GameScreenScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2400}, std::pair{1280, 720},
                                           std::pair{2400, 1080}),
                         Testing::WindowSizeName);

} // namespace
} // namespace Tovan::Hueset
