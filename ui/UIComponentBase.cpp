// The canned effects of UI components, as routines that chain factory-made UI animations.
#include "ui/UIComponentBase.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupAlpha.h"
#include "ui/UIAnimation.h"

namespace Tovan {

// Runs the shake, pulse and twist effects of a UI element and caches its group alpha. Shake, Pulse
// and Twist stop the routine of their own kind, start a new one and keep its handle; the routine
// plays one animation after another, waiting in between, and clears the handle at its end. The
// three kinds have separate handles, so they can overlap. SinglePulse needs no routine, as it only
// starts two animations.
GroupAlpha& UIComponentBase::CG() {
    if (cg == nullptr || cg->IsDestroyed()) {
        cg = Object().GetComponent<GroupAlpha>();
        if (cg == nullptr) {
            cg = Object().AddComponent<GroupAlpha>();
        }
    }
    return *cg;
}

void UIComponentBase::RemapReferences(const CloneMap& map) {
    // The copy constructor took over the original's pointer, so the clone has to swap it through
    // the map or it would go on using the original's group alpha.
    cg = map.Remap(cg);
}

RoutineHandle UIComponentBase::Running(RoutineHandle started) const {
    // An effect with nothing to do ends inside StartRoutine; it must not be remembered as running.
    return IsRoutineRunning(started) ? started : RoutineHandle{};
}

void UIComponentBase::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    StopRoutine(shakeRoutine);
    // With a shakeAmount of 0 the routine clears shakeRoutine before this assignment happens, so
    // Running is needed to keep the finished handle from being written back.
    shakeRoutine = Running(StartRoutine(ShakeSteps(origX, shakeAmount, shakeForce, shakeAnimDuration)));
}

void UIComponentBase::Pulse(Vector3 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    StopRoutine(pulseRoutine);
    pulseRoutine = Running(StartRoutine(PulseSteps(origScale, pulseAmount, pulseForce, pulseAnimDuration)));
}

void UIComponentBase::SinglePulse(Vector3 origScale, float pulseForce, float pulseAnimDuration) {
    UIRect& rect = RectT();
    // The jump comes before the animations, which are given only their end value. With a scale of
    // 1 and a force of 1.2, x and y jump to 1.2 and ease back to 1, while z keeps its current
    // value.
    rect.SetLocalScale({origScale.x * pulseForce, origScale.y * pulseForce, rect.LocalScale().z});
    UIAnimation& x = UIAnimation::ScaleX(rect, origScale.x, pulseAnimDuration);
    x.style = UIAnimation::Style::EaseOut;
    x.Play();
    UIAnimation& y = UIAnimation::ScaleY(rect, origScale.y, pulseAnimDuration);
    y.style = UIAnimation::Style::EaseOut;
    y.Play();
}

void UIComponentBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StopRoutine(twistRoutine);
    twistRoutine = Running(StartRoutine(TwistSteps(twistAmount, twistForce, twistAnimDuration)));
}

void UIComponentBase::ShakeLeft(float origX, float shakeForce, float shakeAnimDuration) {
    UIAnimation::PositionX(RectT(), origX - shakeForce, shakeAnimDuration).Play();
}

void UIComponentBase::ShakeRight(float origX, float shakeForce, float shakeAnimDuration) {
    UIAnimation::PositionX(RectT(), origX + shakeForce, shakeAnimDuration).Play();
}

Routine UIComponentBase::ShakeSteps(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    for (int i = 0; i < shakeAmount; ++i) {
        if (i % 2 == 0) {
            ShakeLeft(origX, shakeForce, shakeAnimDuration);
        } else {
            ShakeRight(origX, shakeForce, shakeAnimDuration);
        }
        // Waits as long as the move takes, so the next one starts when this one is due to end.
        co_await WaitSeconds{shakeAnimDuration};
    }
    // Nothing waits for this last move, so the handle is cleared while the element is still
    // returning to origX.
    UIAnimation::PositionX(RectT(), origX, shakeAnimDuration).Play();
    shakeRoutine = {};
}

Routine UIComponentBase::PulseSteps(Vector3 origScale, int pulseAmount, float pulseForce,
                                    float pulseAnimDuration) {
    // Half the time goes to growing and half to shrinking: two pulses of 0.4 seconds make four
    // moves of 0.2.
    float half = pulseAnimDuration / 2;
    for (int i = 0; i < pulseAmount; ++i) {
        UIAnimation::ScaleX(RectT(), origScale.x * pulseForce, half).Play();
        UIAnimation::ScaleY(RectT(), origScale.y * pulseForce, half).Play();
        co_await WaitSeconds{half};
        UIAnimation::ScaleX(RectT(), origScale.x, half).Play();
        UIAnimation::ScaleY(RectT(), origScale.y, half).Play();
        co_await WaitSeconds{half};
    }
    pulseRoutine = {};
}

Routine UIComponentBase::TwistSteps(int twistAmount, float twistForce, float twistAnimDuration) {
    // The opening turn goes from rest to one side and is not counted in twistAmount.
    UIAnimation::RotationZ(RectT(), 0, -twistForce, twistAnimDuration).Play();
    float last = -twistForce;
    for (int i = 0; i < twistAmount; ++i) {
        co_await WaitSeconds{twistAnimDuration};
        float target = i % 2 == 0 ? twistForce : -twistForce;
        // A turn starts at -target because the one before ended there: with a force of 10, the
        // turns run 0 to -10, -10 to 10, then 10 to -10.
        UIAnimation::RotationZ(RectT(), -target, target, twistAnimDuration).Play();
        last = target;
    }
    co_await WaitSeconds{twistAnimDuration};
    // Starts from the side reached last, which is -twistForce when twistAmount is 0 or even and
    // +twistForce when it is odd.
    UIAnimation::RotationZ(RectT(), last, 0, twistAnimDuration).Play();
    twistRoutine = {};
}

} // namespace Tovan
