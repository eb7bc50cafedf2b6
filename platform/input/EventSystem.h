// Routes raw input to UI elements and keeps the input state that components poll. A pointer event
// goes to the topmost graphic that catches input under the point (canvases by sorting order, later
// siblings above earlier ones), honouring masks (a point outside a mask reaches nothing inside it)
// and group alpha (groups that do not block input are transparent to it; handlers at or below a
// non-interactive group receive nothing). From the hit object the event bubbles up to the first
// component that handles it. A pointer keeps the button it was pressed with until it is released:
// only the left button (and every finger) clicks, and presses of the right and middle buttons reach
// only scroll views and event triggers, so that they pan but never operate a button or a toggle.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/pointer/PointerEventData.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Tovan {

class EventSystem : public Cloneable<EventSystem> {
public:
    // Distance in pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10;

    // The event system of a scene (the first one found), or null.
    static EventSystem* Find(Scene& scene);

    // Handles the input of one frame, in order. Clears the per-frame state first.
    void ProcessEvents(const std::vector<InputEvent>& events);

    // The topmost input-catching object under a screen point, or null.
    SceneObject* Raycast(Vector2 screenPosition) const;

    // Polled state
    struct Touch {
        int pointerId;
        Vector2 position;
    };
    // Pointers currently pressed (fingers, and the mouse while its button is down), in press order.
    const std::vector<Touch>& Touches() const { return touches; }
    Vector2 MousePosition() const { return mousePosition; }
    // Wheel scroll received this frame (summed).
    Vector2 WheelDelta() const { return wheelDelta; }
    bool BackKeyPressed() const { return backKeyPressed; }
    bool DebugConsoleKeyPressed() const { return debugConsoleKeyPressed; }
    const std::vector<std::string>& DroppedFiles() const { return droppedFiles; }
    // Text typed this frame, in order, and how many times the erase key was pressed after it.
    const std::string& TypedText() const { return typedText; }
    int ErasePresses() const { return erasePresses; }

    // Text focus: the one object that takes typed text (a text field), or null. A press anywhere
    // but on that object or inside it takes the focus away; so does the object going away.
    SceneObject* TextFocus() const;
    void SetTextFocus(SceneObject* object) { textFocus = ObjectRef(object); }
    // Whether typed text is wanted now, so that a backend can raise a phone's keyboard.
    bool TextInputWanted() const { return TextFocus() != nullptr; }
    bool QuitRequested() const { return quitRequested; }

    // Ends every press as if cancelled (the app went to the background).
    void CancelAllPointers();

protected:
    void OnDisable() override;

private:
    // Objects may be destroyed while a pointer is held, so they are kept as checked links.
    struct PointerState {
        PointerEventData data;
        ObjectRef press;
        ObjectRef drag;
        ObjectRef click;
        void Refresh() {
            data.pressObject = press.Get();
            data.dragObject = drag.Get();
        }
    };

    void PointerDown(int id, Vector2 position, PointerButton button);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position, bool cancelled);
    void Wheel(Vector2 position, Vector2 amount);
    void UpdateHover(Vector2 position);

    std::unordered_map<int, PointerState> pointers;
    std::vector<Touch> touches;
    ObjectRef hovered;
    Vector2 mousePosition;
    Vector2 wheelDelta;
    bool backKeyPressed = false;
    std::string typedText;
    int erasePresses = 0;
    ObjectRef textFocus;
    bool debugConsoleKeyPressed = false;
    bool quitRequested = false;
    std::vector<std::string> droppedFiles;
};

} // namespace Tovan
