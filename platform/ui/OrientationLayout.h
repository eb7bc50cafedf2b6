// Re-applies a portrait or a landscape arrangement of a screen when its rectangle turns between
// taller than wide and wider than tall: a window resized across the square, a phone rotated.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Tovan {

// The arrangement itself is the handler's: it moves, resizes and reconfigures whatever it likes
// (this rectangle's children, their layout groups and scroll directions). It runs at once, inside
// the change of size that flipped the orientation, so the frame that shows the new size is laid
// out the new way and nothing measures the old arrangement in between. Resizes that keep the
// orientation call nothing.
//
// The component follows its rectangle while it is enabled, even on an inactive object, so that a
// hidden screen is already arranged for the window when it shows.
class OrientationLayout : public Cloneable<OrientationLayout> {
public:
    enum class Orientation { Portrait, Landscape };

    // Landscape when wider than tall; a square is portrait.
    static Orientation OrientationOf(Vector2 size) {
        return size.x > size.y ? Orientation::Landscape : Orientation::Portrait;
    }

    // Arranges the screen for an orientation.
    std::function<void(Orientation)> OnOrientationChanged;

    OrientationLayout() = default;
    // A copy (a cloned screen) has arranged nothing yet. It keeps the handler, which still points
    // at the original's objects: give the copy its own before it is refreshed.
    OrientationLayout(const OrientationLayout& other)
        : Cloneable(other), OnOrientationChanged(other.OnOrientationChanged) {}

    // The orientation last arranged for; Portrait before the first.
    Orientation Current() const { return current; }
    // Calls the handler when the rectangle's orientation differs from the last one arranged for,
    // or when none has been arranged yet. Call it once the handler is set; afterwards the
    // component calls it itself. Without a handler nothing is arranged or remembered.
    void Refresh();

protected:
    // Catches a flip that happened while the component was disabled.
    void OnEnable() override;
    void OnRectChanged() override;

private:
    Orientation current = Orientation::Portrait;
    bool arranged = false;
};

} // namespace Tovan
