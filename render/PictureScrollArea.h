// The touch surface over the picture: turns the raw pointer events of its own rectangle into a
// tap, a hold-then-drag painting stroke, a one-finger pan, a two-finger pinch and a one-shot
// power-up tap; moves and scales the content so that it keeps covering the area; reports each
// gesture through callbacks. It knows nothing of cells or colours. A press of the mouse's right or
// middle button is a pan from the start: it never taps, paints or fires an armed power-up.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/pointer/PointerEventData.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

#include <functional>
#include <vector>

namespace Tovan::Hueset {

class PictureScrollArea : public Cloneable<PictureScrollArea> {
public:
    struct Pointer {
        int id = 0;
        Vector2 position;
        PointerButton button = PointerButton::Left;
    };

    enum class State { None = 0, Click = 1, Drag = 2, Pinch = 3, Move = 4 };

    // Settings
    // The rectangle that is moved and scaled: pivot at its centre, anchored at the area's centre.
    SceneObject* content = nullptr;
    float minZoom = 1.0f;
    float maxZoom = 2.0f;
    // Scale change per pixel of change in finger distance.
    float zoomScale = 0.01f;
    // Scale change per unit of wheel scroll.
    float mouseWheelZoomScale = 0.03f;
    // How long a still finger stays down before it paints; 0 turns painting by drag off.
    float delayTillDrag = 1.0f;
    bool testPinchInEditor = false;

    // Gesture events, each heard by any number of listeners: a tap (screen position), a pinch or
    // wheel step (the content's new scale), a pan step (the content's new position), the start of
    // a painting drag and each of its steps (screen position), and its end.
    Signal<Vector2> OnClick;
    Signal<Vector2> OnZoom;
    Signal<Vector2> OnMove;
    Signal<Vector2> OnDragStart;
    Signal<Vector2> OnDragged;
    Signal<> OnDragEnd;
    // Whether wheel zoom applies now (the game screen is showing); unset means always.
    std::function<bool()> wheelZoomAllowed;

    UIRect& RectT() const { return Rect(); }
    float MinZoom() const { return minZoom; }
    void SetMinZoom(float value) { minZoom = value; }
    float MaxZoom() const { return maxZoom; }
    void SetMaxZoom(float value) { maxZoom = value; }
    // The content's x scale; writing sets the content's scale to (z, z, 1).
    float CurrentZoom() const;
    void SetCurrentZoom(float zoom);
    bool PowerUpMode() const { return powerUpMode; }
    void SetPowerUpMode(bool value) { powerUpMode = value; }
    State CurrentState() const { return state; }
    const std::vector<Pointer>& Pointers() const { return pointers; }

    // Content scale (1, 1, 1) and position (0, 0); the gesture is left as it is.
    void ResetObj();
    // Ends the current gesture as if every tracked finger had been lifted.
    void CancelAllPointers();
    // Zooms about the mouse by the wheel's vertical scroll, when allowed and not zero.
    void UpdateMouseWheel(Vector2 mousePosition, float scroll);
    // Zooms to `zoom`, held within MinZoom..MaxZoom, about a screen point, then pans that point to
    // the area's centre as far as keeping the picture in the area allows. Raises OnZoom, then
    // OnMove, as a pinch and a pan would.
    void ShowPointAtCentre(Vector2 screenPoint, float zoom);

    // Pointer handlers, bound to the area's event trigger. A right or middle press in None pans at
    // once and leaves an armed power-up armed; no other pointer joins that pan (it would pinch
    // about the mouse), and a right or middle press never joins a finger's gesture either.
    void OnPointerDown(const PointerEventData& event);
    void OnPointerUp(const PointerEventData& event);
    void OnBeginDrag(const PointerEventData& event);
    void OnDrag(const PointerEventData& event);

    void RemapReferences(const CloneMap& map) override { content = map.Remap(content); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

private:
    bool HasPointer(int id) const;
    // Whether the gesture is a pan by a mouse button other than the left one.
    bool IsButtonPan() const;
    bool UpdatePointerPosition(const PointerEventData& event);
    bool RemovePointer(int id);
    static float GetDistance(const Pointer& a, const Pointer& b);
    void ResertStartingValues();
    void HandlePointerUp(int id, Vector2 position);
    void UpdateMove();
    void UpdatePinch();
    void ZoomAbout(Vector2 pivotScreen, float newScale);
    // Keeps the scaled content covering the area; content narrower (or lower) than the area is
    // centred on that axis instead, since it cannot cover it.
    void KeepInScrollArea();
    Vector2 ToContentLocal(Vector2 screen) const;
    Vector2 ContentPosition() const;

    State state = State::None;
    std::vector<Pointer> pointers;
    Vector2 lastMovePosition;
    float lastPinchDist = 0;
    float timeTillDrag = 0;
    bool hasFirstDragHappened = false;
    bool powerUpMode = false;
    bool handlersBound = false;
};

} // namespace Tovan::Hueset
