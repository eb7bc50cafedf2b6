// A circular progress indicator: two half-circle images turned so that together they reveal a
// ring in proportion to the progress.
#pragma once

#include "ui/UIComponentBase.h"

namespace Tovan {

class ProgressRing : public Cloneable<ProgressRing, UIComponentBase> {
public:
    UIRect* firstHalf = nullptr;  // reveals the first half of the ring
    UIRect* secondHalf = nullptr; // reveals the second half

    // Turns the halves for `percent` (a fraction, clamped to 0..1), keeping their x and y rotation.
    void SetProgress(float percent);

protected:
    // Shows an empty ring before the first frame, unless a progress was set already.
    void OnStart() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool progressSet = false;
};

} // namespace Tovan
