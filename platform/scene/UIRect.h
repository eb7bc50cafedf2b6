// The placement of a scene object inside its parent: anchors, pivot, anchored position, size,
// offsets, scale and rotation, with the derived local rectangle, world corners and conversions.
// World space is screen pixels with the origin at the bottom-left (the canvas maps design units to it).
#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Vector2.h"

#include <array>

namespace Tovan {

class SceneObject;

class UIRect {
public:
    explicit UIRect(SceneObject& owner) : owner(&owner) {}
    UIRect(const UIRect&) = delete;
    UIRect& operator=(const UIRect&) = delete;
    // Copies the placement of another rectangle (used when cloning objects).
    void CopyPlacementFrom(const UIRect& other);

    // Positioning and sizing
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    // Size beyond what the anchors give: the whole size for point anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector3 LocalScale() const { return localScale; }
    // Euler angles in degrees; only z turns a UI rectangle, x and y are kept for callers that set them.
    Vector3 LocalRotation() const { return localRotation; }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetLocalScale(Vector3 value);
    void SetLocalRotation(Vector3 value);

    // Distance of the lower-left / upper-right corner from the lower-left / upper-right anchor.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2(1, 1) - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The final size: the parent's size between the anchors plus the size delta.
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vector2 size);
    // The rectangle in local space, the pivot at the origin.
    Rectangle LocalRect() const;
    // Where the pivot sits in the parent's local space.
    Vector2 LocalPosition() const;
    // Moves the pivot to a point of the parent's local space by changing the anchored position.
    void SetLocalPosition(Vector2 position);

    // Transforms
    Affine2D LocalToParent() const;
    // The same for a parent of known size and pivot: tree walks pass these down instead of
    // asking each parent again.
    Vector2 SizeIn(Vector2 parentSize) const {
        return Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
    }
    Affine2D LocalToParentIn(Vector2 parentSize, Vector2 parentPivot) const;
    Affine2D LocalToWorld() const;
    // World position of the pivot.
    Vector2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> WorldCorners() const;
    // Converts a screen point into local space; false when the rectangle is collapsed (zero scale).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    SceneObject& Object() const { return *owner; }

private:
    friend class SceneObject;
    void Changed(bool sizeChanged);

    SceneObject* owner;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    Vector3 localRotation{0, 0, 0};
};

} // namespace Tovan
