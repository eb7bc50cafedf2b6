// HouseAdPresenter: the house ads' card and strip, made and taken down as the network's ads come
// and go.
#include "ads/HouseAdPresenter.h"

#include "ads/HouseAdView.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Tovan::Fieldkit {

// Compares, once per frame, what the ad network has on screen with what is built in the scene, and
// builds or destroys the card and the strip to match. The two halves are independent, but both
// need adArea, so nothing happens without it.
void HouseAdPresenter::OnUpdate() {
    if (adArea == nullptr) {
        return;
    }
    PresentFullScreen();
    PresentBanner();
}

void HouseAdPresenter::PresentFullScreen() {
    std::vector<LocalFullScreenAd*> held =
        fullScreenAds ? fullScreenAds() : std::vector<LocalFullScreenAd*>{};
    // The card's ad is compared by address only until it is known to be held: an ad the network
    // has let go of must not be read.
    bool stillHeld = std::find(held.begin(), held.end(), fullScreenAd) != held.end();
    // The card goes when its ad is no longer held, when the view has let go of it after the player
    // closed it, or when the ad has left the screen. stillHeld must be tested before IsOnScreen,
    // which reads the ad.
    if (fullScreenView != nullptr &&
        (!stillHeld || fullScreenView->Ad() == nullptr || !fullScreenAd->IsOnScreen())) {
        RemoveFullScreen();
    }
    // One card at a time; when the old one was removed just above, the next ad can come up in this
    // same frame.
    if (fullScreenView != nullptr || !buildFullScreen) {
        return;
    }
    for (LocalFullScreenAd* ad : held) {
        if (ad != nullptr && ad->IsOnScreen()) {
            fullScreenView = &buildFullScreen(*adArea, ad->Creative());
            fullScreenAd = ad;
            fullScreenView->SetAd(ad);
            return;
        }
    }
}

void HouseAdPresenter::PresentBanner() {
    LocalBannerView* view = bannerView ? bannerView() : nullptr;
    std::optional<HouseAdCreative> creative;
    if (view != nullptr && view->IsVisible()) {
        creative = view->Creative();
    }
    SceneObject& area = bannerArea != nullptr ? *bannerArea : *adArea;
    Canvas* canvas = area.GetComponentInParent<Canvas>();
    // The scale factor is the divisor below, so zero or less counts as having no banner to show.
    if (!creative || canvas == nullptr || canvas->ScaleFactor() <= 0) {
        RemoveBanner();
        return;
    }
    // Turns pixels into canvas units: 150 pixels at a scale factor of 3 give 50.
    float height = view->GetHeightInPixels() / canvas->ScaleFactor();
    // An unchanged banner keeps its strip instead of being rebuilt every frame. A new scale factor
    // alone changes the height, 150 pixels at 2 being 75, and so rebuilds it.
    if (bannerStrip != nullptr && stripView == view && stripTitle == creative->title &&
        stripHeight == height) {
        return;
    }
    RemoveBanner();
    if (!buildBanner || height <= 0) {
        return;
    }
    bannerStrip = &buildBanner(area, *creative, height, view->Position());
    stripView = view;
    stripTitle = creative->title;
    stripHeight = height;
}

void HouseAdPresenter::RemoveFullScreen() {
    if (fullScreenView != nullptr) {
        // Detaching the ad first hides the view and leaves it no pointer to an ad the network may
        // already have dropped.
        fullScreenView->SetAd(nullptr);
        fullScreenView->GetScene().Destroy(fullScreenView->Object());
    }
    fullScreenView = nullptr;
    fullScreenAd = nullptr;
}

void HouseAdPresenter::RemoveBanner() {
    if (bannerStrip != nullptr) {
        GetScene().Destroy(*bannerStrip);
    }
    bannerStrip = nullptr;
    stripView = nullptr;
    stripTitle.clear();
    stripHeight = 0;
}

void HouseAdPresenter::RemapReferences(const CloneMap& map) {
    adArea = map.Remap(adArea);
    bannerArea = map.Remap(bannerArea);
}

} // namespace Tovan::Fieldkit
