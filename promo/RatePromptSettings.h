// When the rate-this-app prompt offers itself, where its answer leads, and where it keeps its
// counters. Shipped as a settings file (assets/settings/RatePromptSettings.json) when a build
// wants other values than these defaults.
#pragma once

#include "persistence/Utils.h"

#include <cstdint>
#include <string>

namespace Tovan {

class JSONNode;

struct RatePromptSettings {
    // Custom events (finished pictures) counted before the prompt first offers itself.
    int customEventsBeforeAsking = 3;
    // Whole days from the first launch before the prompt first offers itself.
    int daysBeforeAsking = 2;
    // Launches, the current one included, before the prompt first offers itself.
    int launchesBeforeAsking = 3;
    // After "Later": days from the answer, and custom events counted anew from it, before the
    // prompt offers itself again.
    int daysBeforeReminding = 3;
    int customEventsBeforeReminding = 3;
    // The store page that "Rate now" opens. A build without one never shows the prompt, since it
    // would offer something it cannot do.
    std::string storeUrl;
    // The id of the prompt's popup in the popup manager.
    std::string popupId = "rate_prompt_popup";
    // The counters' file in the save folder (without ".json"), and its scramble key.
    std::string saveFileName = "rate_prompt";
    std::uint16_t key = Fieldkit::Utils::DefaultKey;

    // Takes every value the settings file holds; absent keys keep their defaults. Counts below 0
    // are read as 0, and an unsafe scramble key is refused (logged) in favour of the default.
    void Load(const JSONNode& settings);
};

} // namespace Tovan
