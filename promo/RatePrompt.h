// The rate-this-app prompt: counts app launches and the custom events the game reports (finished
// pictures), and when asked to show itself and every condition of its settings holds, opens a
// small popup offering to rate the game in the store, with "Rate now", "Later" and "Never". Its
// counters and the player's answer are kept in a small save file of its own.
//
// The file is read when the component is created, so its settings are given before its object
// becomes active (build the object inactive, set `settings`, then switch it on).
#pragma once

#include "promo/RatePromptSettings.h"
#include "ui/Popup.h"
#include "ui/SingletonComponent.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Tovan {

class RatePrompt : public Cloneable<RatePrompt, SingletonComponent<RatePrompt>> {
public:
    // The output texts of the prompt's buttons (Popup::HideWithAction).
    static constexpr const char* RateNowAction = "rate_now";
    static constexpr const char* LaterAction = "later";
    static constexpr const char* NeverAction = "never";

    // Scene settings
    RatePromptSettings settings;

    RatePrompt() = default;
    // A copy keeps the settings and reads the counters anew when it is created.
    RatePrompt(const RatePrompt& other) : Cloneable(other), settings(other.settings) {}

    // Counts one custom event and saves the count. Counting stops once the player has rated or
    // declined, since nothing depends on it any more.
    void ReportCustomEvent();
    // Opens the prompt's popup when ConditionsMet; otherwise does nothing. Returns whether it opened.
    bool ShowIfConditionsMet();
    // Whether the prompt would offer itself now: there is a store link, the player has neither
    // rated nor declined, and enough launches, days and custom events have passed (counted from
    // the last "Later" when there was one).
    bool ConditionsMet() const;

    // The player's answers. Rate now: opens the store page; once it opened the prompt never asks
    // again, and when it could not be opened (logged) the answer counts as Later.
    void OnRateNow();
    // Later (and closing the popup with the back key): asks again after the reminder's days and
    // custom events.
    void OnLater();
    // Never: the prompt never offers itself again.
    void OnNever();

    // The counters as last loaded or changed.
    int LaunchCount() const { return launchCount; }
    int CustomEventCount() const { return customEventCount; }
    bool HasRated() const { return rated; }
    bool HasDeclined() const { return declined; }
    bool IsPostponed() const { return postponedAt != 0; }

protected:
    // Reads the counters, counts this launch (noting the first one's time) and saves.
    void OnInitialize() override;

private:
    void OnPopupClosed(bool cancelled, const PopupData& outData);
    std::int64_t Now() const;
    void Load();
    void Save() const;

    // Seconds since 1970-01-01 UTC of the first launch, and of the last "Later" (0 when none).
    std::int64_t firstLaunchAt = 0;
    std::int64_t postponedAt = 0;
    int launchCount = 0;
    // Since the first launch, or since the last "Later".
    int customEventCount = 0;
    bool rated = false;
    bool declined = false;
};

} // namespace Tovan
