// Applies a screen's portrait or landscape arrangement when its rectangle turns.
#include "platform/ui/OrientationLayout.h"

#include "platform/scene/SceneObject.h"

namespace Tovan {

void OrientationLayout::Refresh() {
    if (!Enabled() || !OnOrientationChanged) {
        return;
    }
    Orientation orientation = OrientationOf(Rect().Size());
    if (arranged && orientation == current) {
        return;
    }
    // Remembered first: the handler resizes children, and may resize this rectangle too, which
    // calls back here and must find the orientation already arranged for.
    current = orientation;
    arranged = true;
    OnOrientationChanged(orientation);
}

void OrientationLayout::OnEnable() {
    Refresh();
}

void OrientationLayout::OnRectChanged() {
    Refresh();
}

} // namespace Tovan
