// A value between a minimum and a maximum, picked by pressing or dragging along a track, shown by a
// fill that grows with the value and a handle that sits at it.
#pragma once

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace Tovan {

class SceneObject;
class UIRect;

// The track is the handle's parent (else the fill's parent, else the slider's own rectangle). The
// slider owns the anchors of the fill and the handle along its axis: the fill spans from the start
// of the track to the value, the handle's anchors sit at the value; their size deltas stay as set.
// A press on the handle keeps the handle under the pointer instead of jumping to it.
class UISlider : public Cloneable<UISlider>, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UISlider() = default;
    // Copies settings, links and value; not the callbacks connected to the original.
    UISlider(const UISlider& other);

    float minValue = 0;
    float maxValue = 1;
    // Rounds the value to whole numbers.
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Shown from the start of the track to the value; may be null.
    SceneObject* fillRect = nullptr;
    // Shown at the value; may be null.
    SceneObject* handleRect = nullptr;
    // Whether pointer presses and drags change the value.
    bool interactable = true;

    // Emitted with the new value when it changes by SetValue or by the pointer.
    Signal<float> onValueChanged;

    float Value() const { return value; }
    // Clamps to the range (and rounds for whole numbers); emits onValueChanged when the value changed.
    void SetValue(float newValue);
    // The same without emitting (for showing a value loaded from elsewhere).
    void SetValueWithoutNotify(float newValue);
    // The value as 0..1 of the range; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    // Settings and links changed at run time take effect here (the value is clamped again and redrawn).
    void OnUpdate() override;

private:
    void Set(float newValue, bool notify);
    float Validated(float candidate) const;
    int Axis() const;
    bool Reversed() const;
    UIRect& Track() const;
    // The normalized value under a screen point, the grab offset taken off.
    bool NormalizedAt(Vector2 screenPoint, float& normalized) const;
    void UpdateVisuals();

    float value = 0;
    // Where along the track, from the handle's centre, the handle was grabbed.
    float grabOffset = 0;
    struct Settings {
        float minValue = 0;
        float maxValue = 1;
        bool wholeNumbers = false;
        Direction direction = Direction::LeftToRight;
        SceneObject* fillRect = nullptr;
        SceneObject* handleRect = nullptr;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const { return {minValue, maxValue, wholeNumbers, direction, fillRect, handleRect}; }
    Settings applied;
};

} // namespace Tovan
