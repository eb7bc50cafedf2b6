// The small pieces the game's screens are built from: rounded panels, discs, coins and coin chips,
// icon labels and the check mark, all cut from a few textures made once per scene.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

#include <string>

namespace Tovan {
class SceneObject;
class UIImage;
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class GameSceneWidgets {
public:
    // Makes the shared textures: the rounded panel, the disc and the check mark.
    GameSceneWidgets();

    // A rounded panel of this colour on the object, corners `cornerRadius` design units.
    UIImage& Panel(SceneObject& object, Color color, float cornerRadius) const;
    // A new child disc of `diameter` centred `offset` from the parent's centre.
    UIImage& Disc(SceneObject& parent, const std::string& name, float diameter, Color color,
                  Vector2 offset = {}) const;
    // A gold coin (rim and face) as a new child, centred `offset` from the parent's centre.
    SceneObject& Coin(SceneObject& parent, float diameter, Vector2 offset = {}) const;
    // A pale gold pill on `chip` with a coin at its left and the amount's text beside it; returns
    // the text. The chip's size must be set first.
    UIText& CoinChip(SceneObject& chip, float fontSize) const;
    // An icon glyph of the icon font filling a new child.
    static UIText& Icon(SceneObject& parent, const std::string& name, const char* glyph, float size,
                        Color color);
    // A check mark image filling a new child, white so that it takes its tint.
    UIImage& CheckMark(SceneObject& parent, const std::string& name, float size) const;

    // A thin ring of this colour as a new child, `diameter` across the outside.
    UIImage& Ring(SceneObject& parent, const std::string& name, float diameter, Color color) const;

    // A white check mark with soft edges on a transparent square of `size` pixels.
    static TexturePtr CheckMarkTexture(int size);
    // A white ring with soft edges on a transparent square of `size` pixels, its band
    // `thicknessFraction` of the radius wide.
    static TexturePtr RingTexture(int size, float thicknessFraction);

    const TexturePtr& PanelTexture() const { return panel; }
    const TexturePtr& DiscTexture() const { return disc; }

private:
    TexturePtr panel;
    TexturePtr disc;
    TexturePtr check;
    TexturePtr ring;
};

} // namespace Tovan::Hueset
