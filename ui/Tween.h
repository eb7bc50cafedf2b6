// A tween: drives one property of an element (position, scale or rotation on one axis, a turn
// around a point, a colour, a pivot, a size or a group alpha) from a start to an end value over a
// duration on the UTC wall clock, so it keeps real time whatever the game's frame time does.
// Contents: kinds; settings and state; statics on an element; factories; instance operations;
// the per-frame step and its end-of-run steps.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "ui/AnimationCurve.h"
#include "ui/Callback.h"

#include <optional>

namespace Tovan {

class Graphic;
class GroupAlpha;
class IWallClock;
class MaterialRenderer;

class Tween : public Cloneable<Tween> {
public:
    // The property written every frame.
    enum class TweenType : int {
        PositionX = 0,       // x of the position: local, anchored (useRectPosition) or world
        PositionY = 1,       // y of the position: local, anchored or world
        PositionZ = 2,       // depth: UI elements have none, so it only keeps time
        ScaleX = 3,          // x of the local scale
        ScaleY = 4,          // y of the local scale
        ScaleZ = 5,          // z of the local scale
        RotateX = 6,         // x of the world rotation angles, degrees
        RotateY = 7,         // y of the world rotation angles
        RotateZ = 8,         // z of the world rotation angles
        Rotation = 9,        // a turn around a pivot point, applied in steps
        RotationPoint = 10,  // the pivot point of the element's Rotation tween
        ColourGraphic = 11,  // colour of the element's UI graphic
        ColourMaterial = 12, // colour of the material of the element's renderer
        PivotX = 13,         // x of the rectangle's pivot
        PivotY = 14,         // y of the pivot
        RectWidth = 15,      // width of the rectangle
        RectHeight = 16,     // height of the rectangle
        GroupFade = 17,      // alpha of the element's group alpha
    };
    enum class TweenStyle : int { Linear = 0, EaseIn = 1, EaseOut = 2 };
    // At the end of a run: stop and remove the tween, jump back to the start, or run backwards.
    enum class LoopType : int { None = 0, Reset = 1, Reverse = 2 };
    // Called with the element at the end of every run.
    using OnTweenFinished = Callback<void(SceneObject&)>;

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0;   // milliseconds of one run
    double startTime = 0; // window of the current run, in milliseconds since 1970-01-01 UTC
    double endTime = 0;
    LoopType loopType = LoopType::None;
    bool useRectPosition = false; // world PositionX/PositionY write the anchored position instead
    OnTweenFinished finishCallback;
    bool isDestroyed = false;
    std::optional<AnimationCurve> animationCurve; // replaces the style when it has keys
    float fromValue = 0;
    float toValue = 0;
    bool useLocal = false; // positions are local to the parent rather than world
    Vector3 point;         // pivot of a Rotation tween without a pivot element, world space
    ObjectRef pointT;      // pivot element of a Rotation tween: its world position is the pivot
    Vector3 axis{0, 0, 1}; // turning axis of a Rotation tween; on screen only its z sign counts
    float angleSoFar = 0;  // degrees a Rotation tween has turned the element in this run
    Vector3 fromPoint;     // start and end of a RotationPoint tween
    Vector3 toPoint;
    Color fromColour = Color::White(); // start and end of the colour types
    Color toColour = Color::White();

    // The start and end values, and the pivot point of a Rotation tween.
    float FromValue() const { return fromValue; }
    float ToValue() const { return toValue; }
    Vector3 Point() const { return point; }
    void SetPoint(Vector3 value) { point = value; }

    // Milliseconds from 1970-01-01 00:00 UTC to the clock's current time.
    static double SystemTimeInMilliseconds(const IWallClock& clock);
    // The same on the scene's wall clock, the time base of every tween.
    double SystemTimeInMilliseconds() const;

    // Statics on an element
    // The element's first live tween of this type; null for a null element or none.
    static Tween* GetTween(SceneObject* element, TweenType type);
    // Removes the element's live tween of this type, if any.
    static void RemoveTween(SceneObject* element, TweenType type);
    // Removes every tween of the element.
    static void RemoveAllTweens(SceneObject* element);
    // The element's tween of this type, or a new one, with these values. A reused tween keeps its
    // time window, so it carries on from its current progress towards the new values.
    static Tween& CreateTween(SceneObject& element, TweenType type, TweenStyle style, float from, float to,
                              float duration, bool local, LoopType loop);
    // The same for a turn of `angle` degrees around a fixed world point.
    static Tween& CreateRotationTween(SceneObject& element, TweenStyle style, Vector3 pivot, Vector3 axis,
                                      float angle, float duration, LoopType loop);
    // The same around a pivot element, followed wherever it moves.
    static Tween& CreateRotationTween(SceneObject& element, TweenStyle style, SceneObject& pivot,
                                      Vector3 axis, float angle, float duration, LoopType loop);
    // The same for ColourGraphic or ColourMaterial.
    static Tween& CreateColourTween(SceneObject& element, TweenType type, TweenStyle style, const Color& from,
                                    const Color& to, float duration, LoopType loop);

