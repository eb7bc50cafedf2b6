// Builds the ads' own canvas over the screens and popups (under the debug console): the loading
// layer that blocks every touch while a full-screen ad is up, and the area a HouseAdPresenter draws
// the house ads' card in (and the banner strip, unless it is given another place).
#pragma once

#include <string>

namespace Tovan {
class Scene;
class SceneObject;
} // namespace Tovan

namespace Tovan::Fieldkit {
class HouseAdPresenter;
} // namespace Tovan::Fieldkit

namespace Tovan::Hueset {

class AdsOverlayBuilder {
public:
    // Names a test or a script can look for.
    static constexpr const char* kCanvasName = "ads_canvas";
    static constexpr const char* kLoadingLayerName = "ads_loading";
    static constexpr const char* kAdAreaName = "ad_area";
    // Above the popups' canvas (1), under the debug console (100).
    static constexpr int kSortingOrder = 50;

    struct Parts {
        SceneObject& canvas;
        // Switched off; the ads manager switches it on while a full-screen ad is up.
        SceneObject& loadingLayer;
        // Draws into the ad area; its links to the network are the wiring's to set.
        Fieldkit::HouseAdPresenter& presenter;
    };

    // The canvas keeps a 1080-unit shorter side, which the house ads' card is laid out for. While
    // the loading layer is up the back key is taken too, so it cannot leave the screen beneath.
    static Parts Build(Scene& scene);
};

} // namespace Tovan::Hueset
