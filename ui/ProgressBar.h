// A horizontal progress bar: a filled bar inside a track, whose width grows from a minimum to the
// track's width with the progress, set after layout or animated.
#pragma once

#include "ui/UIComponentBase.h"

namespace Tovan {

class ProgressBar : public Cloneable<ProgressBar, UIComponentBase> {
public:
    UIRect* barFillArea = nullptr; // the full track
    UIRect* bar = nullptr;         // the filled bar
    float minSize = 60;            // the bar's width at progress 0
    bool setOnUpdate = false;      // a request made while inactive, applied on the next update
    float setProgress = 0;         // the progress of the latest request

    float MinSize() const { return minSize; }
    // The bar's width for a progress in 0..1 (not clamped).
    float GetBarWidth(float progress) const;
    // Sets the bar's width for `progress` at the end of this frame, once the track has its laid-out
    // width; while the bar is inactive, at the end of the first frame it is updated in. The last
    // request of a frame wins.
    void SetProgress(float progress);
    // Removes the bar's animations, sets it to the width for `fromProgress` at once, and animates
    // it to the width for `toProgress` over `animDuration` after `startDelay` seconds. A deferred
    // SetProgress still pending is dropped, so that it does not cut the animation short.
    void SetProgressAnimated(float fromProgress, float toProgress, float animDuration, float startDelay = 0);

protected:
    void OnUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Routine ApplyAtEndOfFrame();
    void ApplyDeferred();
    bool HasParts(const char* operation) const;

    RoutineHandle applyRoutine;
};

} // namespace Tovan
