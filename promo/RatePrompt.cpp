// Counting, the conditions for offering the prompt, the player's answers and the prompt's file.
#include "promo/RatePrompt.h"

#include "persistence/Utils.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/core/SaveRecord.h"
#include "platform/runtime/IPlatformBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "ui/PopupManager.h"

#include <limits>
#include <optional>

namespace Tovan {

namespace {

// Decides when to offer the rating and remembers the answer. OnInitialize loads the counters and
// counts the launch, ReportCustomEvent adds to them, and ShowIfConditionsMet tests them and opens
// the popup, whose callback leads through OnPopupClosed to OnRateNow, OnLater or OnNever. The
// state is first un-postponed (postponedAt 0), then perhaps postponed, and ends once rated or
// declined is set. Changes are saved as they happen.
constexpr std::int64_t kSecondsPerDay = std::int64_t{24} * 60 * 60;

// One more, stopping at the largest int rather than wrapping to a negative count.
int CountOneMore(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

// Compares elapsed seconds, not calendar dates: 2 days need 172800 seconds, so 47 hours are too
// few. A clock set back before `since` gives a negative span, which fails even for 0 days.
bool DaysHavePassed(std::int64_t since, std::int64_t now, int days) {
    return now - since >= static_cast<std::int64_t>(days) * kSecondsPerDay;
}

} // namespace

void RatePrompt::ReportCustomEvent() {
    if (rated || declined) {
        return;
    }
    customEventCount = CountOneMore(customEventCount);
    Save();
}

bool RatePrompt::ShowIfConditionsMet() {
    if (!ConditionsMet()) {
        return false;
    }
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) {
        return false;
    }
    Popup* popup = popups->GetPopupById(settings.popupId);
    if (popup == nullptr) {
        Log::Error("[RatePrompt] There is no popup \"{}\" to offer the rating in", settings.popupId);
        return false;
    }
    // A popup that is not fully hidden is left alone, so a repeated call does not show it twice.
    if (popup->CurrentState() != Popup::State::Hidden) {
        return false;
    }
    // The popup keeps its callback after calling it; the check keeps a late answer from reaching
    // a prompt that has gone with its object.
    ObjectRef self(&Object());
    popups->Show(settings.popupId, PopupData(), [this, self](bool cancelled, const PopupData& outData) {
        if (self.Get() != nullptr && !IsDestroyed()) {
            OnPopupClosed(cancelled, outData);
        }
    });
    // True means only that the popup was asked to open; the answer arrives later through the
    // callback.
    return true;
}

bool RatePrompt::ConditionsMet() const {
    if (settings.storeUrl.empty() || rated || declined) {
        return false;
    }
    std::int64_t now = Now();
    // After a "Later" only the reminder's limits count, and launches no longer matter. With the
    // defaults that is 259200 seconds since the answer and 3 new events.
    if (postponedAt != 0) {
        return DaysHavePassed(postponedAt, now, settings.daysBeforeReminding) &&
               customEventCount >= settings.customEventsBeforeReminding;
    }
    return launchCount >= settings.launchesBeforeAsking &&
           DaysHavePassed(firstLaunchAt, now, settings.daysBeforeAsking) &&
           customEventCount >= settings.customEventsBeforeAsking;
}

void RatePrompt::OnRateNow() {
    IPlatformBackend* platform = GetScene().Service<IPlatformBackend>();
    if (settings.storeUrl.empty() || platform == nullptr || !platform->OpenURL(settings.storeUrl)) {
        Log::Warning("[RatePrompt] Could not open the store page \"{}\"; the prompt will ask again later",
                     settings.storeUrl);
        OnLater();
        return;
    }
    // Set only after the link opened, so it records that the player was sent to the store, not
    // that a rating was given.
    rated = true;
    Save();
}

void RatePrompt::OnLater() {
    // A value other than 0 switches ConditionsMet to the reminder's limits; the event count
    // restarts with it so that earlier events do not count towards the reminder.
    postponedAt = Now();
    customEventCount = 0;
    Save();
}

void RatePrompt::OnNever() {
    declined = true;
    Save();
}

void RatePrompt::OnInitialize() {
    // Must come before the counting below, since the stored values would overwrite the new launch.
    Load();
    // 0 stands for a time not yet recorded; once set and saved, it stays the same on later
    // launches.
    if (firstLaunchAt == 0) {
        firstLaunchAt = Now();
    }
    launchCount = CountOneMore(launchCount);
    Save();
}

void RatePrompt::OnPopupClosed(bool cancelled, const PopupData& outData) {
    const auto* action = Popup::DataAs<std::string>(outData, "RatePrompt");
    // The null test must stay ahead of the comparison that dereferences `action`.
    if (cancelled || action == nullptr || *action == LaterAction) {
        OnLater();
    } else if (*action == RateNowAction) {
        OnRateNow();
    } else if (*action == NeverAction) {
        OnNever();
    } else {
        Log::Warning("[RatePrompt] Unknown answer \"{}\"; the prompt will ask again later", *action);
        OnLater();
    }
}

std::int64_t RatePrompt::Now() const {
    auto now = GetScene().WallClock().UtcNow().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

void RatePrompt::Load() {
    std::optional<JSONNode> stored =
        Fieldkit::Utils::LoadSaveFile(Fieldkit::Utils::SaveFolderPath(), settings.saveFileName, settings.key);
    // Without a usable record the fields keep their zeros, and OnInitialize counts this as the
    // first launch.
    if (!stored || !stored->IsObject()) {
        return;
    }
    const JSONNode& record = *stored;
    firstLaunchAt = record["first_launch"].AsLong();
    postponedAt = record["postponed_at"].AsLong();
    launchCount = record["launches"].AsInt();
    customEventCount = record["custom_events"].AsInt();
    rated = record["rated"].AsBool();
    declined = record["declined"].AsBool();
}

void RatePrompt::Save() const {
    // The whole state is written each time, under the same keys that Load reads.
    SaveRecord record{{"first_launch", firstLaunchAt},
                      {"postponed_at", postponedAt},
                      {"launches", launchCount},
                      {"custom_events", customEventCount},
                      {"rated", rated},
                      {"declined", declined}};
    Fieldkit::Utils::SaveToFile(record, Fieldkit::Utils::SaveFolderPath(), settings.saveFileName,
                                settings.key);
}

} // namespace Tovan
