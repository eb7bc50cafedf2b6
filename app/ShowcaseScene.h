// The framework showcase: a home screen of cards that lead to a recycling list of 10,000 rows
// (sliding in) and an expandable list of palettes (fading in), a popup that zooms in along an overshooting
// curve, and a back button that appears away from home. Its colours and places are fixed so that
// a scripted run can be checked pixel by pixel.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace Tovan {

class Scene;
class SceneObject;

struct ShowcaseScene {
    // Colours a screenshot test reads back.
    static constexpr Color kBackground = Color::FromBytes(244, 241, 234);
    static constexpr Color kHomeHeader = Color::FromBytes(91, 141, 239);
    static constexpr Color kListHeader = Color::FromBytes(106, 76, 147);
    static constexpr Color kSectionsHeader = Color::FromBytes(237, 137, 54);
    static constexpr Color kPanel = Color::FromBytes(255, 255, 255);
    static constexpr Color kRowOdd = Color::FromBytes(236, 240, 246);
    // The first colour of the row swatches and of the first section's palette.
    static constexpr Color kFirstSwatch = Color::FromBytes(239, 99, 81);
    // The layer behind an open popup.
    static constexpr Color kDim = Color(0.06f, 0.07f, 0.1f, 0.55f);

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
