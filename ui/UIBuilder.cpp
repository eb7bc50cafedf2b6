// Helpers for building screens in code: placement, rounded panels from one sliced texture, labels.
#include "ui/UIBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

// Stateless helpers that place UI objects and give them a look. The placement helpers write the
// same three things on an object's rectangle, namely anchors, size delta and anchored position, so
// a later call replaces an earlier one. The texture makers compute white shapes pixel by pixel,
// with the outline held in alpha, and AddPanel draws a panel texture sliced and tinted. AddText
// creates a child, stretches it over the parent and sets up its label.
void UIBuilder::Stretch(SceneObject& object) {
    object.Rect().SetAnchors({0, 0}, {1, 1});
    object.Rect().SetSizeDelta({0, 0});
    object.Rect().SetAnchoredPosition({0, 0});
}

void UIBuilder::PlaceFromTopLeft(SceneObject& object, Vector2 centre, Vector2 size) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    // Anchored y grows upwards while the caller measures downwards, so a centre of {100, 40}
    // becomes {100, -40}.
    rect.SetAnchoredPosition({centre.x, -centre.y});
}

void UIBuilder::PlaceFromTopRight(SceneObject& object, Vector2 fromTopRight, Vector2 size) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({-fromTopRight.x, -fromTopRight.y});
}

void UIBuilder::Centre(SceneObject& object, Vector2 size, Vector2 offset) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
}

TexturePtr UIBuilder::RoundedPanelTexture(int cornerPixels) {
    // Two corners plus two middle pixels: 32 gives 66. The middle rows and columns are what
    // slicing can stretch.
    const int size = cornerPixels * 2 + 2;
    auto texture = std::make_shared<Texture>(size, size, FilterMode::Bilinear);
    const float radius = static_cast<float>(cornerPixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float py = static_cast<float>(y) + 0.5f;
            // The nearest point of the inner square, here 32 to 34 on both axes. Only pixels in
            // the corner areas differ from it on both axes, which is what rounds them.
            float cx = std::clamp(px, radius, static_cast<float>(size) - radius);
            float cy = std::clamp(py, radius, static_cast<float>(size) - radius);
            float distance = std::hypot(px - cx, py - cy);
            // The added half keeps straight edges opaque: an edge pixel's centre lies 31.5 from
            // the inner square, giving 32 - 31.5 + 0.5 = 1.
            texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(radius - distance + 0.5f, 0.0f, 1.0f)));
        }
    }
    texture->SetName("rounded_panel");
    texture->Apply();
    return texture;
}

TexturePtr UIBuilder::DiscTexture(int size) {
    auto texture = std::make_shared<Texture>(size, size, FilterMode::Bilinear);
    float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float distance =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            // With no added half, the fade stays inside the disc and alpha reaches 0 at the
            // radius.
            texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(radius - distance, 0.0f, 1.0f)));
        }
    }
    texture->SetName("disc");
    texture->Apply();
    return texture;
}

UIImage& UIBuilder::AddPanel(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius,
                             int cornerPixels) {
    auto* image = object.AddComponent<UIImage>();
    image->SetTexture(panel);
    float corner = static_cast<float>(cornerPixels);
    // The borders are in texture pixels and the last argument scales them to the wanted radius: 16
    // over 32 gives 0.5. cornerPixels must be non-zero and match the value the texture was built
    // with.
    image->SetSliced(corner, corner, corner, corner, cornerRadius / corner);
    image->SetColor(color);
    return *image;
}

UIText& UIBuilder::AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                           Color color, TextAnchor alignment, const std::string& font) {
    SceneObject& object = parent.CreateChild(name);
    Stretch(object);
    auto* label = object.AddComponent<UIText>();
    label->SetFont(font);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetText(text);
    return *label;
}

} // namespace Tovan
