// Builds the rate prompt's popup in code: a dimmed layer, a rounded panel with five stars, a short
// request, and the "Rate now", "Later" and "Never" buttons, laid out for the 1080 x 1920 design.
#pragma once

#include "platform/core/Color.h"

#include <string>

namespace Tovan {

class Popup;
class SceneObject;

class RatePromptBuilder {
public:
    // The look, which screenshot tests read back.
    static constexpr Color kDim = Color(0.06f, 0.07f, 0.1f, 0.6f);
    static constexpr Color kPanel = Color::FromBytes(255, 255, 255);
    static constexpr Color kStar = Color::FromBytes(246, 196, 68);
    static constexpr Color kRateNow = Color::FromBytes(72, 187, 120);
    static constexpr Color kLater = Color::FromBytes(237, 242, 247);

    // Makes the popup under `parent`, covering it, with its buttons closing it through
    // Popup::HideWithAction with RatePrompt's answer texts; the back key closes it cancelled,
    // which the prompt takes as Later. Register it with the popup manager under the prompt's
    // settings.popupId. `gameName` goes into the title.
    static Popup& Build(SceneObject& parent, const std::string& gameName = "Hueset");
};

} // namespace Tovan
