// The rate prompt's popup: its panel, stars, texts and three answer buttons.
#include "app/RatePromptBuilder.h"

#include "app/GameLook.h"
#include "app/PopupPanelParts.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "promo/RatePrompt.h"
#include "ui/Popup.h"
#include "ui/UIBuilder.h"

namespace Tovan {

namespace {

using namespace Hueset::GameLook;
namespace Parts = Hueset::PopupPanelParts;
using Parts::AddLabel;

// This panel has its own width, so it needs its own middle. Only AddLabel is imported from
// PopupPanelParts by name, which keeps the kMiddle there from clashing with this one.
constexpr float kPanelWidth = 880;
constexpr float kMiddle = kPanelWidth / 2;
// The answers' centres below the panel's top: the two filled ones the card gap apart, the quiet
// one under them.
constexpr float kRateNowY = 540;
constexpr float kLaterY = kRateNowY + Parts::kButtonStep;
// The quiet step is half of each height with no gap, so the touch areas of Later and Never meet
// exactly without overlapping.
constexpr float kNeverY = kLaterY + Parts::kQuietButtonStep;

// A pill button with a filled face, or a clear one whose label takes the pressed tint.
void AddAnswer(SceneObject& panelObject, const TexturePtr& panel, Popup& popup, const std::string& name,
               const std::string& label, float y, const Color* face, Color ink, const char* action) {
    // A null face selects the quiet form throughout: its height, clear image, smaller label and
    // tinted graphic. A given face is only read during this call.
    Vector2 size{Parts::kButtonWidth, face != nullptr ? Parts::kButtonHeight : Parts::kQuietButtonHeight};
    SceneObject& object = panelObject.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, {kMiddle, y}, size);
    if (face != nullptr) {
        UIBuilder::AddPanel(object, panel, *face, size.y / 2);
    } else {
        object.AddComponent<UIImage>()->SetColor(Color::Clear());
    }
    UIText& text =
        AddLabel(object, "label", label, face != nullptr ? 38 : 34, ink, kBoldFont, size / 2, size);
    auto* button = object.AddComponent<UIButton>();
    if (face == nullptr) {
        button->targetGraphic = &text;
    }
    Popup* target = &popup;
    // The handler holds its own copy of the text, so it does not depend on the caller's pointer
    // later on.
    std::string answer = action;
    button->onClick.Connect([target, answer] { target->HideWithAction(answer); });
}

} // namespace

// Builds from the root down: the dim layer, the panel, then stars, texts and answers placed from
// the panel's top. The popup is returned without being registered or shown.
Popup& RatePromptBuilder::Build(SceneObject& parent, const std::string& gameName) {
    TexturePtr panel = UIBuilder::RoundedPanelTexture();
    SceneObject& root = parent.CreateChild("rate_prompt_popup");
    UIBuilder::Stretch(root);
    // The dim layer catches every touch meant for the screens below.
    root.AddComponent<UIImage>()->SetColor(kDim);
    auto* popup = root.AddComponent<Popup>();

    SceneObject& content = root.CreateChild("panel");
    content.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The height follows the last answer, so moving kRateNowY shifts all three buttons and resizes
    // the panel with them.
    content.Rect().SetSizeDelta({kPanelWidth, kNeverY + 110});
    UIBuilder::AddPanel(content, panel, kCard, kPopupPanelRadius);

    // The offset i - 2 puts the third star on the middle: the centres run from 256 to 624 in steps
    // of 92, leaving 4 units between boxes 88 wide.
    for (int i = 0; i < 5; ++i) {
        AddLabel(content, "star", kStarGlyph, 64, kStar, kIconFont,
                 {kMiddle + static_cast<float>(i - 2) * 92, 120}, {88, 88});
    }
    AddLabel(content, "title", "Enjoying " + gameName + "?", 50, kInk, kBoldFont, {kMiddle, 250}, {760, 72});
    AddLabel(content, "message",
             "If you enjoy colouring with us, please take a moment to rate the game. It helps a lot!",
             Parts::kMessageFontSize, kMutedInk, kFont, {kMiddle, 365}, {760, 140});
    AddAnswer(content, panel, *popup, "rate_now", "Rate now", kRateNowY, &kPrimary, Color::White(),
              RatePrompt::RateNowAction);
    AddAnswer(content, panel, *popup, "later", "Later", kLaterY, &kSecondary, kInk, RatePrompt::LaterAction);
    AddAnswer(content, panel, *popup, "never", "Never", kNeverY, nullptr, kMutedInk, RatePrompt::NeverAction);

    // These are the same zoom values that PopupPanelParts::Configure sets, written out here, so a
    // change to the shared zoom has to be repeated in this place.
    popup->animType = Popup::AnimType::Zoom;
    popup->animDuration = 0.3f;
    popup->animCurve = AnimationCurve::BackOut(0.1f);
    popup->animContainer = &content.Rect();
    popup->canAndroidBackClosePopup = true;
    return *popup;
}

} // namespace Tovan
