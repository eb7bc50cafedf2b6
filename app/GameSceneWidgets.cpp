// The shared pieces of the game's screens and the procedural check mark.
#include "app/GameSceneWidgets.h"

#include "app/GameLook.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/UIBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

namespace {

namespace Look = GameLook;

// Distance from p to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    // Projects p onto the line through a and b, with t the fraction of the way along. Clamping t
    // makes points beyond either end measure to that end, which gives strokes round caps. The
    // points a and b must differ, or the division is by zero.
    Vector2 ab = b - a;
    float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return Vector2::Distance(p, a + ab * t);
}

} // namespace

GameSceneWidgets::GameSceneWidgets()
    : panel(UIBuilder::RoundedPanelTexture()), disc(UIBuilder::DiscTexture(128)), check(CheckMarkTexture(96)),
      ring(RingTexture(192, 0.09f)) {}

UIImage& GameSceneWidgets::Panel(SceneObject& object, Color color, float cornerRadius) const {
    return UIBuilder::AddPanel(object, panel, color, cornerRadius);
}

UIImage& GameSceneWidgets::Disc(SceneObject& parent, const std::string& name, float diameter, Color color,
                                Vector2 offset) const {
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::Centre(object, {diameter, diameter}, offset);
    auto* image = object.AddComponent<UIImage>();
    image->SetTexture(disc);
    image->SetColor(color);
    // The disc is decoration and takes no presses; a button built on one needs a graphic of its
    // own to be hit.
    image->raycastTarget = false;
    return *image;
}

SceneObject& GameSceneWidgets::Coin(SceneObject& parent, float diameter, Vector2 offset) const {
    UIImage& rim = Disc(parent, "coin", diameter, Look::kCoinRim, offset);
    // The face is a child of the rim, so moving or hiding the returned object takes both. A coin
    // 100 across has a face of 74, leaving 13 of rim all round.
    Disc(rim.Object(), "face", diameter * 0.74f, Look::kCoin);
    return rim.Object();
}

UIText& GameSceneWidgets::CoinChip(SceneObject& chip, float fontSize) const {
    // The size delta equals the chip's size only while its anchors coincide; on stretched anchors
    // it is the difference from the parent's size.
    Vector2 size = chip.Rect().SizeDelta();
    Panel(chip, Look::kChip, size.y / 2).raycastTarget = false;
    float coin = size.y * 0.64f;
    // The coin shares its centre with the pill's rounded left end. On a 260 by 100 chip it is 64
    // across at x = -80, with a gap of 18 to the left, top and bottom.
    Coin(chip, coin, {-size.x / 2 + size.y / 2, 0});
    UIText& amount = UIBuilder::AddText(chip, "amount", "", fontSize, Look::kInk, TextAnchor::MiddleCenter,
                                        Look::kBoldFont);
    // The amount is centred in what the coin leaves of the pill.
    amount.Rect().SetOffsetMin({size.y * 0.85f, 0});
    // On a chip 100 high the insets are 85 at the left, just past the coin's right edge at 82, and
    // 20 at the right.
    amount.Rect().SetOffsetMax({-size.y * 0.2f, 0});
    return amount;
}

UIText& GameSceneWidgets::Icon(SceneObject& parent, const std::string& name, const char* glyph, float size,
                               Color color) {
    return UIBuilder::AddText(parent, name, glyph, size, color, TextAnchor::MiddleCenter, Look::kIconFont);
}

UIImage& GameSceneWidgets::CheckMark(SceneObject& parent, const std::string& name, float size) const {
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::Centre(object, {size, size});
    auto* image = object.AddComponent<UIImage>();
    image->SetTexture(check);
    image->raycastTarget = false;
    return *image;
}

UIImage& GameSceneWidgets::Ring(SceneObject& parent, const std::string& name, float diameter,
                                Color color) const {
    SceneObject& object = parent.CreateChild(name);
    UIBuilder::Centre(object, {diameter, diameter});
    auto* image = object.AddComponent<UIImage>();
    image->SetTexture(ring);
    image->SetColor(color);
    image->raycastTarget = false;
    return *image;
}

TexturePtr GameSceneWidgets::RingTexture(int size, float thicknessFraction) {
    auto texture = std::make_shared<Texture>(size, size, FilterMode::Bilinear);
    // Half the side serves as both the outer radius and the centre's coordinate on each axis.
    float outer = static_cast<float>(size) * 0.5f;
    float inner = outer * (1 - thicknessFraction);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The added half measures from the pixel's centre, which keeps the ring symmetrical.
            float d = std::hypot(static_cast<float>(x) + 0.5f - outer, static_cast<float>(y) + 0.5f - outer);
            // The smaller distance to the two edges is positive inside the band and negative
            // outside; the added half spreads each edge over one pixel. With size 192 and fraction
            // 0.09 the radii are 96 and 87.36: d = 92 gives 1, d = 96 gives 0.5 and d = 97 gives
            // 0.
            float alpha = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, Color(1, 1, 1, alpha));
        }
    }
    texture->SetName("ring");
    texture->Apply();
    return texture;
}

TexturePtr GameSceneWidgets::CheckMarkTexture(int size) {
    auto texture = std::make_shared<Texture>(size, size, FilterMode::Bilinear);
    float s = static_cast<float>(size);
    // Two strokes meeting low and left of the centre, as a hand-drawn tick.
    Vector2 start{0.2f * s, 0.52f * s};
    // The lowest y of the three points, as rows count upwards from the bottom of the image.
    Vector2 corner{0.42f * s, 0.3f * s};
    Vector2 end{0.8f * s, 0.72f * s};
    float halfWidth = 0.075f * s;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Taking the nearer stroke joins the two without a seam or a denser patch where they
            // overlap at the corner.
            float d = std::min(SegmentDistance(p, start, corner), SegmentDistance(p, corner, end));
            // At size 96 the half width is 7.2, so a pixel is opaque up to 6.7 from the stroke's
            // middle line and clear from 7.7.
            texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(halfWidth - d + 0.5f, 0.0f, 1.0f)));
        }
    }
    texture->SetName("check_mark");
    texture->Apply();
    return texture;
}

} // namespace Tovan::Hueset
