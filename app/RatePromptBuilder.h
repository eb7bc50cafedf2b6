// Builds the rate prompt's popup in code: a dimmed layer, a rounded panel with five stars, a short
// request, and the "Rate now", "Later" and "Never" buttons, laid out for the 1080 x 1920 design.
#pragma once

#include <string>

namespace Tovan {

class Popup;
class SceneObject;

class RatePromptBuilder {
public:
    // Makes the popup under `parent`, covering it, with its buttons closing it through
    // Popup::HideWithAction with RatePrompt's answer texts; the back key closes it cancelled,
    // which the prompt takes as Later. Register it with the popup manager under the prompt's
    // settings.popupId. `gameName` goes into the title.
    static Popup& Build(SceneObject& parent, const std::string& gameName = "Hueset");
};

} // namespace Tovan
