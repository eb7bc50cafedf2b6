// Wires the ads layer into the game's scene: the game's own ad network with house ads made from
// the game's content, the FieldkitManager that makes the ads manager, the consent popup and the
// loading layer it shows, the house ads' card and strip, the reward button on the game screen,
// the settings popup's ads row and the debug console's ads tab.
#pragma once

#include "ads/sdk/LocalAdNetwork.h"

#include <vector>

namespace Tovan {
class Scene;
class SceneObject;
} // namespace Tovan

namespace Tovan::Fieldkit {
class GameDebugManager;
} // namespace Tovan::Fieldkit

namespace Tovan::Hueset {

class GameController;
class GameSceneWidgets;
class PictureCatalogue;
class SettingsPopup;

class AdsSceneBuilder {
public:
    // What a watched reward ad pays: one power-up's price, about what a finished picture pays, so
    // an ad helps a player short of coins without becoming a faster road than colouring.
    static constexpr int kRewardCoins = 10;
    // How many of the categories the player has not played get a house ad of their own.
    static constexpr std::size_t kCategoryCreatives = 3;
    // A phone held upright is about this many density-independent units across; the window's
    // shorter side stands for it, so a banner takes the share of the screen it would on a phone.
    static constexpr float kPhoneWidthUnits = 400;

    // The scene's parts the ads layer is wired into.
    struct Links {
        GameController& controller;
        // The screens' canvas: the banner is drawn over the screens, under the popups.
        SceneObject& screensCanvas;
        // The popups' canvas, which the consent popup goes over.
        SceneObject& popupCanvas;
        // The game screen's bar with the back button and the coins.
        SceneObject& gameTopBar;
        SettingsPopup* settingsPopup = nullptr;
        Fieldkit::GameDebugManager* console = nullptr;
        // A headless run's clock is not the wall clock (its frames run as fast as they can), so
        // the network answers at once instead of after a wait of real time.
        bool headless = false;
    };

    // Builds it all into `scene`. Made after the game controller, whose catalogue the house ads
    // come from, and before anything that asks the ads manager at its start.
    static void Build(Scene& scene, const Links& links, const GameSceneWidgets& widgets);

    // The house ads: a category the player has not played yet (up to kCategoryCreatives, each with
    // its first picture finished as its cover), interleaved with making a picture from a photo.
    static std::vector<Fieldkit::HouseAdCreative> Creatives(const PictureCatalogue& catalogue);
    // The network for a window of `widthPixels` x `heightPixels`.
    static Fieldkit::LocalAdNetworkConfig NetworkConfig(int widthPixels, int heightPixels,
                                                        std::vector<Fieldkit::HouseAdCreative> creatives);
};

} // namespace Tovan::Hueset
