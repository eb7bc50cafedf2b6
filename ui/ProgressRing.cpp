// The rotation of a progress ring's two halves.
#include "ui/ProgressRing.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace Tovan {

namespace {
// Shows progress by turning two halves about z, each covering half of the range: 180 degrees at
// its start, 0 once it is complete.
void TurnTo(UIRect& half, float degrees) {
    Vector3 rotation = half.LocalRotation();
    rotation.z = degrees;
    half.SetLocalRotation(rotation);
}
} // namespace

void ProgressRing::SetProgress(float percent) {
    if (firstHalf == nullptr || secondHalf == nullptr) {
        Log::Warning("[ProgressRing] SetProgress: {} has no half images", Name());
        return;
    }
    progressSet = true;
    // At 0.25 the halves stand at 90 and 180 degrees; at 0.75 they stand at 0 and 90.
    TurnTo(*firstHalf, 180 * (1 - std::clamp(2 * percent, 0.0f, 1.0f)));
    TurnTo(*secondHalf, 180 * (1 - std::clamp(2 * (percent - 0.5f), 0.0f, 1.0f)));
}

void ProgressRing::OnStart() {
    // Testing the halves here too keeps a ring without images from logging a warning at start.
    if (!progressSet && firstHalf != nullptr && secondHalf != nullptr) {
        SetProgress(0);
    }
}

void ProgressRing::RemapReferences(const CloneMap& map) {
    UIComponentBase::RemapReferences(map);
    firstHalf = map.Remap(firstHalf);
    secondHalf = map.Remap(secondHalf);
}

} // namespace Tovan
