// The debug console's ads tab: whether ads are enabled, initialised and removed, the consent, and
// each kind's ad state, refreshed every frame, with buttons that show and hide ads.
#pragma once

#include "debug/DebugConsoleItem.h"

#include <string>
#include <string_view>

namespace Tovan {
class SceneObject;
class UIText;
} // namespace Tovan

namespace Tovan::Fieldkit {

class AdsConsoleItem : public Cloneable<AdsConsoleItem, DebugConsoleItem> {
public:
    // Scene settings
    // Cloned for each line, under textContainer.
    UIText* textTemplate = nullptr;
    SceneObject* textContainer = nullptr;

    // The six state lines, made by Initialize; null before it and without an ads manager.
    UIText* adsInitializedText = nullptr;
    UIText* adsRemovedText = nullptr;
    UIText* consentStatusText = nullptr;
    UIText* bannerText = nullptr;
    UIText* interstitialText = nullptr;
    UIText* rewardText = nullptr;

    std::string GetTabName() const override { return "Ads"; }
    // Adds the "Ads Enabled" line, an empty one and the six state lines; without an ads manager
    // only a red line saying so.
    void Initialize() override;

    // "<color=#00ff00>True</color>" or "<color=#ff0000>False</color>".
    static std::string ColoredBool(bool value);

    // Button handlers; each does nothing without an ads manager.
    void OnShowBanner();
    void OnHideBanner();
    void OnShowInterstitial();
    void OnShowReward();

    void RemapReferences(const CloneMap& map) override;

protected:
    // Sets the six state lines from the ads manager.
    void OnUpdate() override;

private:
    UIText* AddLine(std::string_view text);
};

} // namespace Tovan::Fieldkit
