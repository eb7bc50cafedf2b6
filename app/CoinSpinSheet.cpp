// Draws the turning coin's sprite sheet, frame by frame, with antialiased ellipses.
#include "app/CoinSpinSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovan::Hueset {

namespace {

// How much of a pixel an ellipse of these half-axes covers around the point (dx, dy) from its
// centre: a one-pixel soft edge, so the coin stays smooth at every width.
float Coverage(float dx, float dy, float halfWidth, float halfHeight) {
    if (halfWidth <= 0 || halfHeight <= 0) {
        return 0;
    }
    float nx = dx / halfWidth;
    float ny = dy / halfHeight;
    float distance = std::sqrt(nx * nx + ny * ny);
    // Distance to the edge in pixels, measured along the narrower axis.
    float edge = (1 - distance) * std::min(halfWidth, halfHeight);
    return std::clamp(edge + 0.5f, 0.0f, 1.0f);
}

} // namespace

TexturePtr CoinSpinSheet::Make(int frames, int side, Color rim, Color face) {
    frames = std::max(frames, 1);
    side = std::max(side, 4);
    auto texture = std::make_shared<Texture>(frames * side, side, FilterMode::Bilinear);
    float radius = static_cast<float>(side) * 0.5f - 1;
    Color shine = Color(std::min(face.r + 0.12f, 1.0f), std::min(face.g + 0.12f, 1.0f),
                        std::min(face.b + 0.12f, 1.0f), face.a);
    for (int frame = 0; frame < frames; ++frame) {
        double angle = 2 * std::numbers::pi * frame / frames;
        float turn = static_cast<float>(std::cos(angle));
        // Never thinner than a sliver: a coin seen edge-on still shows its rim.
        float halfWidth = std::max(radius * std::abs(turn), 1.5f);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                float dx = static_cast<float>(x) + 0.5f - static_cast<float>(side) * 0.5f;
                float dy = static_cast<float>(y) + 0.5f - static_cast<float>(side) * 0.5f;
                float outer = Coverage(dx, dy, halfWidth, radius);
                float inner = Coverage(dx, dy, halfWidth * 0.74f, radius * 0.74f);
                // The face's half towards the light swaps sides as the coin turns its back.
                bool lit = (dx < 0) == (turn >= 0);
                Color faceColor = lit ? shine : face;
                Color color{rim.r + (faceColor.r - rim.r) * inner, rim.g + (faceColor.g - rim.g) * inner,
                            rim.b + (faceColor.b - rim.b) * inner, outer};
                texture->SetPixel(frame * side + x, y, color);
            }
        }
    }
    texture->SetName("coin_spin");
    texture->Apply();
    return texture;
}

} // namespace Tovan::Hueset
