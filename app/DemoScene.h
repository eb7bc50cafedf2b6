// The toolkit demo: a panel with text, a masked image, a scrolling list of rows and a button that
// recolours a swatch. Its colours are fixed so that a screenshot can be checked pixel by pixel.
#pragma once

#include "platform/core/Color.h"

namespace Tovan {

class Scene;
class SceneObject;

struct DemoScene {
    // Colours a screenshot test reads back.
    static constexpr Color kBackground = Color::FromBytes(244, 241, 234);
    static constexpr Color kHeader = Color::FromBytes(91, 141, 239);
    static constexpr Color kSwatchBefore = Color::FromBytes(239, 99, 81);
    static constexpr Color kSwatchAfter = Color::FromBytes(72, 187, 120);
    static constexpr Color kRowEven = Color::FromBytes(255, 255, 255);
    static constexpr Color kRowOdd = Color::FromBytes(226, 232, 240);

    // Builds the demo under a new canvas with a 720 x 1280 design size.
    static SceneObject& Build(Scene& scene);
};

} // namespace Tovan
