// UI rectangles: the local rectangle from anchors and pivot, world corners and screen conversions.
#include "platform/scene/UIRect.h"

#include "platform/scene/SceneObject.h"

namespace Tovan {

// Turns anchors, pivot, anchored position and size delta into sizes, positions and transforms. No
// derived value is stored: Size and LocalPosition ask the parent's rectangle on each call, and
// Size climbs as far as the root, where the size delta is the whole size. The setters write the
// fields and report through Changed to the owning object, saying whether the size may differ.
// CopyPlacementFrom writes the fields without such a report and leaves the owner as it was.
void UIRect::CopyPlacementFrom(const UIRect& other) {
    anchorMin = other.anchorMin;
    anchorMax = other.anchorMax;
    pivot = other.pivot;
    anchoredPosition = other.anchoredPosition;
    sizeDelta = other.sizeDelta;
    localScale = other.localScale;
    localRotation = other.localRotation;
}

void UIRect::Changed(bool sizeChanged) {
    owner->NotifyRectChanged(sizeChanged);
}

void UIRect::SetAnchorMin(Vector2 value) {
    if (value != anchorMin) {
        anchorMin = value;
        Changed(true);
    }
}

void UIRect::SetAnchorMax(Vector2 value) {
    if (value != anchorMax) {
        anchorMax = value;
        Changed(true);
    }
}

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change under one notification; setting them one by one could send two, the
    // first with a half-changed pair.
    if (min != anchorMin || max != anchorMax) {
        anchorMin = min;
        anchorMax = max;
        Changed(true);
    }
}

void UIRect::SetPivot(Vector2 value) {
    if (value != pivot) {
        pivot = value;
        // Size does not read the pivot, so the rectangle shifts but keeps its size.
        Changed(false);
    }
}

void UIRect::SetAnchoredPosition(Vector2 value) {
    if (value != anchoredPosition) {
        anchoredPosition = value;
        Changed(false);
    }
}

void UIRect::SetSizeDelta(Vector2 value) {
    if (value != sizeDelta) {
        sizeDelta = value;
        Changed(true);
    }
}

void UIRect::SetLocalScale(Vector3 value) {
    if (value != localScale) {
        localScale = value;
        Changed(false);
    }
}

void UIRect::SetLocalRotation(Vector3 value) {
    if (value != localRotation) {
        localRotation = value;
        Changed(false);
    }
}

void UIRect::SetOffsetMin(Vector2 value) {
    // Measured before either field changes, because OffsetMin reads both of them.
    Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    // The position takes the rest of the change so that the upper-right corner stays put. With
    // pivot 0.5, size 100 and position 0, moving the lower offset from -50 to -30 gives size 80
    // and position 10, and the upper offset is still 50.
    anchoredPosition += Vector2::Scale(offset, Vector2(1, 1) - pivot);
    Changed(true);
}

void UIRect::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    // Only the pivot's share of the growth moves the position, which keeps OffsetMin unchanged:
    // with pivot 0.25, growing by 40 moves it by 10.
    anchoredPosition += Vector2::Scale(offset, pivot);
    Changed(true);
}

Vector2 UIRect::Size() const {
    const SceneObject* parent = owner->Parent();
    if (parent == nullptr) {
        return sizeDelta;
    }
    Vector2 parentSize = parent->Rect().Size();
    return Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
}

void UIRect::SetSizeWithCurrentAnchors(int axis, float size) {
    const SceneObject* parent = owner->Parent();
    Vector2 parentSize = parent != nullptr ? parent->Rect().Size() : Vector2{};
    Vector2 delta = sizeDelta;
    if (axis == 0) {
        // Solves Size for the delta: in a parent 400 wide with anchors at 0.25 and 0.75, a width
        // of 300 needs a delta of 100. Without a parent the delta is the size itself.
        delta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    }
    SetSizeDelta(delta);
}

void UIRect::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
}

Rectangle UIRect::LocalRect() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 UIRect::LocalPosition() const {
    const SceneObject* parent = owner->Parent();
    if (parent == nullptr) {
        return anchoredPosition;
    }
    Rectangle parentRect = parent->Rect().LocalRect();
    // The point between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with pivot 0.5
    // give 0.4. When both anchors coincide it is the anchor itself.
    Vector2 anchorReference = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorReference) + anchoredPosition;
}

void UIRect::SetLocalPosition(Vector2 position) {
    // Adds the distance still missing, since the anchor part of LocalPosition does not depend on
    // the anchored position. To go from 50 to 30 with an anchored position of 10, it becomes -10.
    SetAnchoredPosition(anchoredPosition + (position - LocalPosition()));
}

Affine2D UIRect::LocalToParent() const {
    return Affine2D::FromTRS(LocalPosition(), localRotation.z, {localScale.x, localScale.y});
}

Affine2D UIRect::LocalToParentIn(Vector2 parentSize, Vector2 parentPivot) const {
    Vector2 anchorReference = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    // Agrees with LocalPosition: the parent's lower-left corner lies at minus its pivot times its
    // size, which is folded into the factor here.
    Vector2 position = Vector2::Scale(parentSize, anchorReference - parentPivot) + anchoredPosition;
    if (owner->Parent() == nullptr) {
        position = anchoredPosition;
    }
    return Affine2D::FromTRS(position, localRotation.z, {localScale.x, localScale.y});
}

Affine2D UIRect::LocalToWorld() const {
    Affine2D result = LocalToParent();
    for (const SceneObject* node = owner->Parent(); node != nullptr; node = node->Parent()) {
        // Each ancestor multiplies from the left, so a point passes through the nearest parent
        // first and the root last.
        result = node->Rect().LocalToParent() * result;
    }
    return result;
}

std::array<Vector2, 4> UIRect::WorldCorners() const {
    Affine2D world = LocalToWorld();
    Rectangle local = LocalRect();
    return {world.Apply({local.x, local.y}), world.Apply({local.x, local.YMax()}),
            world.Apply({local.XMax(), local.YMax()}), world.Apply({local.XMax(), local.y})};
}

bool UIRect::ScreenPointToLocal(Vector2 screenPoint, Vector2& localPoint) const {
    Affine2D inverse;
    if (!LocalToWorld().Inverse(inverse)) {
        localPoint = {};
        return false;
    }
    localPoint = inverse.Apply(screenPoint);
    return true;
}

bool UIRect::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    // The test runs in local space, so a turned rectangle is tested by its real outline, and a
    // collapsed one contains no point.
    return ScreenPointToLocal(screenPoint, local) && LocalRect().Contains(local);
}

} // namespace Tovan
