// The knob's position, its slide and colours, and the press, drag and release of the finger.
#include "ui/ToggleSlider.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIText.h"
#include "ui/UIAnimation.h"

#include <algorithm>

namespace Tovan {

// Runs an on/off switch whose knob is pressed, dragged or slid along a track. Pointer events
// become a track position in TrackX, HandleMove follows the finger or decides at once, and
// HandleEnd picks the side. A change of state goes through SetToggle, which raises OnValueChanged
// and then moves the knob. OnEndOfFrame blends the colours from the knob's position while it
// moves. A copy takes over the settings and state, but not a press or slide in progress.
ToggleSlider::ToggleSlider(const ToggleSlider& other)
    : Cloneable(other), defaultIsOn(other.defaultIsOn), handle(other.handle),
      handleSlideArea(other.handleSlideArea), handleAnimSpeed(other.handleAnimSpeed),
      handleFollowsMouse(other.handleFollowsMouse), handleColorGraphic(other.handleColorGraphic),
      handleOnColor(other.handleOnColor), handleOffColor(other.handleOffColor), onText(other.onText),
      offText(other.offText), canvasCamera(other.canvasCamera), toggleHasBeenSet(other.toggleHasBeenSet),
      isOn(other.isOn), activatedOnce(other.activatedOnce) {}

void ToggleSlider::OnEnable() {
    if (activatedOnce) {
        return;
    }
    activatedOnce = true;
    canvasCamera = Object().GetComponentInParent<Canvas>();
    // A SetToggle call made before the first enable wins over the default. Otherwise the default
    // is applied through SetToggle, so listeners hear of it too.
    if (!toggleHasBeenSet) {
        SetToggle(defaultIsOn, false);
    }
}

void ToggleSlider::OnDisable() {
    if (!isHandleMoving) {
        return;
    }
    // Ends the press here, since OnPointerDown refuses a new one while this flag is set. The knob
    // jumps back to the end that matches isOn.
    isHandleMoving = false;
    pressedPointer = -1;
    MoveHandleTo(isOn, false);
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    toggleHasBeenSet = true;
    isOn = on;
    // Raised even when the value is the same as before; isOn is already updated, but the knob has
    // not yet moved.
    OnValueChanged.Emit(on);
    MoveHandleTo(on, animate);
}

void ToggleSlider::Toggle() {
    SetToggle(!isOn, true);
}

float ToggleSlider::HalfWidth() const {
    return handleSlideArea != nullptr ? handleSlideArea->Width() * 0.5f : 0.0f;
}

void ToggleSlider::MoveHandleTo(bool on, bool animate) {
    if (handle == nullptr || handleSlideArea == nullptr) {
        SetColors(on ? 1.0f : 0.0f);
        return;
    }
    // The track's middle is 0: with a width of 80 the knob rests at 40 when on and at -40 when
    // off.
    float target = on ? HalfWidth() : -HalfWidth();
    // A knob that is not on screen could not slide until shown again; it jumps instead.
    if (!animate || handleAnimSpeed <= 0 || !handle->Object().ActiveInHierarchy()) {
        StopSlide();
        SetHandleX(target);
        SetColors(on ? 1.0f : 0.0f);
        return;
    }
    UIAnimation& slide = UIAnimation::PositionX(*handle, target, handleAnimSpeed);
    slide.style = UIAnimation::Style::EaseOut;
    // The callback captures a raw this, and the slide belongs to the knob's object, so the expired
    // token stops it from touching a switch that is gone.
    std::weak_ptr<char> alive = lifetime;
    slide.OnAnimationFinished = [this, alive, on](SceneObject&) {
        if (alive.expired()) {
            return;
        }
        isHandleAnimating = false;
        SetColors(on ? 1.0f : 0.0f);
    };
    // While this is set, OnEndOfFrame recolours from the knob's position; the callback clears it
    // and sets the exact end colours.
    isHandleAnimating = true;
    slide.Play();
}

void ToggleSlider::StopSlide() {
    if (handle != nullptr) {
        for (UIAnimation* animation : handle->Object().GetComponents<UIAnimation>()) {
            // Only horizontal slides are ended; other animations on the knob keep running.
            if (animation->type == UIAnimation::Type::PositionX && !animation->isDestroyed) {
                // Stopped first, so that it cannot move the knob again during this frame.
                animation->Stop();
                animation->DestroyAnimation();
            }
        }
    }
    isHandleAnimating = false;
}

void ToggleSlider::SetHandleX(float x) {
    // Callers check handle for null first.
    handle->SetAnchoredPosition({x, 0});
}

float ToggleSlider::HandleT() const {
    float half = HalfWidth();
    // Without a knob, or with a track of no width, the state stands in for the position, which
    // also avoids a division by zero.
    if (handle == nullptr || half <= 0) {
        return isOn ? 1.0f : 0.0f;
    }
    // With a half width of 40, a knob at 20 gives (20 + 40) / 80 = 0.75.
    return std::clamp((handle->AnchoredPosition().x + half) / (2 * half), 0.0f, 1.0f);
}

void ToggleSlider::SetColors(float t) {
    if (handleColorGraphic != nullptr) {
        handleColorGraphic->SetColor(Color::Lerp(handleOffColor, handleOnColor, t));
    }
    if (onText != nullptr) {
        Color color = onText->GetColor();
        // Only the alpha changes, so the two labels cross-fade in their own colours: at 0.75 the
        // on label has alpha 0.75 and the off label 0.25.
        color.a = t;
        onText->SetColor(color);
    }
    if (offText != nullptr) {
        Color color = offText->GetColor();
        color.a = 1 - t;
        offText->SetColor(color);
    }
}

void ToggleSlider::OnUpdate() {
    // Without handleFollowsMouse, HandleMove would decide the state, so this polling is kept to
    // the following mode.
    if (isHandleMoving && handleFollowsMouse) {
        // Drags that start on the knob go to the knob's handle, so the finger is followed here.
        if (EventSystem* events = EventSystem::Find(GetScene())) {
            for (const EventSystem::Touch& touch : events->Touches()) {
                if (touch.pointerId == pressedPointer) {
                    if (std::optional<float> x = TrackX(touch.position)) {
                        HandleMove(*x);
                    }
                }
            }
        }
    }
}

void ToggleSlider::OnEndOfFrame() {
    if (isHandleMoving || isHandleAnimating) {
        SetColors(HandleT());
    }
}

std::optional<float> ToggleSlider::TrackX(Vector2 screenPoint) const {
    if (handleSlideArea == nullptr) {
        return std::nullopt;
    }
    Vector2 local;
    if (!handleSlideArea->ScreenPointToLocal(screenPoint, local)) {
        return std::nullopt;
    }
    float half = HalfWidth();
    // Subtracting the rectangle's centre makes 0 the middle wherever the pivot is. On a track of
    // width 80 centred at 40, a local x of 70 gives 30, and 100 gives 60, clamped to 40.
    return std::clamp(local.x - handleSlideArea->LocalRect().Center().x, -half, half);
}

void ToggleSlider::HandleMove(float x) {
    // When the knob does not follow, the state flips as soon as the finger is on the other half,
    // without waiting for the release.
    if (!handleFollowsMouse) {
        HandleEnd(x);
        return;
    }
    if (handle != nullptr) {
        // A running slide would keep pulling the knob away from the finger.
        StopSlide();
        SetHandleX(x);
    }
}

void ToggleSlider::HandleEnd(float x) {
    // The exact middle counts as off.
    if (x > 0 && !isOn) {
        SetToggle(true, true);
    } else if (x <= 0 && isOn) {
        SetToggle(false, true);
    } else if (handle != nullptr && handleSlideArea != nullptr && !isHandleAnimating &&
               handle->AnchoredPosition().x != (isOn ? HalfWidth() : -HalfWidth())) {
        // The knob was let go on the side it started from: it goes back to its end, and the state,
        // which did not change, is not told again.
        MoveHandleTo(isOn, true);
    }
}

void ToggleSlider::OnPointerDown(PointerEventData& event) {
    if (isHandleMoving) {
        return; // a second finger while the first is down
    }
    isHandleMoving = true;
    pressedPointer = event.pointerId;
    if (std::optional<float> x = TrackX(event.position)) {
        HandleMove(*x);
    }
}

void ToggleSlider::OnDrag(PointerEventData& event) {
    if (!isHandleMoving || event.pointerId != pressedPointer) {
        return;
    }
    if (std::optional<float> x = TrackX(event.position)) {
        HandleMove(*x);
    }
}

void ToggleSlider::OnPointerUp(PointerEventData& event) {
    if (!isHandleMoving || event.pointerId != pressedPointer) {
        return;
    }
    isHandleMoving = false;
    pressedPointer = -1;
    std::optional<float> x = TrackX(event.position);
    // If the release point cannot be mapped to the track, the knob's own position decides.
    HandleEnd(x ? *x : (handle != nullptr ? handle->AnchoredPosition().x : 0.0f));
}

void ToggleSlider::OnPointerCancel(PointerEventData& event) {
    if (!isHandleMoving || event.pointerId != pressedPointer) {
        return;
    }
    isHandleMoving = false;
    pressedPointer = -1;
    // A cancelled press does not pick a side: the knob returns to the end for isOn and no signal
    // is raised.
    MoveHandleTo(isOn, true);
}

void ToggleSlider::RemapReferences(const CloneMap& map) {
    UIComponentBase::RemapReferences(map);
    if (handle != nullptr) {
        // The rectangle is reached through its scene object, so the object is remapped and the
        // rectangle taken from the result.
        handle = &map.Remap(&handle->Object())->Rect();
    }
    if (handleSlideArea != nullptr) {
        handleSlideArea = &map.Remap(&handleSlideArea->Object())->Rect();
    }
    handleColorGraphic = map.Remap(handleColorGraphic);
    onText = map.Remap(onText);
    offText = map.Remap(offText);
    canvasCamera = map.Remap(canvasCamera);
}

} // namespace Tovan
