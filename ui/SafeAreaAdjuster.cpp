// The insets of the safe area and the banner, turned into the vertical offsets of a rectangle.
#include "ui/SafeAreaAdjuster.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Tovan {

void SafeAreaAdjuster::AdjustScreen() {
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    if (canvas == nullptr || canvas->ScaleFactor() <= 0) {
        return;
    }
    Vector2 screen = canvas->ScreenSize();
    Rectangle safe{0, 0, screen.x, screen.y};
    if (auto* device = GetScene().Service<IDeviceSafeArea>()) {
        safe = device->SafeArea(screen);
    }
    float topInset = std::max(0.0f, screen.y - safe.YMax());
    float bottomInset = std::max(0.0f, safe.y);

    IBannerAdSource* banner = GetScene().Service<IBannerAdSource>();
    if (adjustForBannerAd && banner != nullptr && banner->AreBannerAdsEnabled()) {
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
    AdjustScreen();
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
    adsRemovedConnection = bannerSource->AdsRemovedEvent().Connect([this] { AdjustScreen(); });
    bannerLoadedConnection = bannerSource->BannerAdLoadedEvent().Connect([this] { AdjustScreen(); });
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
