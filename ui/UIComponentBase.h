// The base of the framework's UI components: lazy access to the element's rectangle and group
// alpha, and the shake, pulse and twist effects, each a routine built on UI animations.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

namespace Tovan {

class GroupAlpha;

class UIComponentBase : public Component {
public:
    // The running effect of each kind; unset when none runs.
    RoutineHandle shakeRoutine;
    RoutineHandle pulseRoutine;
    RoutineHandle twistRoutine;

    // The element's rectangle.
    UIRect& RectT() const { return Rect(); }
    // The element's group alpha, looked up on first use and added when the element has none.
    GroupAlpha& CG();

    // Shakes x of the position `shakeAmount` times between `origX` − `shakeForce` and
    // `origX` + `shakeForce`, each move taking `shakeAnimDuration`, then goes back to `origX`.
    // A shake already running is stopped first.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    // Scales x and y up to `origScale` × `pulseForce` and back `pulseAmount` times, each pulse
    // taking `pulseAnimDuration`. A pulse already running is stopped first.
    void Pulse(Vector3 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    // Jumps to `origScale` × `pulseForce` and eases x and y scale back to `origScale`.
    void SinglePulse(Vector3 origScale, float pulseForce, float pulseAnimDuration);
    // Rocks the z rotation between −`twistForce` and +`twistForce` `twistAmount` times and turns it
    // back to 0, each turn taking `twistAnimDuration` and followed by a pause as long. A twist
    // already running is stopped first.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);
    // Stopping an effect (StopRoutine, inherited) leaves its current move to finish on its own.

protected:
    UIComponentBase() = default;
    // A copy (a cloned element) runs none of the original's effects.
    UIComponentBase(const UIComponentBase& other) : Component(other), cg(other.cg) {}
    // Subclasses that override this call it first.
    void RemapReferences(const CloneMap& map) override;

private:
    Routine ShakeSteps(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    Routine PulseSteps(Vector3 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    Routine TwistSteps(int twistAmount, float twistForce, float twistAnimDuration);
    RoutineHandle Running(RoutineHandle started) const;
    void ShakeLeft(float origX, float shakeForce, float shakeAnimDuration);
    void ShakeRight(float origX, float shakeForce, float shakeAnimDuration);

    GroupAlpha* cg = nullptr;
};

} // namespace Tovan
