// Tests of the canvas's scale factor in portrait, landscape and high-DPI windows.
#include "platform/ui/Canvas.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

struct CanvasCase {
    const char* name;
    Canvas::ScaleMode mode;
    int width, height;
    // Pixels per design unit. FitInside takes the smaller of width / 1080 and height / 1920, so
    // 1280 x 720 gives min(1.185, 0.375) = 0.375; ShorterSide takes the shorter side / 1080, here
    // 720 / 1080 = 2 / 3.
    float scale;
    // The screen size divided by the scale, so the side that did not set the scale may exceed the
    // design: 1280 / 0.375 is about 3413.
    Vector2 designSize;
};

TEST(Canvas, ScaleFactorsForPortraitLandscapeAndHighDpi) {
    using Mode = Canvas::ScaleMode;
    const CanvasCase cases[] = {
        {"portrait phone", Mode::FitInside, 720, 1280, 2.0f / 3, {1080, 1920}},
        {"landscape window keeps the whole design",
         Mode::FitInside,
         1280,
         720,
         0.375f,
         {1280 / 0.375f, 1920}},
        {"high-DPI portrait doubles the scale", Mode::FitInside, 1440, 2560, 4.0f / 3, {1080, 1920}},
        {"landscape by the shorter side", Mode::ShorterSide, 1280, 720, 2.0f / 3, {1920, 1080}},
        {"portrait by the shorter side", Mode::ShorterSide, 720, 1280, 2.0f / 3, {1080, 1920}},
    };
    for (const CanvasCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        SceneObject& root = scene.CreateObject("canvas");
        auto* canvas = root.AddComponent<Canvas>();
        canvas->scaleMode = c.mode;
        canvas->SetScreenSize(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(root.Rect().Size().x, c.designSize.x, 0.05f);
        EXPECT_NEAR(root.Rect().Size().y, c.designSize.y, 0.05f);
        // The canvas covers the screen exactly in pixels.
        EXPECT_NEAR(root.Rect().WorldCorners()[2].x, static_cast<float>(c.width), 0.05f);
        EXPECT_NEAR(root.Rect().WorldCorners()[2].y, static_cast<float>(c.height), 0.05f);
    }
}

} // namespace
} // namespace Tovan
