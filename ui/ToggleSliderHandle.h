// The knob of a ToggleSlider. It takes the drags that start on it and does nothing with them, so that a
// scroll view around the toggle does not scroll while the knob is being slid; the toggle itself
// follows the finger.
#pragma once

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Component.h"

namespace Tovan {

class ToggleSliderHandle : public Cloneable<ToggleSliderHandle>,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    // Each does nothing: holding the drag is the whole point.
    void OnBeginDrag(PointerEventData& /*event*/) override {}
    void OnDrag(PointerEventData& /*event*/) override {}
    void OnEndDrag(PointerEventData& /*event*/) override {}
};

} // namespace Tovan
