// Value handling, pointer tracking and fill/handle placement of the slider.
#include "platform/ui/UISlider.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

namespace {

// Picks the coordinate along the slider's axis, with the same numbering as Axis(): 0 for x, 1 for
// y.
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

// fillRect and handleRect still point at the original's objects after this copy, until
// RemapReferences swaps them. applied and grabOffset keep their defaults; OnEnable fills applied
// in.
UISlider::UISlider(const UISlider& other)
    : Cloneable<UISlider>(other), minValue(other.minValue), maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers), direction(other.direction), fillRect(other.fillRect),
      handleRect(other.handleRect), interactable(other.interactable), value(other.value) {}

void UISlider::SetValue(float newValue) {
    Set(newValue, true);
}

void UISlider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

// Works for a range that runs backwards too: with minValue 10, maxValue 0 and value 7.5 it gives
// -2.5 / -10 = 0.25. An empty range returns early because it would divide by zero.
float UISlider::NormalizedValue() const {
    if (maxValue == minValue) {
        return 0;
    }
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UISlider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        Log::Warning("[UISlider] SetNormalizedValue: not a number on {}", Name());
        return;
    }
    // For a range of 2 to 10, 0.25 becomes 2 + 8 * 0.25 = 4. Set still applies the rounding.
    Set(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f), true);
}

void UISlider::OnPointerDown(PointerEventData& event) {
    if (!interactable) {
        return;
    }
    // Cleared on each accepted press, so a press beside the handle does not inherit the offset of
    // an earlier grab and moves the value straight to the pointer.
    grabOffset = 0;
    UIRect& track = Track();
    Vector2 pointer;
    Vector2 handleCentre;
    if (handleRect != nullptr && handleRect->Rect().ContainsScreenPoint(event.position) &&
        track.ScreenPointToLocal(event.position, pointer)) {
        Rectangle local = handleRect->Rect().LocalRect();
        Vector2 centre = handleRect->Rect().LocalToWorld().Apply(local.Min() + local.Size() * 0.5f);
        if (track.ScreenPointToLocal(centre, handleCentre)) {
            // Both points are in the track's local space here. With the handle's centre at 40 and
            // the press at 43 the offset is 3, which NormalizedAt takes off again during the press
            // and the drags after it.
            grabOffset = Along(pointer, Axis()) - Along(handleCentre, Axis());
        }
    }
    float normalized = 0;
    if (NormalizedAt(event.position, normalized)) {
        SetNormalizedValue(normalized);
    }
}

void UISlider::OnDrag(PointerEventData& event) {
    float normalized = 0;
    if (interactable && NormalizedAt(event.position, normalized)) {
        SetNormalizedValue(normalized);
    }
}

void UISlider::RemapReferences(const CloneMap& map) {
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
}

void UISlider::OnEnable() {
    // Recorded first so that the next OnUpdate does not take the starting settings for a change.
    // The value is corrected without emitting onValueChanged.
    applied = Current();
    value = Validated(value);
    UpdateVisuals();
}

void UISlider::OnUpdate() {
    if (applied == Current()) {
        return;
    }
    applied = Current();
    Set(value, true);
    // Needed besides Set, which returns early when the value stays the same, although a new
    // direction, range or link still moves the fill and handle.
    UpdateVisuals();
}

void UISlider::Set(float newValue, bool notify) {
    if (std::isnan(newValue)) {
        Log::Warning("[UISlider] SetValue: not a number on {}", Name());
        return;
    }
    float validated = Validated(newValue);
    if (validated == value) {
        return;
    }
    // The value and visuals are updated before the signal goes out, so a listener reading Value()
    // sees the new one. A listener that sets the same value again ends at the equality test above.
    value = validated;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Emit(value);
    }
}

float UISlider::Validated(float candidate) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float result = std::clamp(candidate, low, high);
    return wholeNumbers ? std::round(result) : result;
}

int UISlider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool UISlider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

UIRect& UISlider::Track() const {
    if (handleRect != nullptr && handleRect->Parent() != nullptr) {
        return handleRect->Parent()->Rect();
    }
    if (fillRect != nullptr && fillRect->Parent() != nullptr) {
        return fillRect->Parent()->Rect();
    }
    return Object().Rect();
}

bool UISlider::NormalizedAt(Vector2 screenPoint, float& normalized) const {
    UIRect& track = Track();
    Vector2 local;
    if (!track.ScreenPointToLocal(screenPoint, local)) {
        return false;
    }
    Rectangle rect = track.LocalRect();
    int axis = Axis();
    float length = Along(rect.Size(), axis);
    // A collapsed track has no positions to tell apart and would divide by zero; the callers then
    // leave the value alone.
    if (length <= 0) {
        return false;
    }
    // With the track starting at -100, a length of 200, the pointer at 53 and a grab offset of 3,
    // t is (53 - 3 + 100) / 200 = 0.75, or 0.25 once reversed.
    float t = std::clamp((Along(local, axis) - grabOffset - Along(rect.Min(), axis)) / length, 0.0f, 1.0f);
    normalized = Reversed() ? 1 - t : t;
    return true;
}

void UISlider::UpdateVisuals() {
    int axis = Axis();
    float t = NormalizedValue();
    // From here t is a position on the track, not the share of the range: 0.25 on a reversed track
    // sits at 0.75, so the fill covers 0.75 to 1.
    if (Reversed()) {
        t = 1 - t;
    }
    if (fillRect != nullptr) {
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        // The fill always starts at the slider's start, which is the far end of a reversed track.
        if (Reversed()) {
            (axis == 0 ? min.x : min.y) = t;
        } else {
            (axis == 0 ? max.x : max.y) = t;
        }
        fillRect->Rect().SetAnchors(min, max);
    }
    if (handleRect != nullptr) {
        // Both anchors meet at t along the axis, while 0 and 1 on the other axis stretch the
        // handle's anchors across the track.
        Vector2 min{0, 0};
        Vector2 max{1, 1};
        (axis == 0 ? min.x : min.y) = t;
        (axis == 0 ? max.x : max.y) = t;
        handleRect->Rect().SetAnchors(min, max);
    }
}

} // namespace Tovan
