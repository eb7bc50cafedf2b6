// Builds the ads consent popup in code, in the other popups' look: what the game's ads are, two
// choices (ads picked for the player, or the same ads for everyone) and a link to the privacy
// policy. It is a plain overlay, not one of the popup manager's popups: the ads manager shows it by
// switching it on when it needs an answer, and a choice switches it off again.
#pragma once

#include "platform/render/Texture.h"

#include <functional>

namespace Tovan {
class SceneObject;
class UIButton;
} // namespace Tovan

namespace Tovan::Hueset {

class AdsConsentPopupBuilder {
public:
    // Names a test or a script can press.
    static constexpr const char* kName = "ads_consent_popup";
    static constexpr const char* kPersonalisedButtonName = "consent_personalised";
    static constexpr const char* kNonPersonalisedButtonName = "consent_non_personalised";
    static constexpr const char* kPrivacyPolicyButtonName = "consent_privacy_policy";

    static constexpr const char* kTitle = "Ads in Hueset";
    static constexpr const char* kMessage =
        "Hueset is free and shows a few ads: a strip at the edge of the screen, a card between some "
        "pictures, and a card you can choose to watch for coins. Should we pick the ads we show you "
        "from how you play, or show everyone the same ones?";
    static constexpr float kPanelHeight = 1080;

    // What the choices do. `onConsentChosen` receives 1 for ads picked for the player, 0 for the
    // same ads for everyone.
    struct Choices {
        std::function<void(int)> onConsentChosen;
        std::function<void()> onPrivacyPolicy;
    };

    struct Parts {
        SceneObject& root;
        UIButton& personalised;
        UIButton& nonPersonalised;
        UIButton& privacyPolicy;
    };

    // Makes the rounded texture the panel and buttons are cut from.
    AdsConsentPopupBuilder();

    // The popup under `parent`, covering it and switched off. The dim layer behind the panel takes
    // every touch meant for what lies below. A choice switches the popup off before it is passed
    // on; the back key switches it off without one, so the question comes again on the next run.
    Parts Build(SceneObject& parent, Choices choices) const;

private:
    TexturePtr panel;
};

} // namespace Tovan::Hueset
