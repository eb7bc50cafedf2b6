// A component that draws its element with a material of one tint colour, outside the UI's own
// graphics; the colour tweens of such renderers reach the material through it.
#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace Tovan {

class MaterialRenderer : public Component {
public:
    // The material's tint colour.
    virtual Color MaterialColor() const = 0;
    // Replaces the material's tint colour.
    virtual void SetMaterialColor(const Color& color) = 0;

protected:
    MaterialRenderer() = default;
    MaterialRenderer(const MaterialRenderer& other) : Component(other) {}
};

} // namespace Tovan
