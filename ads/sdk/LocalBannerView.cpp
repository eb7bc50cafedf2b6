// LocalBannerView: a banner of the local network, its load and its height on the screen.
#include "ads/sdk/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Fieldkit {

// What the network's thread and the view's owner both touch.
struct LocalBannerView::Shared {
    // Guards every field below. The callbacks are invoked with it released.
    std::mutex mutex;
    bool destroyed = false;
    std::optional<HouseAdCreative> creative;
    std::function<void()> onAdLoaded;
    std::function<void(const LocalAdError&)> onAdFailedToLoad;
};

LocalBannerView::LocalBannerView(LocalAdNetwork& network, std::string unitId, BannerSize size,
                                 BannerPosition position)
    : network(network), unitId(std::move(unitId)), size(size), position(position),
      shared(std::make_shared<Shared>()) {}

// Marks the shared state destroyed, so an answer still waiting in the network's queue finds
// nothing to report to.
LocalBannerView::~LocalBannerView() {
    Destroy();
}

void LocalBannerView::LoadAd(const LocalAdRequest& request) {
    {
        std::lock_guard lock(shared->mutex);
        if (shared->destroyed) {
            return;
        }
        // The posted task reads these copies and never the view's own members, which may be gone
        // by then. A handler assigned after this call is not seen until the next LoadAd.
        shared->onAdLoaded = onAdLoaded;
        shared->onAdFailedToLoad = onAdFailedToLoad;
    }
    // Fill or no fill is settled now, at the request; the latency only delays the news of it.
    LocalAdNetwork::Outcome outcome = network.Decide(unitId, request);
    // A weak reference, so a waiting task does not keep the state of a deleted view alive.
    std::weak_ptr<Shared> weak = shared;
    network.Post(network.Config().latency, [weak, outcome] {
        std::shared_ptr<Shared> view = weak.lock();
        if (view == nullptr) {
            return;
        }
        std::function<void()> loaded;
        std::function<void(const LocalAdError&)> failed;
        {
            std::lock_guard lock(view->mutex);
            if (view->destroyed) {
                return;
            }
            // A no-fill leaves an earlier creative in place, so IsLoaded stays true after a failed
            // reload.
            if (outcome.filled) {
                view->creative = outcome.creative;
            }
            // Copied out so they run after the lock is released: a handler that calls Creative or
            // Destroy takes this same mutex, which is not recursive, and would deadlock under it.
            loaded = view->onAdLoaded;
            failed = view->onAdFailedToLoad;
        }
        if (outcome.filled) {
            if (loaded) {
                loaded();
            }
        } else if (failed) {
            failed(LocalAdNetwork::NoFill());
        }
    });
}

void LocalBannerView::Show() {
    visible = true;
}

void LocalBannerView::Hide() {
    visible = false;
}

// Final, and harmless to repeat: LoadAd returns early from here on. Clearing the handlers also
// frees whatever they captured.
void LocalBannerView::Destroy() {
    std::lock_guard lock(shared->mutex);
    shared->destroyed = true;
    shared->creative.reset();
    shared->onAdLoaded = nullptr;
    shared->onAdFailedToLoad = nullptr;
    visible = false;
}

bool LocalBannerView::IsLoaded() const {
    std::lock_guard lock(shared->mutex);
    return shared->creative.has_value();
}

std::optional<HouseAdCreative> LocalBannerView::Creative() const {
    std::lock_guard lock(shared->mutex);
    return shared->creative;
}

float LocalBannerView::GetHeightInPixels() const {
    const float density = network.Config().density;
    float units = 50;
    switch (size) {
    case BannerSize::Banner:
        units = 50;
        break;
    case BannerSize::MediumRectangle:
        units = 250;
        break;
    case BannerSize::IABBanner:
        units = 60;
        break;
    case BannerSize::Leaderboard:
        units = 90;
        break;
    case BannerSize::Adaptive: {
        // A full-width banner grows with the screen's width, from a phone's 50 up to 90.
        const float widthUnits = static_cast<float>(network.Config().screenWidthPixels) / density;
        // At 1080 pixels and density 3 the width is 360 units, 15% of which is 54, so the height
        // is 162 pixels. Widths of 600 units or more stop at 90.
        units = std::clamp(std::round(widthUnits * 0.15f), 50.0f, 90.0f);
        break;
    }
    }
    return std::round(units * density);
}

} // namespace Tovan::Fieldkit
