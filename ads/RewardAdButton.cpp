// RewardAdButton: following the reward ad's state and asking for the ad on a click.
#include "ads/RewardAdButton.h"

#include "ads/MobileAdsManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace Tovan::Fieldkit {

// Only the three events are carried over. The manager pointer, the connection ids and the `alive`
// token take their defaults, because a shared token would let one button's destruction leave its
// callbacks seemingly alive through the other.
RewardAdButton::RewardAdButton(const RewardAdButton& other)
    : Cloneable(other), onRewardAdShowing(other.onRewardAdShowing), onRewardAdClosed(other.onRewardAdClosed),
      onRewardGranted(other.onRewardGranted) {}

void RewardAdButton::OnStart() {
    // Hidden before any test, so the early return below leaves no button on screen.
    Object().SetActive(false);
    MobileAdsManager* found = MobileAdsManager::Instance();
    if (found == nullptr || !found->AreRewardAdsEnabled()) {
        return;
    }
    // Set before UpdateUI, which finds the manager through this field. Updating before connecting
    // shows the button for an ad that loaded earlier.
    manager = found;
    UpdateUI();
    loadedConnection = manager->OnRewardAdLoaded.Connect([this] { UpdateUI(); });
    removedConnection = manager->OnAdsRemoved.Connect([this] { OnAdsRemoved(); });
    if (auto* button = Object().GetComponent<UIButton>()) {
        button->onClick.Connect([this] { OnClicked(); });
    }
}

void RewardAdButton::UpdateUI() {
    MobileAdsManager* live = LiveManager();
    Object().SetActive(live != nullptr && live->RewardAdState() == AdState::Loaded);
}

void RewardAdButton::OnAdsRemoved() {
    // This also clears `manager`, so a later UpdateUI keeps the button hidden.
    StopListeningToManager();
    Object().SetActive(false);
}

void RewardAdButton::OnClicked() {
    Object().SetActive(false);
    onRewardAdShowing.Emit();
    MobileAdsManager* live = LiveManager();
    if (live == nullptr) {
        return;
    }
    // Both callbacks test this weak copy before touching `this`; OnDestroy resets the token, which
    // turns them into no-ops.
    std::weak_ptr<bool> weak = alive;
    live->ShowRewardAd(
        [this, weak] {
            if (!weak.expired()) {
                OnRewardAdClosed();
            }
        },
        [this, weak] {
            if (!weak.expired()) {
                OnRewardAdGranted();
            }
        });
}

// The stored pointer is only compared until it proves to be the current instance, so a manager
// that was destroyed or replaced is never dereferenced.
MobileAdsManager* RewardAdButton::LiveManager() const {
    return manager != nullptr && MobileAdsManager::Exists() && MobileAdsManager::Instance() == manager
               ? manager
               : nullptr;
}

void RewardAdButton::OnRewardAdGranted() {
    onRewardGranted.Emit();
}

void RewardAdButton::OnRewardAdClosed() {
    onRewardAdClosed.Emit();
}

void RewardAdButton::OnDestroy() {
    StopListeningToManager();
    alive.reset();
}

void RewardAdButton::StopListeningToManager() {
    // A manager destroyed first has taken its events with it.
    if (MobileAdsManager* live = LiveManager()) {
        live->OnRewardAdLoaded.Disconnect(loadedConnection);
        live->OnAdsRemoved.Disconnect(removedConnection);
    }
    manager = nullptr;
    // With the manager cleared too, a second call, as when OnDestroy follows OnAdsRemoved,
    // disconnects nothing.
    loadedConnection = removedConnection = 0;
}

} // namespace Tovan::Fieldkit
