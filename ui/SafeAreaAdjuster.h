// Fits a full-screen UI rectangle into the device's safe area and, when asked, leaves room for a
// banner ad. Every screen is one. On a desktop window the whole window is safe.
#pragma once

#include "platform/core/Affine2D.h"
#include "platform/scene/Signal.h"
#include "ui/UIComponentBase.h"

namespace Tovan {

class SafeAreaAdjuster : public UIComponentBase {
public:
    // The part of the screen clear of notches, rounded corners and system bars. A phone backend
    // registers one as a scene service; without one the whole screen counts as safe.
    class IDeviceSafeArea {
    public:
        virtual ~IDeviceSafeArea() = default;
        // The safe rectangle in screen pixels (origin bottom-left) of a screen of this size.
        virtual Rectangle SafeArea(Vector2 screenSize) const = 0;
    };

    // What the adjuster needs to know about banner ads. The ads manager implements it and
    // registers as a scene service; without one no banner is taken into account. A source that
    // goes away before the scene takes itself off the scene's services first, so that adjusters
    // no longer touch its events.
    class IBannerAdSource {
    public:
        virtual ~IBannerAdSource() = default;
        // Whether the ads layer has finished starting; until then the banner answers may change.
        virtual bool IsInitialized() const = 0;
        virtual bool AreBannerAdsEnabled() const = 0;
        // Height of the banner in screen pixels; 0 when there is none.
        virtual float GetBannerHeightInPixels() const = 0;
        // True for the top positions (top, top left, top right), false for the bottom ones.
        virtual bool IsBannerAtTop() const = 0;
        // Raised once the ads layer has started, when ads are removed, when a banner has loaded.
        virtual Signal<>& InitializedEvent() = 0;
        virtual Signal<>& AdsRemovedEvent() = 0;
        virtual Signal<>& BannerAdLoadedEvent() = 0;
    };

    // Whether a banner's height is kept free as well as the safe area.
    bool adjustForBannerAd = false;

    // Pulls the rectangle's upper and lower edges in by the insets: the safe area's distance from
    // the top and the bottom of the screen, plus the banner's height on its side when
    // `adjustForBannerAd` is set and banners are enabled. Inside another adjuster (a tab in its
    // group) whatever the outer one already leaves out is not counted again. Horizontal offsets
    // are kept.
    // The rectangle is expected to stretch between its parent's bottom and top. Does nothing
    // outside a canvas.
    void AdjustScreen();
    // The ads layer has started: stops waiting for it and adjusts again.
    void OnAdManagerInitialized();

protected:
    SafeAreaAdjuster() = default;
    // A copy (a cloned element) listens to nothing until it starts.
    SafeAreaAdjuster(const SafeAreaAdjuster& other)
        : UIComponentBase(other), adjustForBannerAd(other.adjustForBannerAd) {}

    // Adjusts once and listens to the ads layer for as long as the adjuster exists. Subclasses
    // that override these call them.
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void StopListening();
    // The ads layer's news (started, banner loaded, ads removed) can arrive in the middle of a
    // stroke; moving the screen then would drag the picture from under the finger. The refit
    // waits until no pointer is held.
    void AdjustWhenNoPointerIsHeld();
    bool PointerHeld();

    bool adjustPending = false;

    IBannerAdSource* bannerSource = nullptr;
    Signal<>::ConnectionId initializedConnection = 0;
    Signal<>::ConnectionId adsRemovedConnection = 0;
    Signal<>::ConnectionId bannerLoadedConnection = 0;
};

} // namespace Tovan
