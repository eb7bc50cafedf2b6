// Puts the house ads the game's own network holds on screen: the full-screen card of whichever
// interstitial or rewarded ad the network has put on screen, and the banner strip while the
// network's banner view is loaded and visible. The card and the strip are built for each creative
// by the scene's wiring; the presenter only decides when they exist.
#pragma once

#include "ads/AdTypes.h"
#include "ads/sdk/HouseAdCreative.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Tovan::Fieldkit {

class HouseAdView;
class LocalBannerView;
class LocalFullScreenAd;

class HouseAdPresenter : public Cloneable<HouseAdPresenter> {
public:
    using FullScreenFactory = std::function<HouseAdView&(SceneObject& parent, const HouseAdCreative&)>;
    using BannerFactory = std::function<SceneObject&(SceneObject& parent, const HouseAdCreative&,
                                                     float heightInUnits, BannerPosition)>;

    // Scene settings
    // Where the card is built; it should cover its canvas.
    SceneObject* adArea = nullptr;
    // Where the strip is built, covering its canvas; null builds it in adArea. The game puts it
    // on the screens' canvas, under the popups, so that a popup's panel is never hidden by it.
    SceneObject* bannerArea = nullptr;
    FullScreenFactory buildFullScreen;
    BannerFactory buildBanner;
    // The full-screen ads the network holds now (on screen or not) and its banner view; either may
    // answer nothing.
    std::function<std::vector<LocalFullScreenAd*>()> fullScreenAds;
    std::function<LocalBannerView*()> bannerView;

    // The card on screen now, or null.
    HouseAdView* FullScreenView() const { return fullScreenView; }
    // The banner strip on screen now, or null.
    SceneObject* BannerStrip() const { return bannerStrip; }

    void RemapReferences(const CloneMap& map) override;

protected:
    // Runs before the views' own updates would matter: a card whose ad the network has let go of
    // is taken down before it is drawn again.
    void OnUpdate() override;

private:
    void PresentFullScreen();
    void PresentBanner();
    void RemoveFullScreen();
    void RemoveBanner();

    HouseAdView* fullScreenView = nullptr;
    LocalFullScreenAd* fullScreenAd = nullptr;
    SceneObject* bannerStrip = nullptr;
    // What the strip on screen was built from, so a new creative or height builds it again.
    const LocalBannerView* stripView = nullptr;
    std::string stripTitle;
    float stripHeight = 0;
};

} // namespace Tovan::Fieldkit
