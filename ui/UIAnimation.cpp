// Playing one UI animation: the part lookup and check, the start delay, the per-frame step with
// its loops, easing and the writing of one property component.
//
// Sections: type names; playing and stopping; checking the part; the start value; each frame's step
// and easing; writing values; the start delay and runs; lifecycle and cloning.
#include "ui/UIAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"

#include <algorithm>
#include <utility>

namespace Tovan {

namespace {
const char* TypeLabel(UIAnimation::Type type) {
    switch (type) {
    case UIAnimation::Type::PositionX:
        return "PositionX";
    case UIAnimation::Type::PositionY:
        return "PositionY";
    case UIAnimation::Type::ScaleX:
        return "ScaleX";
    case UIAnimation::Type::ScaleY:
        return "ScaleY";
    case UIAnimation::Type::RotationZ:
        return "RotationZ";
    case UIAnimation::Type::Width:
        return "Width";
    case UIAnimation::Type::Height:
        return "Height";
    case UIAnimation::Type::Color:
        return "Color";
    case UIAnimation::Type::Alpha:
        return "Alpha";
    }
    return "unknown";
}

bool NeedsRect(UIAnimation::Type type) {
    return type == UIAnimation::Type::PositionX || type == UIAnimation::Type::PositionY ||
           type == UIAnimation::Type::Width || type == UIAnimation::Type::Height;
}
} // namespace

void UIAnimation::Play() {
    Init();
    if (!Check()) {
        return;
    }
    if (style == Style::Custom && (!animationCurve || animationCurve->Empty())) {
        Log::Warning("[UIAnimation] {} animation on {} has the Custom style but no curve; it plays linear",
                     TypeLabel(type), Name());
    }
    if (useCurrentFrom) {
        SetFromValue();
    }
    if (startOnFirstFrame) {
        UpdateAnimation(0);
    }
    // Only one start may be pending: a new Play replaces a start still waiting for its delay.
    StopRoutine(delayedStart.routine);
    delayedStart.pending = false;
    if (startDelay > 0) {
        // The element holds still during the delay; a run that kept going would leave the start
        // value read above behind, and could end and remove this component before the start.
        isPlaying = false;
        StartDelay();
    } else {
        BeginRun();
    }
}

void UIAnimation::Stop() {
    isPlaying = false;
    StopRoutine(delayedStart.routine);
    delayedStart.pending = false;
}

void UIAnimation::Init() {
    if (NeedsRect(type)) {
        rectT = &Rect();
    } else if (type == Type::Color) {
        graphic = Object().GetComponent<Graphic>();
    } else if (type == Type::Alpha) {
        groupAlpha = Object().GetComponent<GroupAlpha>();
    }
}

bool UIAnimation::Check() const {
    const char* missing = nullptr;
    if (NeedsRect(type) && rectT == nullptr) {
        missing = "UI rectangle";
    } else if (type == Type::Color && graphic == nullptr) {
        missing = "coloured graphic";
    } else if (type == Type::Alpha && groupAlpha == nullptr) {
        missing = "group alpha";
    }
    if (missing == nullptr) {
        return true;
    }
    Log::Error("[UIAnimation] Cannot play {} animation: the element {} has no {}", TypeLabel(type), Name(),
               missing);
    return false;
}

void UIAnimation::SetFromValue() {
    const UIRect& rect = rectT != nullptr ? *rectT : Rect();
    switch (type) {
    case Type::PositionX:
        fromValue = rect.AnchoredPosition().x;
        break;
    case Type::PositionY:
        fromValue = rect.AnchoredPosition().y;
        break;
    case Type::ScaleX:
        fromValue = rect.LocalScale().x;
        break;
    case Type::ScaleY:
        fromValue = rect.LocalScale().y;
        break;
    case Type::RotationZ:
        fromValue = rect.LocalRotation().z;
        break;
    case Type::Width:
        fromValue = rect.Width();
        break;
    case Type::Height:
        fromValue = rect.Height();
        break;
    case Type::Color:
        if (graphic == nullptr) {
            Init();
        }
        if (graphic != nullptr) {
            fromColor = graphic->GetColor();
        }
        break;
    case Type::Alpha:
        if (groupAlpha == nullptr) {
            Init();
        }
        if (groupAlpha != nullptr) {
            fromValue = groupAlpha->alpha;
        }
        break;
    }
}

void UIAnimation::UpdateAnimation(float time) {
    float t = GetLerpT(time);
    if (type == Type::Color) {
        SetValue(GetColorValue(t));
    } else {
        SetValue(GetValue(t));
    }
}

float UIAnimation::GetLerpT(float time) const {
    float t = duration <= 0 ? 1.0f : std::clamp(time / duration, 0.0f, 1.0f);
    switch (style) {
    case Style::Linear:
        return t;
    case Style::EaseIn:
        return t * t * t;
    case Style::EaseOut: {
        float rest = 1 - t;
        return 1 - rest * rest * rest;
    }
    case Style::Custom:
        return animationCurve && !animationCurve->Empty() ? animationCurve->Evaluate(t) : t;
    }
    return t;
}

float UIAnimation::GetValue(float t) const {
    return fromValue + (toValue - fromValue) * t;
}

Tovan::Color UIAnimation::GetColorValue(float t) const {
    return Tovan::Color::Lerp(fromColor, toColor, t);
}

void UIAnimation::SetValue(float value) {
    UIRect& rect = rectT != nullptr ? *rectT : Rect();
    switch (type) {
    case Type::PositionX: {
        Vector2 position = rect.AnchoredPosition();
        position.x = value;
        rect.SetAnchoredPosition(position);
        break;
    }
    case Type::PositionY: {
        Vector2 position = rect.AnchoredPosition();
        position.y = value;
        rect.SetAnchoredPosition(position);
        break;
    }
    case Type::ScaleX: {
        Vector3 scale = rect.LocalScale();
        scale.x = value;
        rect.SetLocalScale(scale);
        break;
    }
    case Type::ScaleY: {
        Vector3 scale = rect.LocalScale();
        scale.y = value;
        rect.SetLocalScale(scale);
        break;
    }
    case Type::RotationZ: {
        Vector3 rotation = rect.LocalRotation();
        rotation.z = value;
        rect.SetLocalRotation(rotation);
        break;
    }
    case Type::Width:
        rect.SetSizeWithCurrentAnchors(0, value);
        break;
    case Type::Height:
        rect.SetSizeWithCurrentAnchors(1, value);
        break;
    case Type::Color:
        Log::Warning("[UIAnimation] SetValue: the Color animation on {} takes a colour, not a number",
                     Name());
        break;
    case Type::Alpha:
        if (groupAlpha == nullptr) {
            Init();
        }
        if (groupAlpha != nullptr) {
            groupAlpha->alpha = value;
        }
        break;
    }
}

void UIAnimation::SetValue(const Tovan::Color& value) {
    if (type != Type::Color) {
        Log::Warning("[UIAnimation] SetValue: the {} animation on {} takes a number, not a colour",
                     TypeLabel(type), Name());
        return;
    }
    if (graphic == nullptr) {
        Init();
    }
    if (graphic != nullptr) {
        graphic->SetColor(value);
    }
}

void UIAnimation::DestroyAnimation() {
    if (isDestroyed) {
        return;
    }
    isDestroyed = true;
    StopRoutine(delayedStart.routine);
    delayedStart.pending = false;
    GetScene().Destroy(*this);
}

void UIAnimation::OnStart() {
    if (playOnStart) {
        Play();
    }
}

void UIAnimation::OnUpdate() {
    if (!isPlaying || isDestroyed) {
        return;
    }
    elapsedTime += GetScene().DeltaTime();
    UpdateAnimation(elapsedTime);
    if (elapsedTime >= duration) {
        FinishRun();
    }
}

void UIAnimation::OnEnable() {
    // Deactivation stopped the wait with the object's other routines; the start is still owed.
    if (delayedStart.pending && !IsRoutineRunning(delayedStart.routine)) {
        StartDelay();
    }
}

void UIAnimation::RemapReferences(const CloneMap& map) {
    rectT = map.Remap(rectT);
    graphic = map.Remap(graphic);
    groupAlpha = map.Remap(groupAlpha);
}

Routine UIAnimation::DelayedStart(float delay) {
    co_await WaitSeconds{delay};
    delayedStart.routine = {};
    delayedStart.pending = false;
    BeginRun();
}

void UIAnimation::StartDelay() {
    delayedStart.pending = true;
    // Fails (an unset handle) on an inactive element; OnEnable then starts the wait.
    delayedStart.routine = StartRoutine(DelayedStart(startDelay));
}

void UIAnimation::BeginRun() {
    isPlaying = true;
    elapsedTime = 0;
}

void UIAnimation::FinishRun() {
    isPlaying = false;
    switch (loopType) {
    case LoopType::Repeat:
        // Every cycle restarts from the first start value; reading the element again would start
        // each cycle at the previous end value and freeze the loop after one run.
        useCurrentFrom = false;
        Play();
        break;
    case LoopType::Reverse:
        useCurrentFrom = false;
        std::swap(fromValue, toValue);
        std::swap(fromColor, toColor);
        Play();
        break;
    case LoopType::None: {
        if (destroyOnFinish) {
            DestroyAnimation();
        }
        if (OnAnimationFinished) {
            // A copy: the handler may replace or clear the callback it is running from.
            FinishedCallback finished = OnAnimationFinished;
            finished(Object());
        }
        break;
    }
    }
}

} // namespace Tovan
