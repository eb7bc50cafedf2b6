// Closes a popup when the player taps its dim layer, outside its panel, wherever the back key may
// close it: the popup is hidden as cancelled with no output, exactly as the back key would. A tap
// on the panel, or on anything drawn over the dim layer, is not the dim layer's.
#pragma once

#include "platform/pointer/PointerHandlers.h"
#include "platform/scene/Component.h"

namespace Tovan {

class Popup;

class PopupDimTap : public Cloneable<PopupDimTap>, public IPointerClickHandler {
public:
    // Set in the scene: the popup whose own object carries this component and the dim graphic.
    Popup* popup = nullptr;

    void OnPointerClick(PointerEventData& event) override;
    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan
