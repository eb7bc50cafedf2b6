// The canvas's scale factor from the screen size and the design size.
#include "platform/ui/Canvas.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Tovan {

// Every change of screen size or override goes through Apply, which recomputes the scale factor
// and resizes the root rectangle to match. Sizes are raised to at least 1 pixel, so a minimised
// window still gives a non-empty rectangle.
void Canvas::SetScreenSize(int pixelWidth, int pixelHeight) {
    screenSize = {static_cast<float>(std::max(1, pixelWidth)), static_cast<float>(std::max(1, pixelHeight))};
    Apply();
}

void Canvas::SetScaleFactorOverride(float value) {
    scaleOverride = value;
    Apply();
}

void Canvas::Apply() {
    // A 1080x1920 design on a 1920x1080 screen gives min(1.78, 0.5625) = 0.5625 with FitInside,
    // and 1080 / 1080 = 1 with ShorterSide.
    float fit =
        scaleMode == ScaleMode::FitInside
            ? std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y)
            : std::min(screenSize.x, screenSize.y) / std::min(referenceResolution.x, referenceResolution.y);
    scaleFactor = scaleOverride > 0 ? scaleOverride : std::max(fit, 0.01f);
    UIRect& rect = Rect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(screenSize / scaleFactor);
    rect.SetAnchoredPosition(screenSize * 0.5f);
    rect.SetLocalScale({scaleFactor, scaleFactor, 1});
}

} // namespace Tovan
