// Turns SDL events into the engine's input events: the mouse and the fingers share one space of
// pointer ids, and positions are drawable pixels with the origin at the bottom-left, y up.
#pragma once

#include "platform/input/InputEvent.h"

#include <SDL2/SDL.h>
#include <optional>
#include <vector>

namespace Tovan {

// Pure state machine over SDL_Event values, so it runs without a window. The mouse is pointer 0,
// pressed by its left, right or middle button (the event says which); the first of them to go down
// holds it until that one is released, and the others are ignored meanwhile. A finger takes the
// smallest id that no other current finger (nor the pressed mouse) holds, so a lone finger is 0
// like the mouse; while a finger holds 0 the mouse's presses and moves are dropped. Events SDL
// synthesises between mouse and touch are dropped, so one physical contact never becomes two
// pointers.
class SdlEventTranslator {
public:
    // Sets the window size in window units and the drawable size in pixels that positions are
    // scaled to and flipped in. Sizes below 1 are treated as 1.
    void SetScreen(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Appends what one SDL event means to the engine; nothing for events it does not use. Does not
    // free the path of a dropped file: that stays with the caller, who owns the SDL event.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);

    // Appends a PointerCancel for every pointer that is down and forgets them all, so that their
    // later releases are ignored.
    void CancelPointers(std::vector<InputEvent>& events);

    // How many pointers (mouse button and fingers) are down.
    int PressedPointerCount() const { return static_cast<int>(fingers.size()) + (mouseButton ? 1 : 0); }

private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int pointerId = 0;
    };

    void TranslateMouseButton(const SDL_MouseButtonEvent& event, bool down, std::vector<InputEvent>& events);
    void TranslateWindowEvent(const SDL_WindowEvent& window, std::vector<InputEvent>& events);
    void TranslateFinger(const SDL_TouchFingerEvent& touch, Uint32 type, std::vector<InputEvent>& events);
    void SetPaused(bool value, std::vector<InputEvent>& events);
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;
    Finger* FindFinger(SDL_TouchID touch, SDL_FingerID finger);
    bool FingerHolds(int pointerId) const;
    bool FingerHoldsMousePointer() const { return FingerHolds(kPrimaryPointerId); }
    int FreePointerId() const;
    // The engine's button for SDL's left, right and middle buttons; nothing for the others.
    static std::optional<PointerButton> ButtonOf(Uint8 sdlButton);

    float scaleX = 1;
    float scaleY = 1;
    float pixelWidth = 1;
    float pixelHeight = 1;
    // The button whose press holds the mouse pointer; empty while the mouse is up.
    std::optional<PointerButton> mouseButton;
    Vector2 mousePosition;
    std::vector<Finger> fingers;
    bool paused = false;
};

} // namespace Tovan
