// The framework showcase: a home screen of cards that lead to a recycling list of 10,000 rows
// (sliding in) and an expandable list of palettes (fading in), a popup that zooms in along an overshooting
// curve, and a back button that appears away from home. Its colours (in GameLook) and places are fixed so
// that a scripted run can be checked pixel by pixel.
#pragma once

#include "platform/core/Vector2.h"

namespace Tovan {

class Scene;
class SceneObject;

struct ShowcaseScene {
    // Rows of the recycling list.
    static constexpr int kRowCount = 10000;

    // Where a script taps, in design units from the top-left of the 720 x 1280 design.
    static constexpr Vector2 kListCard{360, 330};
    static constexpr Vector2 kSectionsCard{360, 510};
    static constexpr Vector2 kPopupCard{360, 690};
    static constexpr Vector2 kBackButton{64, 80};
    static constexpr Vector2 kPopupCloseButton{360, 770};
    // The header of the first section of the expandable list.
    static constexpr Vector2 kFirstSection{360, 255};
    // The first swatch of the first section's details, once it is expanded.
    static constexpr Vector2 kFirstSectionSwatch{126, 420};

    // Builds the showcase under a new canvas with a 720 x 1280 design size.
    static SceneObject& Build(Scene& scene);
};

} // namespace Tovan
