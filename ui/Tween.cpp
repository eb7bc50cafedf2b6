// The tween's per-frame step on the wall clock, its end-of-run steps and the writing of each
// property.
//
// Sections: axes and colour types; the wall clock; lifecycle and the per-frame step; retargeting,
// reset and reverse; writing numbers, colours, positions and turns; pivots; missing targets.
#include "ui/Tween.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "ui/MaterialRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

namespace Tovan {

namespace {
float& Axis(Vector2& v, int index) {
    return index == 0 ? v.x : v.y;
}

float& Axis(Vector3& v, int index) {
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

bool IsColourType(Tween::TweenType type) {
    return type == Tween::TweenType::ColourGraphic || type == Tween::TweenType::ColourMaterial;
}

// Moves an element's pivot to a world point, whatever its parents' placement.
void SetWorldPosition(UIRect& rect, Vector2 world) {
    const SceneObject* parent = rect.Object().Parent();
    if (parent == nullptr) {
        rect.SetLocalPosition(world);
        return;
    }
    Vector2 local;
    if (parent->Rect().ScreenPointToLocal(world, local)) {
        rect.SetLocalPosition(local);
    }
}
} // namespace

double Tween::SystemTimeInMilliseconds(const IWallClock& clock) {
    // Whole milliseconds first: the clock's nanosecond count is past what a double holds exactly,
    // and converting it in one go would blur even whole-millisecond times.
    auto sinceEpoch = clock.UtcNow().time_since_epoch();
    auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch);
    return static_cast<double>(whole.count()) +
           std::chrono::duration<double, std::milli>(sinceEpoch - whole).count();
}

double Tween::SystemTimeInMilliseconds() const {
    return SystemTimeInMilliseconds(GetScene().WallClock());
}

void Tween::DestroyTween() {
    if (isDestroyed) {
        return;
    }
    isDestroyed = true;
    GetScene().Destroy(*this);
}

float Tween::GetLerpT(double now) const {
    // A zero duration (possible when a live tween is retargeted) is a finished run, not 0 / 0.
    float t = duration <= 0 ? 1.0f : static_cast<float>((now - startTime) / static_cast<double>(duration));
    if (animationCurve && !animationCurve->Empty()) {
        return animationCurve->Evaluate(t);
    }
    switch (tweenStyle) {
    case TweenStyle::Linear:
        return t;
    case TweenStyle::EaseIn:
        return t * t * t;
    case TweenStyle::EaseOut: {
        float rest = 1 - t;
        return 1 - rest * rest * rest;
    }
    }
    return t;
}

void Tween::OnStart() {
    NewWindow(SystemTimeInMilliseconds());
}

void Tween::OnUpdate() {
    if (isDestroyed) {
        return;
    }
    if (tweenType == TweenType::RotationPoint && GetTween(&Object(), TweenType::Rotation) == nullptr) {
        DestroyTween(); // nothing left to move the pivot of
        return;
    }
    double now = SystemTimeInMilliseconds();
    if (now < endTime) {
        Apply(std::clamp(GetLerpT(now), 0.0f, 1.0f));
        return;
    }
    switch (loopType) {
    case LoopType::None:
        SetToValue();
        DestroyTween();
        break;
    case LoopType::Reverse:
        NewWindow(now);
        SetToValue();
        Reverse();
        break;
    case LoopType::Reset:
        NewWindow(now);
        Reset();
        break;
    }
    if (finishCallback) {
        // A copy: the handler may replace the callback, or make a new tween of this type.
        OnTweenFinished finished = finishCallback;
        finished(Object());
    }
}

void Tween::RemapReferences(const CloneMap& map) {
    pointT = ObjectRef(map.Remap(pointT.Get()));
}

void Tween::SetToValue() {
    if (tweenType == TweenType::Rotation) {
        TurnBy(toValue - angleSoFar);
        // Counting the completed turn keeps a Reverse loop's next run measured from where the
        // element now is; a single run ends exactly at `toValue` either way.
        angleSoFar = toValue;
    } else if (tweenType == TweenType::RotationPoint) {
        if (Tween* rotation = GetTween(&Object(), TweenType::Rotation)) {
            rotation->point = toPoint;
        }
    } else if (IsColourType(tweenType)) {
        WriteColour(toColour);
    } else {
        WriteNumber(toValue);
    }
}

void Tween::Reset() {
    if (tweenType == TweenType::Rotation) {
        // Turning back by what was applied (not by the full angle) lands exactly on the start,
        // even when the last frame of the run fell short of `toValue`.
        TurnBy(fromValue - angleSoFar);
        angleSoFar = fromValue;
    } else if (tweenType == TweenType::RotationPoint) {
        if (Tween* rotation = GetTween(&Object(), TweenType::Rotation)) {
            rotation->point = fromPoint;
        }
    } else if (IsColourType(tweenType)) {
        WriteColour(fromColour);
    } else {
        WriteNumber(fromValue);
    }
}

void Tween::Reverse() {
    if (tweenType == TweenType::RotationPoint) {
        std::swap(fromPoint, toPoint);
    } else if (IsColourType(tweenType)) {
        std::swap(fromColour, toColour);
    } else {
        std::swap(fromValue, toValue);
    }
}

void Tween::NewWindow(double now) {
    startTime = now;
    endTime = now + static_cast<double>(duration);
}

void Tween::Apply(float t) {
    if (tweenType == TweenType::Rotation) {
        float angle = fromValue + (toValue - fromValue) * t;
        TurnBy(angle - angleSoFar);
        angleSoFar = angle;
    } else if (tweenType == TweenType::RotationPoint) {
        if (Tween* rotation = GetTween(&Object(), TweenType::Rotation)) {
            rotation->point = fromPoint + (toPoint - fromPoint) * t;
        }
    } else if (IsColourType(tweenType)) {
        WriteColour(Color::Lerp(fromColour, toColour, t));
    } else {
        WriteNumber(fromValue + (toValue - fromValue) * t);
    }
}

void Tween::WriteNumber(float value) {
    UIRect& rect = Rect();
    switch (tweenType) {
    case TweenType::PositionX:
        WritePosition(0, value);
        break;
    case TweenType::PositionY:
        WritePosition(1, value);
        break;
    case TweenType::PositionZ:
        break; // the UI is flat: there is no depth to write
    case TweenType::ScaleX:
    case TweenType::ScaleY:
    case TweenType::ScaleZ: {
        Vector3 scale = rect.LocalScale();
        Axis(scale, static_cast<int>(tweenType) - static_cast<int>(TweenType::ScaleX)) = value;
        rect.SetLocalScale(scale);
        break;
    }
    case TweenType::RotateX:
    case TweenType::RotateY:
    case TweenType::RotateZ:
        WriteWorldAngle(static_cast<int>(tweenType) - static_cast<int>(TweenType::RotateX), value);
        break;
    case TweenType::PivotX:
    case TweenType::PivotY: {
        Vector2 pivot = rect.Pivot();
        Axis(pivot, tweenType == TweenType::PivotX ? 0 : 1) = value;
        rect.SetPivot(pivot);
        break;
    }
    case TweenType::RectWidth:
        rect.SetSizeWithCurrentAnchors(0, value);
        break;
    case TweenType::RectHeight:
        rect.SetSizeWithCurrentAnchors(1, value);
        break;
    case TweenType::GroupFade:
        if (auto* group = Object().GetComponent<GroupAlpha>()) {
            group->alpha = value;
        } else {
            WarnMissingTarget("group alpha");
        }
        break;
    default:
        break; // Rotation, RotationPoint and the colours are written elsewhere
    }
}

void Tween::WriteColour(const Color& colour) {
    if (tweenType == TweenType::ColourGraphic) {
        if (auto* graphic = Object().GetComponent<Graphic>()) {
            graphic->SetColor(colour);
        } else {
            WarnMissingTarget("UI graphic");
        }
    } else if (auto* renderer = Object().GetComponent<MaterialRenderer>()) {
        renderer->SetMaterialColor(colour);
    } else {
        WarnMissingTarget("renderer");
    }
}

void Tween::WritePosition(int axisIndex, float value) {
    UIRect& rect = Rect();
    if (useLocal) {
        Vector2 position = rect.LocalPosition();
        Axis(position, axisIndex) = value;
        rect.SetLocalPosition(position);
    } else if (useRectPosition) {
        Vector2 position = rect.AnchoredPosition();
        Axis(position, axisIndex) = value;
        rect.SetAnchoredPosition(position);
    } else {
        Vector2 position = rect.WorldPosition();
        Axis(position, axisIndex) = value;
        SetWorldPosition(rect, position);
    }
}

void Tween::WriteWorldAngle(int axisIndex, float value) {
    // On a flat UI the angles of an element and its parents simply add up.
    float parentAngle = 0;
    for (const SceneObject* node = Object().Parent(); node != nullptr; node = node->Parent()) {
        Vector3 parentRotation = node->Rect().LocalRotation();
        parentAngle += Axis(parentRotation, axisIndex);
    }
    Vector3 rotation = Rect().LocalRotation();
    Axis(rotation, axisIndex) = value - parentAngle;
    Rect().SetLocalRotation(rotation);
}

void Tween::TurnBy(float degrees) {
    // The screen turns only about its normal: the axis says which way, by the sign of its z.
    float direction = axis.z > 0 ? 1.0f : axis.z < 0 ? -1.0f : 0.0f;
    float turn = degrees * direction;
    if (turn == 0) {
        return;
    }
    UIRect& rect = Rect();
    Vector2 pivot = PivotPoint();
    Vector2 offset = rect.WorldPosition() - pivot;
    float radians = turn * std::numbers::pi_v<float> / 180.0f;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    SetWorldPosition(
        rect, pivot + Vector2{offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine});
    Vector3 rotation = rect.LocalRotation();
    rotation.z += turn;
    rect.SetLocalRotation(rotation);
}

Vector2 Tween::PivotPoint() const {
    if (const SceneObject* pivot = pointT.Get()) {
        return pivot->Rect().WorldPosition();
    }
    return point.XY();
}

void Tween::WarnMissingTarget(const char* what) {
    if (warnedMissingTarget) {
        return;
    }
    warnedMissingTarget = true;
    Log::Warning("[Tween] {} has no {} to tween", Name(), what);
}

} // namespace Tovan
