// Settings are read once per process, from the assets of the first scene that asks for them. Tests
// that build a game scene on assets of their own forget them first, so that run after another test
// in the same process (the sanitizer run's shards) each reads what its own assets hold.
#pragma once

#include "ads/MobileAdsSettings.h"
#include "promo/GamePromotionSettings.h"
#include "promo/RatePromptSettings.h"
#include "ui/SingletonAsset.h"

namespace Tovan::Testing {

inline void ForgetSettings() {
    SingletonAsset<Fieldkit::MobileAdsSettings>::Reset();
    SingletonAsset<Hueset::GamePromotionSettings>::Reset();
    SingletonAsset<RatePromptSettings>::Reset();
}

// Forgets them for the test's life: on its start and again at its end.
struct ForgottenSettings {
    ForgottenSettings() { ForgetSettings(); }
    ~ForgottenSettings() { ForgetSettings(); }
    ForgottenSettings(const ForgottenSettings&) = delete;
    ForgottenSettings& operator=(const ForgottenSettings&) = delete;
};

} // namespace Tovan::Testing
