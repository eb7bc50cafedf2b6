// The insets of the safe area and the banner, turned into the vertical offsets of a rectangle.
#include "ui/SafeAreaAdjuster.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Tovan {

void SafeAreaAdjuster::AdjustScreen() {
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (canvas == nullptr || canvas->ScaleFactor() <= 0) {
        return;
    }
    // An adjuster inside another (a tab inside its group) lies in room already fitted: the outer
    // one has taken the safe area, and the banner too when it leaves room for one. Counting them
    // again would pull the inner screen in twice.
    bool insideAdjuster = false;
    bool bannerTaken = false;
    for (SceneObject* node = Object().Parent(); node != nullptr; node = node->Parent()) {
        if (auto* outer = node->GetComponent<SafeAreaAdjuster>()) {
            insideAdjuster = true;
            bannerTaken = bannerTaken || outer->adjustForBannerAd;
        }
    }

    Vector2 screen = canvas->ScreenSize();
    float topInset = 0;
    float bottomInset = 0;
    if (!insideAdjuster) {
        Rectangle safe{0, 0, screen.x, screen.y};
        if (auto* device = GetScene().Service<IDeviceSafeArea>()) {
            safe = device->SafeArea(screen);
        }
        topInset = std::max(0.0f, screen.y - safe.YMax());
        bottomInset = std::max(0.0f, safe.y);
    }
    IBannerAdSource* banner = GetScene().Service<IBannerAdSource>();
    if (adjustForBannerAd && !bannerTaken && banner != nullptr && banner->AreBannerAdsEnabled()) {
        float height = banner->GetBannerHeightInPixels();
        if (banner->IsBannerAtTop()) {
            topInset += height;
        } else {
            bottomInset += height;
        }
    }

    float scale = canvas->ScaleFactor();
    UIRect& rect = RectT();
    rect.SetOffsetMax({rect.OffsetMax().x, -topInset / scale});
    rect.SetOffsetMin({rect.OffsetMin().x, bottomInset / scale});
}

void SafeAreaAdjuster::OnAdManagerInitialized() {
    if (bannerSource != nullptr && initializedConnection != 0) {
        bannerSource->InitializedEvent().Disconnect(initializedConnection);
    }
    initializedConnection = 0;
    AdjustWhenNoPointerIsHeld();
}

bool SafeAreaAdjuster::PointerHeld() {
    EventSystem* events = EventSystem::Find(GetScene());
    return events != nullptr && !events->Touches().empty();
}

void SafeAreaAdjuster::AdjustWhenNoPointerIsHeld() {
    adjustPending = PointerHeld();
    if (!adjustPending) {
        AdjustScreen();
    }
}

void SafeAreaAdjuster::OnUpdate() {
    if (adjustPending && !PointerHeld()) {
        adjustPending = false;
        AdjustScreen();
    }
}

void SafeAreaAdjuster::OnStart() {
    AdjustScreen();
    bannerSource = GetScene().Service<IBannerAdSource>();
    if (bannerSource == nullptr) {
        return;
    }
    if (!bannerSource->IsInitialized()) {
        initializedConnection =
            bannerSource->InitializedEvent().Connect([this] { OnAdManagerInitialized(); });
    }
    adsRemovedConnection = bannerSource->AdsRemovedEvent().Connect([this] { AdjustWhenNoPointerIsHeld(); });
    bannerLoadedConnection =
        bannerSource->BannerAdLoadedEvent().Connect([this] { AdjustWhenNoPointerIsHeld(); });
}

void SafeAreaAdjuster::OnDestroy() {
    StopListening();
}

void SafeAreaAdjuster::StopListening() {
    // A source that has left the scene's services may be gone already.
    if (bannerSource == nullptr || GetScene().Service<IBannerAdSource>() != bannerSource) {
        bannerSource = nullptr;
        return;
    }
    if (initializedConnection != 0) {
        bannerSource->InitializedEvent().Disconnect(initializedConnection);
    }
    bannerSource->AdsRemovedEvent().Disconnect(adsRemovedConnection);
    bannerSource->BannerAdLoadedEvent().Disconnect(bannerLoadedConnection);
    bannerSource = nullptr;
    initializedConnection = adsRemovedConnection = bannerLoadedConnection = 0;
}

} // namespace Tovan