    // Factories: none starts a clock; a new tween takes its window before its first frame.
    // x of the position, local to the parent when `local`, else world (or anchored, see useRectPosition).
    static Tween& PositionX(SceneObject& element, TweenStyle style, float from, float to, float duration,
                            bool local, LoopType loop = LoopType::None);
    // y of the position, as PositionX.
    static Tween& PositionY(SceneObject& element, TweenStyle style, float from, float to, float duration,
                            bool local, LoopType loop = LoopType::None);
    // Depth; the UI has none, so this only keeps time (with a warning).
    static Tween& PositionZ(SceneObject& element, TweenStyle style, float from, float to, float duration,
                            bool local, LoopType loop = LoopType::None);
    // One axis of the local scale.
    static Tween& ScaleX(SceneObject& element, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween& ScaleY(SceneObject& element, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween& ScaleZ(SceneObject& element, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    // One axis of the world rotation angles, degrees.
    static Tween& RotateX(SceneObject& element, TweenStyle style, float from, float to, float duration,
                          LoopType loop = LoopType::None);
    static Tween& RotateY(SceneObject& element, TweenStyle style, float from, float to, float duration,
                          LoopType loop = LoopType::None);
    static Tween& RotateZ(SceneObject& element, TweenStyle style, float from, float to, float duration,
                          LoopType loop = LoopType::None);
    // A turn of `angle` degrees around a world point, or around a pivot element that may move.
    static Tween& RotateAround(SceneObject& element, TweenStyle style, Vector3 pivot, Vector3 axis,
                               float angle, float duration, LoopType loop = LoopType::None);
    static Tween& RotateAround(SceneObject& element, TweenStyle style, SceneObject& pivot, Vector3 axis,
                               float angle, float duration, LoopType loop = LoopType::None);
    // The colour of a UI graphic, or of a renderer's material.
    static Tween& Colour(Graphic& graphic, TweenStyle style, const Color& from, const Color& to,
                         float duration, LoopType loop = LoopType::None);
    static Tween& Colour(MaterialRenderer& renderer, TweenStyle style, const Color& from, const Color& to,
                         float duration, LoopType loop = LoopType::None);
    // One axis of the rectangle's pivot.
    static Tween& PivotX(UIRect& rect, TweenStyle style, float from, float to, float duration);
    static Tween& PivotY(UIRect& rect, TweenStyle style, float from, float to, float duration);
    // The rectangle's width or height.
    static Tween& RectWidth(UIRect& rect, TweenStyle style, float from, float to, float duration);
    static Tween& RectHeight(UIRect& rect, TweenStyle style, float from, float to, float duration);
    // The alpha of a group alpha.
    static Tween& GroupFade(GroupAlpha& group, TweenStyle style, float from, float to, float duration);

    // Instance operations
    // Moves the pivot of this Rotation tween from `fromPoint` to `toPoint` with the element's
    // RotationPoint tween (reused or added), which it returns. On any other type: null, with a
    // warning, and nothing is made.
    Tween* TweenRotationPoint(TweenStyle style, Vector3 fromPoint, Vector3 toPoint, float duration,
                              LoopType loop = LoopType::None);
    // Setters of `finishCallback`, `useRectPosition` and `animationCurve`.
    void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
    void SetUseRectPosition(bool value) { useRectPosition = value; }
    void SetAnimationCurve(std::optional<AnimationCurve> curve) { animationCurve = std::move(curve); }
    // Marks the tween destroyed and removes it at the end of the frame.
    void DestroyTween();

    // The run's progress at `now` (milliseconds), eased by the curve or the style, not clamped;
    // 1 for a zero duration.
    float GetLerpT(double now) const;
    // Applies the end value. A Rotation tween completes its turn and counts it as done.
    void SetToValue();
    // Applies the start value. A Rotation tween turns back to where its run began.
    void Reset();
    // Swaps the start and end values.
    void Reverse();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void NewWindow(double now);
    void Apply(float t);
    void WriteNumber(float value);
    void WriteColour(const Color& colour);
    void WritePosition(int axisIndex, float value);
    void WriteWorldAngle(int axisIndex, float value);
    void TurnBy(float degrees);
    Vector2 PivotPoint() const;
    void WarnMissingTarget(const char* what);

    bool warnedMissingTarget = false;
};

} // namespace Tovan
