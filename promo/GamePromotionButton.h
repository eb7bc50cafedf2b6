// Makes the button on its own object open the promotion overlay.
#pragma once

#include "platform/scene/Component.h"

namespace Tovan {
class UIButton;
}

namespace Tovan::Hueset {

class GamePromotionButton : public Cloneable<GamePromotionButton> {
public:
    UIButton* button = nullptr;

protected:
    // The first time: takes the button on this object and binds it.
    void OnEnable() override;

private:
    bool bound = false;
};

} // namespace Tovan::Hueset
