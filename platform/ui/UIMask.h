// Clipping of an element's descendants. UIMask clips them to the alpha of the graphic on the same
// object (pixels where it is transparent hide them); RectMask clips them to the rectangle and also
// skips drawing children that lie wholly outside it.
#pragma once

#include "platform/scene/Component.h"

namespace Tovan {

class UIMask : public Cloneable<UIMask> {
public:
    // Whether the masking graphic is drawn itself, or only shapes the mask.
    bool showMaskGraphic = true;
    // Texture alpha at or below this is outside the mask.
    float alphaCutoff = 0.01f;
    UIRole Role() const override { return UIRole::Mask; }
};

class RectMask : public Cloneable<RectMask> {
public:
    UIRole Role() const override { return UIRole::RectMask; }
};

} // namespace Tovan
