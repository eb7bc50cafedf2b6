// Finding, making and removing the tweens of an element, and the per-property factories.
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "ui/MaterialRenderer.h"
#include "ui/Tween.h"

namespace Tovan {

// Starts, retargets and removes tweens, which live as components on the element they animate. The
// per-property factories only pick a type and pass their values to CreateTween,
// CreateRotationTween or CreateColourTween. These ask GetTween for a live tween of that type
// first, so a second call for the same property retargets the running tween instead of adding a
// rival. A tween already given to DestroyTween is never handed back, so a dying one is not
// revived. No clock is touched here: a new tween opens its time window in OnStart.
Tween* Tween::GetTween(SceneObject* element, TweenType type) {
    if (element == nullptr) {
        return nullptr;
    }
    for (const auto& component : element->Components()) {
        auto* tween = dynamic_cast<Tween*>(component.get());
        if (tween != nullptr && !tween->IsDestroyed() && tween->tweenType == type) {
            return tween->isDestroyed ? nullptr : tween;
        }
    }
    return nullptr;
}

// The property stays at the value last written, and the finish callback is not called, since only
// a run that reaches its end calls it.
void Tween::RemoveTween(SceneObject* element, TweenType type) {
    if (Tween* tween = GetTween(element, type)) {
        tween->DestroyTween();
    }
}

void Tween::RemoveAllTweens(SceneObject* element) {
    if (element == nullptr) {
        return;
    }
    // Tweens already marked may be among these; DestroyTween returns early for them.
    for (Tween* tween : element->GetComponents<Tween>()) {
        tween->DestroyTween();
    }
}

// On reuse the time window, finish callback, curve and useRectPosition all stay as they were. For
// example, a linear 300 ms tween retargeted after 150 ms to run from 0 to 100, again over 300 ms,
// writes about 50 on its next update and reaches 100 some 150 ms later.
Tween& Tween::CreateTween(SceneObject& element, TweenType type, TweenStyle style, float from, float to,
                          float duration, bool local, LoopType loop) {
    Tween* tween = GetTween(&element, type);
    if (tween == nullptr) {
        tween = element.AddComponent<Tween>();
    }
    tween->tweenType = type;
    tween->tweenStyle = style;
    tween->fromValue = from;
    tween->toValue = to;
    // Progress is measured against the new duration at once, but endTime moves only when a window
    // is opened, in OnStart or at the end of a looping run.
    tween->duration = duration;
    // Only WritePosition reads this, so the value passed for scales, angles, pivots, sizes and
    // fades has no effect.
    tween->useLocal = local;
    tween->loopType = loop;
    if (type == TweenType::PositionZ) {
        Log::Warning("[Tween] PositionZ on {}: UI elements have no depth, the tween only keeps time",
                     element.Name());
    }
    return *tween;
}

// The angle is relative to where the element stands now, so the run goes from 0 to `angle`.
Tween& Tween::CreateRotationTween(SceneObject& element, TweenStyle style, Vector3 pivot, Vector3 axis,
                                  float angle, float duration, LoopType loop) {
    Tween& tween = CreateTween(element, TweenType::Rotation, style, 0, angle, duration, false, loop);
    // Degrees already turned stay in the element and the count restarts. If a reused tween had
    // turned 30 degrees and is now given 90, a single run ends 120 degrees from the first start.
    tween.angleSoFar = 0;
    tween.axis = axis;
    tween.point = pivot;
    // PivotPoint prefers the pivot element to the point, so a reused tween would keep circling its
    // former element if this were left set.
    tween.pointT = ObjectRef();
    // Only the sign of z gives the direction; at 0 TurnBy returns early, yet the tween still runs
    // its time and calls its callback.
    if (axis.z == 0) {
        Log::Warning("[Tween] RotateAround on {}: an axis in the screen's plane turns nothing",
                     element.Name());
    }
    return tween;
}

Tween& Tween::CreateRotationTween(SceneObject& element, TweenStyle style, SceneObject& pivot, Vector3 axis,
                                  float angle, float duration, LoopType loop) {
    Tween& tween = CreateRotationTween(element, style, Vector3{}, axis, angle, duration, loop);
    // Must follow the call above, which clears pointT. The zero point passed there is used only if
    // pointT yields no element.
    tween.pointT = ObjectRef(&pivot);
    return tween;
}

// `type` must be one of the two colour types: for others the step ignores fromColour and toColour.
Tween& Tween::CreateColourTween(SceneObject& element, TweenType type, TweenStyle style, const Color& from,
                                const Color& to, float duration, LoopType loop) {
    Tween* tween = GetTween(&element, type);
    if (tween == nullptr) {
        tween = element.AddComponent<Tween>();
    }
    tween->tweenType = type;
    tween->tweenStyle = style;
    tween->fromColour = from;
    tween->toColour = to;
    tween->duration = duration;
    tween->loopType = loop;
    return *tween;
}

// To write the anchored position, pass `local` as false and call SetUseRectPosition on the result;
// `local` takes precedence.
Tween& Tween::PositionX(SceneObject& element, TweenStyle style, float from, float to, float duration,
                        bool local, LoopType loop) {
    return CreateTween(element, TweenType::PositionX, style, from, to, duration, local, loop);
}

Tween& Tween::PositionY(SceneObject& element, TweenStyle style, float from, float to, float duration,
                        bool local, LoopType loop) {
    return CreateTween(element, TweenType::PositionY, style, from, to, duration, local, loop);
}

Tween& Tween::PositionZ(SceneObject& element, TweenStyle style, float from, float to, float duration,
                        bool local, LoopType loop) {
    return CreateTween(element, TweenType::PositionZ, style, from, to, duration, local, loop);
}

Tween& Tween::ScaleX(SceneObject& element, TweenStyle style, float from, float to, float duration,
                     LoopType loop) {
    return CreateTween(element, TweenType::ScaleX, style, from, to, duration, true, loop);
}

Tween& Tween::ScaleY(SceneObject& element, TweenStyle style, float from, float to, float duration,
                     LoopType loop) {
    return CreateTween(element, TweenType::ScaleY, style, from, to, duration, true, loop);
}

Tween& Tween::ScaleZ(SceneObject& element, TweenStyle style, float from, float to, float duration,
                     LoopType loop) {
    return CreateTween(element, TweenType::ScaleZ, style, from, to, duration, true, loop);
}

Tween& Tween::RotateX(SceneObject& element, TweenStyle style, float from, float to, float duration,
                      LoopType loop) {
    return CreateTween(element, TweenType::RotateX, style, from, to, duration, false, loop);
}

Tween& Tween::RotateY(SceneObject& element, TweenStyle style, float from, float to, float duration,
                      LoopType loop) {
    return CreateTween(element, TweenType::RotateY, style, from, to, duration, false, loop);
}

// The values are world angles: under a parent turned by 30 degrees, a value of 90 is written as a
// local 60.
Tween& Tween::RotateZ(SceneObject& element, TweenStyle style, float from, float to, float duration,
                      LoopType loop) {
    return CreateTween(element, TweenType::RotateZ, style, from, to, duration, false, loop);
}

Tween& Tween::RotateAround(SceneObject& element, TweenStyle style, Vector3 pivot, Vector3 axis, float angle,
                           float duration, LoopType loop) {
    return CreateRotationTween(element, style, pivot, axis, angle, duration, loop);
}

Tween& Tween::RotateAround(SceneObject& element, TweenStyle style, SceneObject& pivot, Vector3 axis,
                           float angle, float duration, LoopType loop) {
    return CreateRotationTween(element, style, pivot, axis, angle, duration, loop);
}

Tween& Tween::Colour(Graphic& graphic, TweenStyle style, const Color& from, const Color& to, float duration,
                     LoopType loop) {
    // The tween keeps no pointer to the graphic; WriteColour looks one up on the element at each
    // write.
    return CreateColourTween(graphic.Object(), TweenType::ColourGraphic, style, from, to, duration, loop);
}

Tween& Tween::Colour(MaterialRenderer& renderer, TweenStyle style, const Color& from, const Color& to,
                     float duration, LoopType loop) {
    return CreateColourTween(renderer.Object(), TweenType::ColourMaterial, style, from, to, duration, loop);
}

Tween& Tween::PivotX(UIRect& rect, TweenStyle style, float from, float to, float duration) {
    // Pivot, size and fade tweens take no loop argument, so reusing one that loops makes it stop
    // after its current run.
    return CreateTween(rect.Object(), TweenType::PivotX, style, from, to, duration, false, LoopType::None);
}

Tween& Tween::PivotY(UIRect& rect, TweenStyle style, float from, float to, float duration) {
    return CreateTween(rect.Object(), TweenType::PivotY, style, from, to, duration, false, LoopType::None);
}

Tween& Tween::RectWidth(UIRect& rect, TweenStyle style, float from, float to, float duration) {
    return CreateTween(rect.Object(), TweenType::RectWidth, style, from, to, duration, false, LoopType::None);
}

Tween& Tween::RectHeight(UIRect& rect, TweenStyle style, float from, float to, float duration) {
    return CreateTween(rect.Object(), TweenType::RectHeight, style, from, to, duration, false,
                       LoopType::None);
}

Tween& Tween::GroupFade(GroupAlpha& group, TweenStyle style, float from, float to, float duration) {
    return CreateTween(group.Object(), TweenType::GroupFade, style, from, to, duration, false,
                       LoopType::None);
}

// The pivot tween is a second component on the same element, with its own clock and duration. It
// writes this tween's `point`, which counts only while no pivot element is set, and it removes
// itself once the element has no live Rotation tween.
Tween* Tween::TweenRotationPoint(TweenStyle style, Vector3 from, Vector3 to, float runDuration,
                                 LoopType loop) {
    if (tweenType != TweenType::Rotation) {
        Log::Warning("[Tween] TweenRotationPoint on {}: only a Rotation tween has a pivot to move", Name());
        return nullptr;
    }
    Tween* pivotTween = GetTween(&Object(), TweenType::RotationPoint);
    if (pivotTween == nullptr) {
        pivotTween = Object().AddComponent<Tween>();
        // A fresh Tween has the type PositionX by default; a reused one was found by this type
        // already.
        pivotTween->tweenType = TweenType::RotationPoint;
    }
    pivotTween->fromPoint = from;
    pivotTween->toPoint = to;
    pivotTween->duration = runDuration;
    pivotTween->tweenStyle = style;
    pivotTween->loopType = loop;
    return pivotTween;
}

} // namespace Tovan
