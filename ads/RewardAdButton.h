// A button that offers a reward ad whenever one is loaded: hidden otherwise, hidden for good once
// ads are removed (unless reward ads are kept), and reporting the ad's showing, its close and the
// reward through its three events.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

#include <memory>

namespace Tovan::Fieldkit {

class MobileAdsManager;

class RewardAdButton : public Cloneable<RewardAdButton> {
public:
    // Scene settings: what the button's ad leads to.
    Signal<> onRewardAdShowing;
    Signal<> onRewardAdClosed;
    Signal<> onRewardGranted;

    RewardAdButton() = default;
    // A copy listens to nothing until it starts.
    RewardAdButton(const RewardAdButton& other);
    RewardAdButton(RewardAdButton&&) = delete;
    RewardAdButton& operator=(RewardAdButton&&) = delete;

    // Shows the button exactly when a reward ad is loaded.
    void UpdateUI();
    // Stops listening to the manager and hides the button.
    void OnAdsRemoved();
    // Hides the button, raises onRewardAdShowing and asks for the ad; the button comes back when
    // the next ad has loaded.
    void OnClicked();
    void OnRewardAdGranted();
    void OnRewardAdClosed();

protected:
    // Hides the button; listens to the manager and the button on this object when reward ads are
    // enabled.
    void OnStart() override;
    void OnDestroy() override;

private:
    void StopListeningToManager();
    // The manager listened to, while it still exists.
    MobileAdsManager* LiveManager() const;

    MobileAdsManager* manager = nullptr;
    int loadedConnection = 0;
    int removedConnection = 0;
    // The ad's callbacks outlive a click; they act only while the button exists.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Tovan::Fieldkit
