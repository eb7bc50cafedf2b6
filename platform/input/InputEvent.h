// Raw input as a backend (SDL window, headless script) reports it, before the event system routes
// it to UI elements. Screen positions are in pixels with the origin at the bottom-left, y up.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/pointer/PointerButton.h"

#include <string>

namespace Tovan {

enum class InputEventType {
    PointerDown,     // a mouse button or a finger went down
    PointerMove,     // a pressed pointer (or the hovering mouse) moved
    PointerUp,       // released
    PointerCancel,   // the system took the pointer away (window lost focus, touch cancelled)
    Wheel,           // mouse wheel; `wheel` holds the scroll amount, positive y away from the user
    BackKey,         // Escape, or a phone's back button
    DebugConsoleKey, // F12: show or hide the testers' debug console (it ignores it unless switched on)
    FileDropped,     // a file was dropped on the window; `path` holds it
    TextInput,       // typed text (a key, a phone keyboard's word, an input method's result); `text` holds it
    EraseKey,        // Backspace: the character before the caret goes
    Quit,            // the window was closed or the process was asked to end
    Pause,           // the app went to the background (minimised, hidden)
    Resume,          // the app came back
    Resize,          // the screen size changed; the engine reads the new size from the backend
};

// Pointer id of the mouse (whichever of its buttons is down) and of the first finger.
constexpr int kPrimaryPointerId = 0;

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int pointerId = kPrimaryPointerId;
    Vector2 position;
    Vector2 wheel;
    std::string path;
    // The button of a pointer press, and of that pointer's moves, release and cancel; Left for
    // fingers and for a mouse that hovers.
    PointerButton button = PointerButton::Left;
    // UTF-8 text of a TextInput.
    std::string text;
};

} // namespace Tovan
