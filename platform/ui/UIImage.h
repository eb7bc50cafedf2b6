// An element that shows a texture, a region of one (a sprite), or a plain colour. Sliced images
// keep their borders at a fixed size while the middle stretches (rounded panels and buttons).
#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace Tovan {

class UIImage : public Cloneable<UIImage, Graphic> {
public:
    enum class Type { Simple, Sliced };

    const TexturePtr& GetTexture() const { return texture; }
    // Shows the whole texture (or the region set with SetRegion); null shows the plain colour.
    void SetTexture(TexturePtr value);
    // The part of the texture to show, in texture coordinates 0..1 (origin bottom-left).
    void SetRegion(const Rectangle& uv);
    const Rectangle& Region() const { return region; }

    // Sliced drawing: borders in texture pixels (left, bottom, right, top) shown at
    // `borderScale` design units per pixel.
    void SetSliced(float left, float bottom, float right, float top, float borderScale = 1);
    void SetSimple();
    Type GetType() const { return type; }
    // Keeps the texture's aspect ratio inside the rectangle (letterboxed), for Simple images.
    void SetPreserveAspect(bool value);

protected:
    void PopulateMesh(std::vector<MeshPart>& parts) override;

private:
    TexturePtr texture;
    Rectangle region{0, 0, 1, 1};
    Type type = Type::Simple;
    float border[4] = {0, 0, 0, 0};
    float borderScale = 1;
    bool preserveAspect = false;
};

} // namespace Tovan
