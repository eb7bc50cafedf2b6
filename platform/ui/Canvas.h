// The root of a UI tree: maps design units to screen pixels. Its object's rectangle covers the
// screen in design units and is scaled by the scale factor, so world space is screen pixels.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

namespace Tovan {

class Canvas : public Cloneable<Canvas> {
public:
    enum class ScaleMode {
        // The whole reference resolution fits inside the screen (a portrait design stays whole,
        // pillarboxed, in a landscape window).
        FitInside,
        // The reference's shorter side maps to the screen's shorter side: a landscape window gets
        // a wide canvas of the same height in design units, for layouts anchored to its edges.
        ShorterSide,
    };

    // The design size the screens are laid out for (a portrait phone by default).
    Vector2 referenceResolution{1080, 1920};
    // Canvases draw in ascending order; input reaches the highest first.
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::FitInside;

    // Lays the canvas out for a screen of this many pixels, with the scale factor of the scale
    // mode; either grows on high-DPI screens, whose pixel sizes are larger.
    void SetScreenSize(int pixelWidth, int pixelHeight);
    float ScaleFactor() const { return scaleFactor; }
    Vector2 ScreenSize() const { return screenSize; }
    // Overrides the computed scale factor (0 returns to the computed one).
    void SetScaleFactorOverride(float value);

private:
    void Apply();

    Vector2 screenSize{1080, 1920};
    float scaleFactor = 1;
    float scaleOverride = 0;
};

} // namespace Tovan
