// The toolkit demo: a panel with text, a masked image, a scrolling list of rows and a button that
// recolours a swatch. Its colours are fixed, in GameLook, so that a screenshot can be checked pixel by pixel.
#pragma once

namespace Tovan {

class Scene;
class SceneObject;

struct DemoScene {
    // Builds the demo under a new canvas with a 720 x 1280 design size.
    static SceneObject& Build(Scene& scene);
};

} // namespace Tovan
