// A scrolling viewport over a larger content rectangle, moved by dragging, flinging and the wheel,
// with elastic or clamped edges and inertia.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace Tovan {

class SceneObject;
class UIRect;

// The content is expected to be a child of the viewport with its anchors and pivot at the
// viewport's top-left corner, so the content offset (its anchored position) grows in y as the user
// scrolls down and shrinks in x as the user scrolls right. Bounds are measured in the viewport's
// local space; content smaller than the viewport is kept against the edge its pivot names.
//
// Motion runs at the end of each frame with the scene's frame time: the spring back after an
// overscroll, the inertia after a fling and the measuring of the drag velocity. A press anywhere
// in the view stops the motion. Buttons inside the content keep their taps; a drag that starts on
// them scrolls the view, since buttons do not take drags.
class ScrollView : public Cloneable<ScrollView>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IAnyButtonHandler {
public:
    enum class MovementType {
        Unrestricted, // the content may leave the viewport freely
        Elastic,      // it may be pulled past its edges against growing resistance and springs back
        Clamped,      // it never leaves its bounds
    };

    ScrollView() = default;
    // Copies settings and links; not the motion, nor the callbacks connected to the original.
    ScrollView(const ScrollView& other);

    // The content that scrolls; nothing scrolls while it is null.
    SceneObject* content = nullptr;
    // The visible window; the scroll view's own object when null.
    SceneObject* viewport = nullptr;
    // The axes the user can scroll along.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Smoothing time in seconds of the spring that brings overscrolled content back.
    float elasticity = 0.1f;
    // Whether the content keeps moving after a fling.
    bool inertia = true;
    // The fraction of the fling velocity left after one second.
    float decelerationRate = 0.135f;
    // Design units moved per wheel step.
    float scrollSensitivity = 40;

    // Emitted with the normalized position whenever the content moves or the content or viewport
    // changes size: at once for moves made through the scroll view, at the end of the frame for
    // changes made by others. A handler may move the content again; the scroll view then emits once
    // more after the handler returns instead of calling it recursively.
    Signal<Vector2> onValueChanged;

    // The content's anchored position; (0, 0) when there is no content.
    Vector2 ContentOffset() const;
    // Moves the content (both axes, whatever the scroll directions); logged and ignored without content.
    void SetContentOffset(Vector2 offset);
    // 0..1 per axis: x 0 at the left end, y 0 at the bottom end and 1 at the top. An axis along
    // which the content fits inside the viewport reads 0 or 1 by which edge it is against.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    // Design units per second of the current motion; writable to start or change a fling.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    // Stops the fling (the spring back of an overscroll still finishes).
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    // The viewport's rectangle (the scroll view's own when no viewport is set).
    UIRect& ViewportRect() const;
    Vector2 ViewportSize() const;
    // The content's size, or (0, 0) without content.
    Vector2 ContentSize() const;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void RemapReferences(const CloneMap& map) override;

    // How far content pulled `overstretch` past an edge of a view `viewSize` long is shown to move:
    // close to 1:1 at first, approaching the view's size for long pulls.
    static float RubberDelta(float overstretch, float viewSize);
    // Critically damped approach of `current` to `target` over about `smoothTime` seconds;
    // `speed` carries the rate of change from step to step. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnEndOfFrame() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content would have to move to be back inside its bounds after moving by `delta`.
    Vector2 OffsetToBounds(Vector2 delta) const;
    bool ScrollsAlong(int axis) const { return axis == 0 ? horizontal : vertical; }
    // Moves the content along the scrollable axes only, reporting the move.
    void MoveContent(Vector2 position);
    void ReportIfChanged();
    void Report();
    void AnimateStep(float deltaTime);

    Vector2 velocity;
    bool dragging = false;
    int dragPointer = 0;
    Vector2 dragStartPointer;
    Vector2 dragStartContent;
    Vector2 previousPosition;
    // What the last report saw, to notice moves and resizes made by others.
    Vector2 reportedPosition;
    Vector2 reportedContentSize;
    Vector2 reportedViewSize;
    bool reporting = false;
    bool reportAgain = false;
};

} // namespace Tovan
