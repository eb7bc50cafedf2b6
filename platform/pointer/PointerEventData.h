// What a pointer handler receives: which pointer, where it is, where it was pressed, and the
// objects the event system tracks for it.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/pointer/PointerButton.h"

namespace Tovan {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    // The button that pressed this pointer; Left for fingers and for hover and wheel events.
    PointerButton button = PointerButton::Left;
    // Current screen position in pixels (origin bottom-left).
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel scroll of this event (wheel events only); positive y scrolls content down.
    Vector2 scrollDelta;
    // The object under the pointer when the event was made (the topmost input-catching graphic).
    SceneObject* hitObject = nullptr;
    // The object that received the press, and the one that receives drags.
    SceneObject* pressObject = nullptr;
    SceneObject* dragObject = nullptr;
    bool dragging = false;
    // A release here still counts as a click (the pointer has not started dragging).
    bool eligibleForClick = false;
    // A handler may set this so that the remaining handlers of a bubbling event are skipped.
    bool used = false;
};

} // namespace Tovan
