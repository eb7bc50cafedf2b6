// SDL's window coordinates have their origin at the top-left in window units; the engine's are
// drawable pixels from the bottom-left, so every position is scaled and flipped here.
//
// Sections: the screen; translating SDL events (mouse, window, fingers); cancelling and pausing;
// coordinates; finger and pointer ids.
#include "platform/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace Tovan {

void SdlEventTranslator::SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    pixelWidth = static_cast<float>(std::max(drawableWidth, 1));
    pixelHeight = static_cast<float>(std::max(drawableHeight, 1));
    scaleX = pixelWidth / static_cast<float>(windowWidth);
    scaleY = pixelHeight / static_cast<float>(windowHeight);
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, events);
        return;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        mousePosition = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if (FingerHoldsMousePointer()) {
            return; // the mouse would drag the finger's press
        }
        InputEvent input;
        input.type = InputEventType::PointerMove;
        input.pointerId = kPrimaryPointerId;
        input.position = mousePosition;
        input.button = mouseButton.value_or(PointerButton::Left);
        events.push_back(input);
        return;
    }
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& wheel = event.wheel;
        if (wheel.which == SDL_TOUCH_MOUSEID) {
            return;
        }
#if SDL_VERSION_ATLEAST(2, 26, 0)
        mousePosition = FromWindow(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
#endif
        InputEvent input;
        input.type = InputEventType::Wheel;
        input.pointerId = kPrimaryPointerId;
        input.position = mousePosition;
        // Values stay as the system reports them, so a "natural scrolling" preference is honoured.
        input.wheel = Vector2(wheel.preciseX, wheel.preciseY);
        events.push_back(input);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateFinger(event.tfinger, event.type, events);
        return;
    case SDL_KEYDOWN: {
        SDL_Scancode key = event.key.keysym.scancode;
        // A held erase key goes on erasing, as in any text field.
        if (key == SDL_SCANCODE_BACKSPACE) {
            events.push_back(InputEvent{InputEventType::EraseKey});
            return;
        }
        // A held key repeats; one press must go back one step only.
        if (event.key.repeat != 0) {
            return;
        }
        if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) {
            events.push_back(InputEvent{InputEventType::BackKey});
        } else if (key == SDL_SCANCODE_F12) {
            events.push_back(InputEvent{InputEventType::DebugConsoleKey});
        }
        return;
    }
    case SDL_TEXTINPUT: {
        InputEvent typed{InputEventType::TextInput};
        typed.text = event.text.text;
        events.push_back(typed);
        return;
    }
    case SDL_DROPFILE: {
        if (event.drop.file == nullptr) {
            return;
        }
        InputEvent input;
        input.type = InputEventType::FileDropped;
        input.path = event.drop.file;
        events.push_back(input);
        return;
    }
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events.push_back(InputEvent{InputEventType::Quit});
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, events);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, events);
        return;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, events);
        return;
    default:
        return;
    }
}

void SdlEventTranslator::TranslateMouseButton(const SDL_MouseButtonEvent& event, bool down,
                                              std::vector<InputEvent>& events) {
    std::optional<PointerButton> button = ButtonOf(event.button);
    if (event.which == SDL_TOUCH_MOUSEID || !button) {
        return; // a touch already reported, or a side button that means nothing here
    }
    mousePosition = FromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
    if (down) {
        // The mouse is one pointer: the button that pressed it keeps it until it is released, and
        // a finger that already holds its id keeps that. So a left press during a right-button pan
        // neither paints nor ends the pan, and its release is dropped with it.
        if (mouseButton || FingerHoldsMousePointer()) {
            return;
        }
        mouseButton = button;
    } else {
        // Also a release whose press was cancelled (focus loss) and so means nothing any more.
        if (mouseButton != button) {
            return;
        }
        mouseButton.reset();
    }
    InputEvent input;
    input.type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
    input.pointerId = kPrimaryPointerId;
    input.position = mousePosition;
    input.button = *button;
    events.push_back(input);
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& window,
                                              std::vector<InputEvent>& events) {
    switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        SetPaused(true, events);
        return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        SetPaused(false, events);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        CancelPointers(events);
        return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        // A new display can change the pixel density without changing the window size.
        events.push_back(InputEvent{InputEventType::Resize});
        return;
    default:
        return;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& touch, Uint32 type,
                                         std::vector<InputEvent>& events) {
    if (touch.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    Finger* finger = FindFinger(touch.touchId, touch.fingerId);
    InputEvent input;
    input.position = FromNormalised(touch.x, touch.y);
    if (type == SDL_FINGERDOWN) {
        if (finger == nullptr) {
            fingers.push_back(Finger{touch.touchId, touch.fingerId, FreePointerId()});
            finger = &fingers.back();
        }
        input.type = InputEventType::PointerDown;
        input.pointerId = finger->pointerId;
        events.push_back(input);
        return;
    }
    // Motion and release of a finger that is not down (cancelled, or pressed before the window
    // existed) belong to no pointer.
    if (finger == nullptr) {
        return;
    }
    input.pointerId = finger->pointerId;
    if (type == SDL_FINGERMOTION) {
        input.type = InputEventType::PointerMove;
        events.push_back(input);
        return;
    }
    input.type = InputEventType::PointerUp;
    events.push_back(input);
    fingers.erase(fingers.begin() + (finger - fingers.data()));
}

void SdlEventTranslator::CancelPointers(std::vector<InputEvent>& events) {
    if (mouseButton) {
        InputEvent input;
        input.type = InputEventType::PointerCancel;
        input.pointerId = kPrimaryPointerId;
        input.position = mousePosition;
        input.button = *mouseButton;
        events.push_back(input);
        mouseButton.reset();
    }
    for (const Finger& finger : fingers) {
        InputEvent input;
        input.type = InputEventType::PointerCancel;
        input.pointerId = finger.pointerId;
        events.push_back(input);
    }
    fingers.clear();
}

void SdlEventTranslator::SetPaused(bool value, std::vector<InputEvent>& events) {
    // Minimising also hides, and the app and window events both report a trip to the background:
    // the engine hears of each change once.
    if (value == paused) {
        return;
    }
    paused = value;
    if (paused) {
        // Releases that happen while away are never delivered.
        CancelPointers(events);
    }
    events.push_back(InputEvent{paused ? InputEventType::Pause : InputEventType::Resume});
}

Vector2 SdlEventTranslator::FromWindow(float x, float y) const {
    return {x * scaleX, pixelHeight - y * scaleY};
}

Vector2 SdlEventTranslator::FromNormalised(float x, float y) const {
    return {x * pixelWidth, pixelHeight - y * pixelHeight};
}

SdlEventTranslator::Finger* SdlEventTranslator::FindFinger(SDL_TouchID touch, SDL_FingerID finger) {
    auto found = std::find_if(fingers.begin(), fingers.end(),
                              [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
    return found == fingers.end() ? nullptr : &*found;
}

bool SdlEventTranslator::FingerHolds(int pointerId) const {
    return std::any_of(fingers.begin(), fingers.end(),
                       [&](const Finger& f) { return f.pointerId == pointerId; });
}

int SdlEventTranslator::FreePointerId() const {
    for (int id = 0;; ++id) {
        if (!(mouseButton && id == kPrimaryPointerId) && !FingerHolds(id)) {
            return id;
        }
    }
}

std::optional<PointerButton> SdlEventTranslator::ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return PointerButton::Left;
    case SDL_BUTTON_RIGHT:
        return PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
        return PointerButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace Tovan
