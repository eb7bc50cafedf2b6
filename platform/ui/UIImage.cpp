// Image elements: the quad of a texture or sprite region, and the nine-slice mesh.
#include "platform/ui/UIImage.h"

#include "platform/scene/UIRect.h"

#include <algorithm>

namespace Tovan {

// Builds an image's mesh as a single quad or as up to nine cells cut by the borders. The setters
// only store values and mark the vertices dirty. The geometry is worked out later in PopulateMesh,
// from the rectangle, texture and settings as they are then, and goes out as one MeshPart.
void UIImage::SetTexture(TexturePtr value) {
    texture = std::move(value);
    SetVerticesDirty();
}

void UIImage::SetRegion(const Rectangle& uv) {
    region = uv;
    SetVerticesDirty();
}

void UIImage::SetSliced(float left, float bottom, float right, float top, float scale) {
    type = Type::Sliced;
    border[0] = left;
    border[1] = bottom;
    border[2] = right;
    border[3] = top;
    borderScale = scale;
    SetVerticesDirty();
}

void UIImage::SetSimple() {
    type = Type::Simple;
    SetVerticesDirty();
}

void UIImage::SetPreserveAspect(bool value) {
    preserveAspect = value;
    SetVerticesDirty();
}

void UIImage::PopulateMesh(std::vector<MeshPart>& parts) {
    MeshPart part;
    part.texture = texture.get();
    Color32 color = GetColor().ToColor32();
    Rectangle rect = Rect().LocalRect();
    // A sliced image without a texture also ends here, since the border coordinates below divide
    // by the texture's size.
    if (type == Type::Simple || !texture) {
        if (preserveAspect && texture) {
            // Measured on the region's pixels: the left half of a 200x100 texture has aspect 1.
            float textureAspect = (region.width * static_cast<float>(texture->Width())) /
                                  std::max(1e-6f, region.height * static_cast<float>(texture->Height()));
            float rectAspect = rect.width / std::max(1e-6f, rect.height);
            // Aspect 2 in a 100x100 rectangle gives height 50, moved up by 25 to stay centred.
            if (textureAspect > rectAspect) {
                float height = rect.width / textureAspect;
                rect = {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
            } else {
                float width = rect.height * textureAspect;
                rect = {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
            }
        }
        AddQuad(part, rect, region, color);
        parts.push_back(std::move(part));
        return;
    }
    // Nine patches: the corners keep their size, edges stretch one way, the middle both ways.
    float texW = static_cast<float>(texture->Width());
    float texH = static_cast<float>(texture->Height());
    float left = border[0] * borderScale, bottom = border[1] * borderScale;
    float right = border[2] * borderScale, top = border[3] * borderScale;
    // Borders shrink together when the rectangle is smaller than they are.
    float shrinkX = std::min(1.0f, rect.width / std::max(1e-6f, left + right));
    float shrinkY = std::min(1.0f, rect.height / std::max(1e-6f, bottom + top));
    // Left and right of 30 each in a width of 40 shrink by 40/60 to about 20 each, leaving no
    // middle.
    left *= shrinkX;
    right *= shrinkX;
    bottom *= shrinkY;
    top *= shrinkY;
    float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    // These use the unscaled borders, so a shrunken corner still shows its whole piece of texture.
    // A 16 pixel border on a 64 pixel texture spans 0.25.
    float us[4] = {region.x, region.x + border[0] / texW, region.XMax() - border[2] / texW, region.XMax()};
    float vs[4] = {region.y, region.y + border[1] / texH, region.YMax() - border[3] / texH, region.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rectangle cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // A border of 0 gives empty cells, which add no quads.
            if (cell.width <= 0 || cell.height <= 0) {
                continue;
            }
            Rectangle uv{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            AddQuad(part, cell, uv, color);
        }
    }
    parts.push_back(std::move(part));
}

} // namespace Tovan
