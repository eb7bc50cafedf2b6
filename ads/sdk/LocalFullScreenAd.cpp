// LocalFullScreenAd: a full-screen house ad on screen, its close control and its reward.
#include "ads/sdk/LocalAdNetwork.h"
#include "platform/core/Log.h"

namespace Tovan::Fieldkit {

namespace {
// What a watched rewarded ad grants, in the network's own terms.
constexpr const char* kRewardType = "coins";
constexpr double kRewardAmount = 1.0;
} // namespace

LocalFullScreenAd::LocalFullScreenAd(LocalAdNetwork& network, Kind kind, HouseAdCreative creative,
                                     bool comesOnScreen)
    : network(network), kind(kind), creative(std::move(creative)), comesOnScreen(comesOnScreen) {}

void LocalFullScreenAd::Show(std::function<void(const std::string&, double)> onUserEarnedReward) {
    if (!CanShowAd()) {
        Log::Warning("[LocalFullScreenAd] Show of an ad that was already shown or destroyed");
        return;
    }
    used = true;
    onReward = std::move(onUserEarnedReward);
    if (!comesOnScreen) {
        // A failed show: the network says nothing at all.
        return;
    }
    onScreen = true;
    secondsOnScreen = 0;
    std::weak_ptr<bool> token = alive;
    std::function<void()> shown = onAdShown;
    network.Post(std::chrono::milliseconds(0), [token, shown] {
        if (token.lock() != nullptr && shown) {
            shown();
        }
    });
}

void LocalFullScreenAd::Advance(float deltaSeconds) {
    if (onScreen) {
        secondsOnScreen += deltaSeconds;
    }
}

bool LocalFullScreenAd::CloseControlVisible() const {
    return onScreen && secondsOnScreen >= network.Config().closeControlDelaySeconds;
}

void LocalFullScreenAd::Close() {
    if (!CloseControlVisible()) {
        Log::Warning("[LocalFullScreenAd] Close before the close control has appeared");
        return;
    }
    onScreen = false;
    std::weak_ptr<bool> token = alive;
    std::function<void()> closed = onAdClosed;
    std::function<void(const std::string&, double)> reward = kind == Kind::Rewarded ? onReward : nullptr;
    // The reward is earned before the ad reports its close, as the player has watched it through.
    network.Post(std::chrono::milliseconds(0), [token, closed, reward] {
        if (token.lock() == nullptr) {
            return;
        }
        if (reward) {
            reward(kRewardType, kRewardAmount);
        }
        if (closed) {
            closed();
        }
    });
}

void LocalFullScreenAd::Destroy() {
    destroyed = true;
    onScreen = false;
    alive.reset();
}

} // namespace Tovan::Fieldkit
