// What the toolkit demo shows at its 720 x 1280 design size, checked pixel by pixel on a shot: the
// scene test that runs the frame loop in the test binary and the end-to-end run of the real game
// binary read the same places, so both prove the same drawing.
#pragma once

#include "app/DemoScene.h"
#include "app/GameLook.h"
#include "platform/render/Texture.h"
#include "tests/platform/ScreenshotPixels.h"

#include <gtest/gtest.h>

namespace Tovan::Testing {

// The size of window the checks' places are measured in.
constexpr int kDemoShotWidth = 720;
constexpr int kDemoShotHeight = 1280;
// The button's own colour, and how far each channel of a shot may be from a colour the scene drew.
constexpr Color kDemoButton = Color::FromBytes(45, 55, 72);
constexpr int kDemoShotTolerance = 2;

inline void ExpectDemoColor(const Texture& shot, int x, int yFromTop, Color expected, const char* what) {
    ExpectPixelColor(shot, x, yFromTop, expected, kDemoShotTolerance, what);
}

// Whether any pixel on the row `yFromTop` between `fromX` and `toX` is exactly `ink`.
inline bool InkOnLine(const Texture& shot, int fromX, int toX, int yFromTop, Color32 ink) {
    for (int x = fromX; x < toX; ++x) {
        if (PixelFromTop(shot, x, yFromTop) == ink) {
            return true;
        }
    }
    return false;
}

// The demo as it is built, before anything is pressed: the header panel with its title's white
// glyphs, the background, the swatch's first colour, the button, the checker picture clipped to a
// disc and the list's first two rows with their labels.
inline void ExpectDemoAsBuilt(const Texture& shot) {
    ASSERT_EQ(shot.Width(), kDemoShotWidth);
    ASSERT_EQ(shot.Height(), kDemoShotHeight);
    ExpectDemoColor(shot, 10, 10, Hueset::GameLook::kToolkitHeader, "header");
    EXPECT_TRUE(InkOnLine(shot, 100, 620, 80, Color32{255, 255, 255, 255})) << "the title's white glyphs";
    ExpectDemoColor(shot, 360, 570, Hueset::GameLook::kPaper, "background");
    ExpectDemoColor(shot, 600, 300, Hueset::GameLook::kSampleColors[0], "swatch before the tap");
    ExpectDemoColor(shot, 430, 400, kDemoButton, "button keeps its own colour");
    EXPECT_TRUE(InkOnLine(shot, 440, 640, 440, Color32{255, 255, 255, 255})) << "the button's label";
    // The disc mask hides the picture's corner but not its middle.
    ExpectDemoColor(shot, 70, 230, Hueset::GameLook::kPaper, "masked-out corner");
    Color32 middle = PixelFromTop(shot, 165, 325);
    EXPECT_EQ(middle.a, 255);
    EXPECT_NE(middle, Hueset::GameLook::kPaper.ToColor32()) << "the picture inside the disc";
    // First list row, right of its label, and the second row's shade.
    ExpectDemoColor(shot, 600, 660, Hueset::GameLook::kCard, "first row");
    ExpectDemoColor(shot, 600, 760, Hueset::GameLook::kDemoRowOdd, "second row");
    EXPECT_TRUE(InkOnLine(shot, 40, 200, 666, kDemoButton.ToColor32())) << "the first row's label";
}

// The swatch in its second colour, as a press of the button leaves it.
inline void ExpectDemoRecoloured(const Texture& shot) {
    ExpectDemoColor(shot, 600, 300, Hueset::GameLook::kPrimary, "swatch after the tap");
}

} // namespace Tovan::Testing
