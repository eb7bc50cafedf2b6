// How a screen comes into view or leaves it: a fade, a horizontal swipe or both, with their timing
// and easing. Each screen holds one for showing and one for hiding.
#pragma once

#include "platform/scene/Signal.h"
#include "ui/AnimationCurve.h"
#include "ui/UIAnimation.h"

#include <optional>

namespace Tovan {

struct TransitionInfo {
    // Which animations a transition runs.
    enum class Type : int { Fade = 0, Swipe = 1, Both = 2 };

    // Off makes every show or hide with this info immediate.
    bool animate = true;
    // The animations that run.
    Type animationType = Type::Fade;
    // Seconds each animation lasts.
    float animationDuration = 0.3f;
    // Fraction of the width that the covered screen keeps in view while it slides aside.
    float swipeOffset = 0.3f;
    // Easing of the animations.
    UIAnimation::Style animationStyle = UIAnimation::Style::EaseOut;
    // The easing curve of the Custom style.
    std::optional<AnimationCurve> animationCurve;
    // Raised when a transition with this info starts.
    Signal<> onTransition;

    // The fraction of the width used by the swipe in progress; set by the screen at run time.
    float SwipeOffset = 1;
};

} // namespace Tovan
