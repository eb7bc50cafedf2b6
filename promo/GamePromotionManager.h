// Opens the promotion overlay: each Show makes a new overlay from the template, over the screens.
#pragma once

#include "ui/SingletonComponent.h"

namespace Tovan {
class SceneObject;
}

namespace Tovan::Hueset {

class GamePromotionCanvas;

class GamePromotionManager
    : public Cloneable<GamePromotionManager, SingletonComponent<GamePromotionManager>> {
public:
    // Scene settings
    // The overlay's template, switched off; and where the overlays it makes go.
    GamePromotionCanvas* canvasTemplate = nullptr;
    SceneObject* overlayParent = nullptr;

    // Makes and shows a new overlay with the settings file's values, and returns it. Does nothing
    // (null) when the overlay would have nothing to offer: no game to list and no store link.
    static GamePromotionCanvas* Show();

    void RemapReferences(const CloneMap& map) override;
};

} // namespace Tovan::Hueset
