// Keeps the active level's picture fitted to the picture area when the area changes size (the
// window resized, the screen turned to landscape and back), as the level's layout would fit it.
#pragma once

#include "platform/core/Vector2.h"
#include "platform/scene/SceneObject.h"

namespace Tovan::Hueset {

// Sits on the game controller's picture scroll area. When the area's size changes while a level
// is laid out, the picture content takes the start scale of the new size and the zoom range with
// it; the player's zoom and the picture point at the area's centre are kept (see
// PictureAreaLayout::ResizedView), then the numbers, the grey picture and the grid follow the zoom
// as after a pinch. It acts at once, inside the change of size, so the frame that shows the new
// size shows the refitted picture. A level whose layout still waits for its frame is refitted
// too, and then laid out by that layout at the new size.
class PictureAreaFitter : public Cloneable<PictureAreaFitter> {
public:
    // Refits the active picture to the area's current size, whether or not it changed. Does
    // nothing without a game controller, an active picture, or when this is not the controller's
    // scroll area.
    void Refit();

protected:
    void OnRectChanged() override;

private:
    Vector2 fittedSize{-1, -1};
};

} // namespace Tovan::Hueset
