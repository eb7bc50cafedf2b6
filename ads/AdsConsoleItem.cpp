// AdsConsoleItem: the ads tab's lines and its four test buttons.
#include "ads/AdsConsoleItem.h"

#include "ads/MobileAdsManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIText.h"

#include <fmt/format.h>

namespace Tovan::Fieldkit {

namespace {

// Shows the ads manager's state as text lines and passes button presses on to it. Initialize
// clones one template per line and keeps pointers to the lines that change, and OnUpdate then
// rewrites those from the manager. A line that was never made is a null pointer, which SetLine
// skips, so the update needs no checks of its own. The manager is looked up again on each update
// and each press instead of being stored, so it may be absent at any of those moments.
std::string Colored(std::string_view color, std::string_view text) {
    return fmt::format("<color=#{}>{}</color>", color, text);
}

void SetLine(UIText* line, std::string text) {
    if (line != nullptr) {
        line->SetText(std::move(text));
    }
}

} // namespace

std::string AdsConsoleItem::ColoredBool(bool value) {
    return value ? Colored("00ff00", "True") : Colored("ff0000", "False");
}

void AdsConsoleItem::Initialize() {
    MobileAdsManager* manager = MobileAdsManager::Instance();
    if (manager == nullptr) {
        AddLine(Colored("ff0000", "MobileAdsManager does not exist in the scene"));
        // The state lines stay null after this return, so OnUpdate writes nothing even if a
        // manager turns up later.
        return;
    }
    // This line's pointer is not kept, so it goes on showing the setting as it was when the tab
    // was initialised.
    AddLine("Ads Enabled: " + ColoredBool(manager->AreAdsEnabled()));
    AddLine("");
    // The lines start empty and get their text from the next OnUpdate.
    adsInitializedText = AddLine("");
    adsRemovedText = AddLine("");
    consentStatusText = AddLine("");
    bannerText = AddLine("");
    interstitialText = AddLine("");
    rewardText = AddLine("");
}

void AdsConsoleItem::OnUpdate() {
    MobileAdsManager* manager = MobileAdsManager::Instance();
    if (manager == nullptr) {
        return;
    }
    SetLine(adsInitializedText, "Ads Initialized: " + ColoredBool(manager->IsInitialized()));
    SetLine(adsRemovedText, std::string("Ads Removed: ") + (manager->AdsRemoved() ? "True" : "False"));
    SetLine(consentStatusText, fmt::format("Consent Status: {}", ConsentTypeName(manager->ConsentStatus())));
    SetLine(bannerText, fmt::format("Banner Ad State: {}", AdStateName(manager->BannerAdState())));
    SetLine(interstitialText,
            fmt::format("Interstitial Ad State: {}", AdStateName(manager->InterstitialAdState())));
    SetLine(rewardText, fmt::format("Reward Ad State: {}", AdStateName(manager->RewardAdState())));
}

UIText* AdsConsoleItem::AddLine(std::string_view text) {
    if (textTemplate == nullptr) {
        return nullptr;
    }
    SceneObject& line = textTemplate->Object().Clone(textContainer);
    // The template is itself a UIText on the cloned object, so the clone has one too and the
    // pointer is used without a check.
    auto* lineText = line.GetComponent<UIText>();
    lineText->SetText(std::string(text));
    // Switching the clone on here lets the template itself stay hidden in the scene.
    line.SetActive(true);
    return lineText;
}

void AdsConsoleItem::OnShowBanner() {
    if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
        manager->ShowBannerAd();
    }
}

void AdsConsoleItem::OnHideBanner() {
    if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
        manager->HideBannerAd();
    }
}

void AdsConsoleItem::OnShowInterstitial() {
    if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
        manager->ShowInterstitialAd();
    }
}

void AdsConsoleItem::OnShowReward() {
    if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
        manager->ShowRewardAd();
    }
}

void AdsConsoleItem::RemapReferences(const CloneMap& map) {
    textTemplate = map.Remap(textTemplate);
    textContainer = map.Remap(textContainer);
    adsInitializedText = map.Remap(adsInitializedText);
    adsRemovedText = map.Remap(adsRemovedText);
    consentStatusText = map.Remap(consentStatusText);
    bannerText = map.Remap(bannerText);
    interstitialText = map.Remap(interstitialText);
    rewardText = map.Remap(rewardText);
}

} // namespace Tovan::Fieldkit
