// Builds the home screen "main" in code: a header with the game's name and the coins over a
// scrolling grid of picture cards, as many columns as the window is wide.
#pragma once

#include "platform/core/Vector2.h"
#include "screens/HomeScreensBuilder.h"

namespace Tovan {
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class GameSceneWidgets;
class PictureListScreen;

class PictureListScreenBuilder {
public:
    // The header's height; the grid fills the rest of the screen.
    static constexpr float kHeaderHeight = 230;
    // The cards (the home screens' picture cards), the gaps between them and the margin around
    // the grid.
    static constexpr float kCardSize = HomeScreensBuilder::kPictureCell;
    static constexpr float kCardSpacing = 36;
    static constexpr float kGridMargin = 36;
    static constexpr float kGridTop = 12;

    // The centre of card `index` in a window `canvasWidth` design units wide, from the screen's
    // top-left corner, while the grid shows its start.
    static Vector2 CardCentre(int index, float canvasWidth);

    // Builds the screen under `parent`, covering it, with the id "main".
    static PictureListScreen& Build(SceneObject& parent, const GameSceneWidgets& widgets);
};

} // namespace Tovan::Hueset
