// The root of a UI tree: maps design units to screen pixels. Its object's rectangle covers the
// screen in design units and is scaled by the scale factor, so world space is screen pixels.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

namespace Tovan {

class Canvas : public Cloneable<Canvas> {
public:
    // The design size the screens are laid out for (a portrait phone by default).
    Vector2 referenceResolution{1080, 1920};
    // Canvases draw in ascending order; input reaches the highest first.
    int sortingOrder = 0;

    // Lays the canvas out for a screen of this many pixels. The scale factor is the largest that
    // fits the reference resolution inside the screen, so a portrait design stays whole in a
    // landscape window and grows on high-DPI screens.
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
