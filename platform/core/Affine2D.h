// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty), enough for UI rectangles with
// position, rotation about z and scale.
#pragma once

#include "platform/core/Vector2.h"

#include <cmath>
#include <numbers>

namespace Tovan {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    // Translate * rotate(degrees, counter-clockwise) * scale, the order a UI rectangle composes.
    static Affine2D FromTRS(Vector2 translation, float degrees, Vector2 scale) {
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        float cosine = degrees == 0 ? 1.0f : std::cos(radians);
        float sine = degrees == 0 ? 0.0f : std::sin(radians);
        return {cosine * scale.x, sine * scale.x, -sine * scale.y,
                cosine * scale.y, translation.x,  translation.y};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this * other: applies `other` first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }

    // The inverse; false (and identity) when the transform collapses an axis (a zero scale).
    bool Inverse(Affine2D& result) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            result = {};
            return false;
        }
        float inv = 1.0f / det;
        result = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    // Scale of the x axis, used to size text glyphs for the screen.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

// An axis-aligned rectangle by its bottom-left corner and size.
struct Rectangle {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rectangle& o) const {
        return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y;
    }
    static constexpr Rectangle FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static constexpr Rectangle Intersect(const Rectangle& p, const Rectangle& q) {
        float minX = p.x > q.x ? p.x : q.x;
        float minY = p.y > q.y ? p.y : q.y;
        float maxX = p.XMax() < q.XMax() ? p.XMax() : q.XMax();
        float maxY = p.YMax() < q.YMax() ? p.YMax() : q.YMax();
        if (maxX < minX) {
            maxX = minX;
        }
        if (maxY < minY) {
            maxY = minY;
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rectangle&) const = default;
};

} // namespace Tovan
