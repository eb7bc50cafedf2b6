// Progress bar widths, deferred until after layout or animated.
#include "ui/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/UIAnimation.h"

namespace Tovan {

// Turns a progress into a bar width and applies it by one of two paths. SetProgress stores the
// value and leaves the resize to a routine at the end of the frame, started by OnUpdate if the bar
// was inactive. SetProgressAnimated cancels that pending work and hands the width to an animation.
float ProgressBar::GetBarWidth(float progress) const {
    float trackWidth = barFillArea != nullptr ? barFillArea->Width() : minSize;
    // With a minimum of 60 and a track of 300, progress 0.5 gives 60 + 240 * 0.5 = 180. Without a
    // track the difference is 0, so any finite progress gives the minimum.
    return minSize + (trackWidth - minSize) * progress;
}

void ProgressBar::SetProgress(float progress) {
    if (!HasParts("SetProgress")) {
        return;
    }
    setProgress = progress;
    if (!Object().ActiveInHierarchy()) {
        setOnUpdate = true;
        return;
    }
    ApplyDeferred();
}

void ProgressBar::SetProgressAnimated(float fromProgress, float toProgress, float animDuration,
                                      float startDelay) {
    if (!HasParts("SetProgressAnimated")) {
        return;
    }
    // A deferred request waits either as this flag or as the routine, so both are cancelled.
    setOnUpdate = false;
    StopRoutine(applyRoutine);
    UIAnimation::DestroyAllAnimations(bar->Object());
    float fromWidth = GetBarWidth(fromProgress);
    bar->SetSizeWithCurrentAnchors(0, fromWidth);
    UIAnimation& animation = UIAnimation::Width(*bar, fromWidth, GetBarWidth(toProgress), animDuration);
    animation.startDelay = startDelay;
    animation.Play();
}

void ProgressBar::OnUpdate() {
    if (setOnUpdate) {
        setOnUpdate = false;
        ApplyDeferred();
    }
}

void ProgressBar::RemapReferences(const CloneMap& map) {
    UIComponentBase::RemapReferences(map);
    barFillArea = map.Remap(barFillArea);
    bar = map.Remap(bar);
}

void ProgressBar::ApplyDeferred() {
    if (IsRoutineRunning(applyRoutine)) {
        return; // the waiting routine reads the latest `setProgress`
    }
    applyRoutine = StartRoutine(ApplyAtEndOfFrame());
}

Routine ProgressBar::ApplyAtEndOfFrame() {
    co_await EndOfFrame{};
    // Clearing the handle lets a later SetProgress start a new wait.
    applyRoutine = {};
    if (bar != nullptr) {
        bar->SetSizeWithCurrentAnchors(0, GetBarWidth(setProgress));
    }
}

bool ProgressBar::HasParts(const char* operation) const {
    if (bar != nullptr && barFillArea != nullptr) {
        return true;
    }
    Log::Warning("[ProgressBar] {}: {} has no bar or no track", operation, Name());
    return false;
}

} // namespace Tovan
