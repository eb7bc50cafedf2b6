// Reading the rate prompt's settings file over its defaults.
#include "promo/RatePromptSettings.h"

#include "persistence/Utilities.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string_view>

namespace Tovan {

namespace {

// Lays values from a parsed settings node over the fields' present ones, key by key. A value is
// taken only when its JSON type fits, so a count written as text leaves the field as it was.
// Counts are raised to at least 0: -4 becomes 0, a condition that any count meets.
void ReadCount(const JSONNode& settings, std::string_view key, int& value) {
    JSONNode node = settings[key];
    if (node.IsNumber()) {
        value = std::max(0, node.AsInt());
    }
}

void ReadText(const JSONNode& settings, std::string_view key, std::string& value) {
    JSONNode node = settings[key];
    if (node.IsString()) {
        value = node.AsString();
    }
}

} // namespace

void RatePromptSettings::Load(const JSONNode& settings) {
    ReadCount(settings, "customEventsBeforeAsking", customEventsBeforeAsking);
    ReadCount(settings, "daysBeforeAsking", daysBeforeAsking);
    ReadCount(settings, "launchesBeforeAsking", launchesBeforeAsking);
    ReadCount(settings, "daysBeforeReminding", daysBeforeReminding);
    ReadCount(settings, "customEventsBeforeReminding", customEventsBeforeReminding);
    ReadText(settings, "storeUrl", storeUrl);
    ReadText(settings, "popupId", popupId);
    ReadText(settings, "saveFileName", saveFileName);
    if (JSONNode node = settings["key"]; node.IsNumber()) {
        // Read in 64 bits and range-checked before narrowing; cast straight to 16 bits, 65537
        // would pass as 1. The range test also has to precede IsSafeScrambleKey, which gets the
        // narrowed value.
        std::int64_t value = node.AsLong();
        if (value >= 0 && value <= 0xFFFF &&
            Utilities::IsSafeScrambleKey(static_cast<std::uint16_t>(value))) {
            key = static_cast<std::uint16_t>(value);
        } else {
            Log::Error("[RatePromptSettings] The scramble key {} can break saved text; keeping {:#06x}",
                       value, key);
        }
    }
}

} // namespace Tovan
