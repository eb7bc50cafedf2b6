// The ads consent popup's scene objects.
#include "app/AdsConsentPopupBuilder.h"

#include "app/GameLook.h"
#include "app/PopupPanelParts.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "ui/BackKeyClaim.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

using namespace GameLook;
using namespace PopupPanelParts;

// The choices' centres follow from the first one's, below the panel's top.
constexpr float kFirstButtonY = 700;

} // namespace

// One texture serves the panel, the icon's disc and all three buttons.
AdsConsentPopupBuilder::AdsConsentPopupBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

AdsConsentPopupBuilder::Parts AdsConsentPopupBuilder::Build(SceneObject& parent, Choices choices) const {
    SceneObject& root = AddPopupRoot(parent, kName);
    SceneObject& content = AddPanel(root, panel, kPanelHeight);
    SceneObject& icon = AddDisc(content, panel, "icon", {kMiddle, 130}, 132, kAccent);
    // The glyph is a child of the disc, so its centre is in the disc's own space: 66 is half of
    // 132.
    AddLabel(icon, "glyph", kAdsGlyph, 60, Color::White(), kIconFont, {66, 66}, {132, 132});
    AddLabel(content, "title", kTitle, 50, kInk, kBoldFont, {kMiddle, 262}, {720, 72});
    // Centred at 455 and 290 tall, the message spans 310 to 600, between the title's lower edge at
    // 298 and the first button's centre at 700. Longer text or a larger font has to fit that gap.
    UIText& message = AddLabel(content, "message", kMessage, kMessageFontSize, kMutedInk, kFont,
                               {kMiddle, 455}, {760, 290});
    message.SetLineSpacing(1.1f);

    UIButton& personalised = AddButton(content, panel, kPersonalisedButtonName, "Pick ads for me",
                                       kFirstButtonY, ButtonStyle::Primary);
    UIButton& nonPersonalised = AddButton(content, panel, kNonPersonalisedButtonName, "Same ads for everyone",
                                          kFirstButtonY + kButtonStep, ButtonStyle::Secondary);
    UIButton& privacyPolicy = AddButton(content, panel, kPrivacyPolicyButtonName, "Privacy policy",
                                        kFirstButtonY + kButtonStep + kQuietButtonStep, ButtonStyle::Quiet);

    // The popup goes before the answer is passed on, so whatever the answer starts draws over a
    // clear screen.
    SceneObject* popup = &root;
    // Captures the root's address and its own copy of the callback, because the handlers outlive
    // this call and its parameters. With no callback set, a choice still closes the popup.
    auto choose = [popup, chosen = choices.onConsentChosen](int consent) {
        popup->SetActive(false);
        if (chosen) {
            chosen(consent);
        }
    };
    personalised.onClick.Connect([choose] { choose(1); });
    nonPersonalised.onClick.Connect([choose] { choose(0); });
    // Leaves the popup on, since reading the policy is not an answer. Moving from choices is fine
    // here: it was passed by value and the consent callback has already been copied.
    privacyPolicy.onClick.Connect([open = std::move(choices.onPrivacyPolicy)] {
        if (open) {
            open();
        }
    });
    // Closes without going through choose, so no consent value is reported.
    root.AddComponent<BackKeyClaim>()->onBack.Connect([popup] { popup->SetActive(false); });
    root.SetActive(false);
    return {root, personalised, nonPersonalised, privacyPolicy};
}

} // namespace Tovan::Hueset
