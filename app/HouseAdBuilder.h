// Builds the house ads' look in code: the full-screen ad (a card with the creative's picture,
// title and line, and a round close control that appears later) and the banner strip, both in the
// game's look, laid out on a canvas whose shorter side is 1080 units.
#pragma once

#include "ads/AdTypes.h"
#include "ads/sdk/HouseAdCreative.h"

namespace Tovan {
class SceneObject;
}

namespace Tovan::Fieldkit {

class HouseAdView;

class HouseAdBuilder {
public:
    static constexpr float kCardWidth = 880;
    static constexpr float kCardHeight = 1040;
    static constexpr float kPictureSize = 560;
    static constexpr float kCloseSize = 112;

    // A full-screen ad over the whole of `parent`, hidden until HouseAdView::SetAd; its close
    // control is named "house_ad_close".
    static HouseAdView& BuildFullScreen(SceneObject& parent, const HouseAdCreative& creative);
    // A banner strip of `height` units across the width of `parent`, at the top or bottom edge
    // as `position` says.
    static SceneObject& BuildBanner(SceneObject& parent, const HouseAdCreative& creative, float height,
                                    BannerPosition position);
};

} // namespace Tovan::Fieldkit
