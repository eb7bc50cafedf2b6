// An on/off switch drawn as a knob on a track: pressing the right half (or sliding the knob past the
// middle) turns it on, the left half off. The knob slides to its end with an eased animation while
// its colour and the on/off labels blend with its position.
//
// Set the links (handle, handleSlideArea, the graphics) before the element first becomes active: it
// then shows defaultIsOn, unless something has set it already.
#pragma once

#include "platform/core/Color.h"
#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Signal.h"
#include "ui/UIComponentBase.h"

#include <memory>
#include <optional>

namespace Tovan {

class Canvas;
class Graphic;
class UIText;

class ToggleSlider : public Cloneable<ToggleSlider, UIComponentBase>,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler,
                     public IPointerCancelHandler {
public:
    // Scene settings
    // Shown when nothing has set the toggle before it first becomes active.
    bool defaultIsOn = true;
    // The knob; a child of the track anchored at its middle.
    UIRect* handle = nullptr;
    // The track: the knob's x runs from -width/2 (off) to +width/2 (on).
    UIRect* handleSlideArea = nullptr;
    // Seconds of the knob's slide; 0 or less jumps.
    float handleAnimSpeed = 0.15f;
    // Whether the knob follows the finger while pressed (else a press decides at once).
    bool handleFollowsMouse = true;
    // Coloured with the blend of the two colours below; may be null.
    Graphic* handleColorGraphic = nullptr;
    Color handleOnColor = Color::White();
    Color handleOffColor = Color::White();
    // Faded in with the on state and out with the off state; either may be null.
    UIText* onText = nullptr;
    UIText* offText = nullptr;
    // The canvas the toggle is drawn on (it stands in for a camera); found when it first becomes active.
    Canvas* canvasCamera = nullptr;

    // State
    // A finger is down on the toggle.
    bool isHandleMoving = false;
    // The knob's slide is running.
    bool isHandleAnimating = false;
    // SetToggle has run at least once.
    bool toggleHasBeenSet = false;
    // Raised with the new state on every SetToggle, also when it did not change. A copy of the
    // toggle starts with no listeners.
    Signal<bool> OnValueChanged;

    ToggleSlider() = default;
    // Copies settings and state, not OnValueChanged and not a press or slide in progress.
    ToggleSlider(const ToggleSlider& other);

    bool IsOn() const { return isOn; }
    // Sets the state, tells OnValueChanged, and moves the knob to its end: sliding when `animate` and
    // handleAnimSpeed is above 0, else at once (stopping a slide under way).
    void SetToggle(bool on, bool animate);
    // SetToggle(!IsOn(), true); bindable to a button.
    void Toggle();

    // Pointer input; positions are taken into the track's space and clamped to its ends.
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    // The system took the finger away: the knob goes back to the current state, which stays.
    void OnPointerCancel(PointerEventData& event) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    // A finger still down when the toggle is switched off is let go; the state stays.
    void OnDisable() override;
    // While the finger is down: the knob follows it.
    void OnUpdate() override;
    // While the finger is down or the knob slides: the colours follow the knob, after this frame's
    // animations have moved it.
    void OnEndOfFrame() override;

private:
    float HalfWidth() const;
    // x of a screen point from the track's middle, clamped to its ends; none while the track is
    // collapsed.
    std::optional<float> TrackX(Vector2 screenPoint) const;
    void HandleMove(float x);
    void HandleEnd(float x);
    // Moves the knob to the end for `on`, sliding or at once.
    void MoveHandleTo(bool on, bool animate);
    void StopSlide();
    void SetHandleX(float x);
    // Colours for a knob position t between 0 (off) and 1 (on).
    void SetColors(float t);
    float HandleT() const;

    bool isOn = false;
    bool activatedOnce = false;
    int pressedPointer = -1;
    // The knob's slide calls back when it ends; it must not reach a toggle that is gone.
    std::shared_ptr<char> lifetime = std::make_shared<char>(0);
};

} // namespace Tovan
