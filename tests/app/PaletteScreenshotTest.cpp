// Looks at the palette as a player does, in portrait and landscape windows: the chosen swatch
// shows its colour itself, ringed, and the number on every swatch reads against its fill, on the
// palette's lightest and darkest colours alike, chosen or not.
#include "tests/app/GameScreenShotFixture.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

// Five colours in upright bands: a pale yellow (the lightest), red, black (the darkest), white
// and a strong yellow.
constexpr Color kPaleYellow{1, 0.95f, 0.6f, 1};
constexpr Color kRed{0.85f, 0.2f, 0.2f, 1};

std::string Extremes() {
    std::string text = "1\nextremes\nFalse,0\nTrue,5\n10,8\n";
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            text += (x > 0 ? "," : "") + std::to_string(x / 2);
        }
        text += "\n";
    }
    return text + "1,0.95,0.6\n0.85,0.2,0.2\n0,0,0\n1,1,1\n1,0.85,0\n";
}

class PaletteScreenshotTest : public Testing::GameScreenShotFixture {
protected:
    PaletteScreenshotTest() : GameScreenShotFixture(Extremes()) {}

    // The number's square on a swatch: inside its disc, around the digits.
    float NumberContrast(const Texture& shot, int swatch) const {
        return ContrastIn(shot, B::SwatchCentreOnScreen(swatch, design), 64);
    }
    // A tap on swatch `index`, the mouse then moved off it so that it shows no hover.
    std::string Choose(int index) const {
        Vector2 away = B::PictureAreaOnScreen(design).Center();
        return Tap(B::SwatchCentreOnScreen(index, design)) +
               fmt::format("move 0 {} {}\nframes 2\n", away.x * scale, away.y * scale);
    }
    // A point of a swatch's disc clear of its number.
    Vector2 Fill(int swatch) const { return B::SwatchCentreOnScreen(swatch, design) + Vector2{0, 46}; }
};

TEST_P(PaletteScreenshotTest, TheChosenSwatchShowsItsOwnColourAndEveryNumberReads) {
    Run("frames 3\nscreenshot pale_chosen.png\n" + Choose(1) + "screenshot red_chosen.png\n" + Choose(2) +
            "screenshot black_chosen.png\n",
        [](GameController& game) { EXPECT_EQ(game.SelectedColorIndex(), 2); });
    TexturePtr pale = Shot("pale_chosen.png");
    TexturePtr red = Shot("red_chosen.png");
    TexturePtr black = Shot("black_chosen.png");
    ASSERT_TRUE(pale && red && black);

    ExpectColor(*pale, Fill(0), kPaleYellow, "the chosen pale yellow swatch");
    ExpectColor(*red, Fill(1), kRed, "the chosen red swatch");
    ExpectColor(*red, Fill(0), kPaleYellow, "the pale yellow swatch once another is chosen");
    ExpectColor(*black, Fill(2), Color::Black(), "the chosen black swatch");

    struct Case {
        const char* what;
        const Texture* shot;
        int swatch;
    };
    const Case cases[] = {
        {"pale yellow, chosen", pale.get(), 0},
        {"pale yellow", red.get(), 0},
        {"black", pale.get(), 2},
        {"black, chosen", black.get(), 2},
        {"white", pale.get(), 3},
        {"strong yellow", pale.get(), 4},
        {"red, chosen", red.get(), 1},
    };
    for (const Case& c : cases) {
        EXPECT_GE(NumberContrast(*c.shot, c.swatch), 4.5f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, PaletteScreenshotTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1920, 1080}),
                         Testing::WindowSizeName);

} // namespace
} // namespace Tovan::Hueset
