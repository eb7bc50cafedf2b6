// Small helpers for building screens in code: placing elements, rounded panels from one sliced
// texture, and labels. Scene builders and popup builders share them so every panel has the same
// corners and every label the same defaults.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/text/TextLayout.h"

#include <string>

namespace Tovan {

class SceneObject;
class UIImage;
class UIText;

class UIBuilder {
public:
    // Corner radius, in texture pixels, of the panel texture.
    static constexpr int kPanelCornerPixels = 32;

    // Makes the object cover its parent exactly.
    static void Stretch(SceneObject& object);
    // Anchors the object at its parent's top-left corner and places its centre at `centre`,
    // measured right and down from that corner, as design mock-ups read.
    static void PlaceFromTopLeft(SceneObject& object, Vector2 centre, Vector2 size);
    // Anchors the object at its parent's top-right corner, its centre `fromTopRight` to the left
    // of and below that corner, so it keeps its distance from the right edge at any width.
    static void PlaceFromTopRight(SceneObject& object, Vector2 fromTopRight, Vector2 size);
    // Anchors the object at its parent's centre, its own centre `offset` from there.
    static void Centre(SceneObject& object, Vector2 size, Vector2 offset = {});

    // A white rounded square with a soft one-pixel edge, to be drawn sliced and tinted.
    static TexturePtr RoundedPanelTexture(int cornerPixels = kPanelCornerPixels);
    // A white disc with a soft edge.
    static TexturePtr DiscTexture(int size);

    // Gives the object a rounded panel of this colour whose corners are `cornerRadius` design units.
    static UIImage& AddPanel(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius,
                             int cornerPixels = kPanelCornerPixels);
    // A label filling a new child of `parent`, in `font` as the font library names it: the
    // framework knows no font of its own, so the caller's look always says which.
    static UIText& AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                           Color color, TextAnchor alignment, const std::string& font);
};

} // namespace Tovan
