// Builds the testers' debug console: its own canvas above every other (the popups included), a
// bar of tabs with a clear and a close button, the log as a recycling list and the empty panel
// that console items fill, and the GameDebugManager that runs them.
#pragma once

#include "platform/render/Texture.h"

#include <string>

namespace Tovan {
class Scene;
} // namespace Tovan

namespace Tovan::Fieldkit {
class GameDebugManager;
} // namespace Tovan::Fieldkit

namespace Tovan::Hueset {

class DebugConsoleBuilder {
public:
    // Names a test or a script can press.
    static constexpr const char* kCanvasName = "debug_canvas";
    static constexpr const char* kClearButtonName = "debug_clear";
    static constexpr const char* kCloseButtonName = "debug_close";
    // Above the popups' canvas (1) and anything else the game puts up.
    static constexpr int kSortingOrder = 100;
    // The bar's height and the margin around the panels, in design units.
    static constexpr float kBarHeight = 120;
    static constexpr float kMargin = 24;
    static constexpr float kTabWidth = 220;
    static constexpr float kTabHeight = 84;
    static constexpr float kIconButtonSide = 84;

    // Names of the ads tab's buttons.
    static constexpr const char* kShowBannerButtonName = "debug_show_banner";
    static constexpr const char* kHideBannerButtonName = "debug_hide_banner";
    static constexpr const char* kShowInterstitialButtonName = "debug_show_interstitial";
    static constexpr const char* kShowRewardButtonName = "debug_show_reward";

    // The console, switched on or off; its canvas stays inactive until the console starts with
    // debugging on. Console items are added to the returned manager's debugConsoleItems under its
    // debugConsoleItemContainer before the first frame.
    static Fieldkit::GameDebugManager& Build(Scene& scene, bool enableDebugging);
    // The ads tab: the ads manager's state, a line each, over a row of buttons that show and hide
    // the banner and show an interstitial or a reward ad. Added after the tabs made so far.
    static void AddAdsConsoleItem(Fieldkit::GameDebugManager& console);
};

} // namespace Tovan::Hueset
