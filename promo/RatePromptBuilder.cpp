// The rate prompt's popup: its panel, stars, texts and three answer buttons.
#include "promo/RatePromptBuilder.h"

#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "promo/RatePrompt.h"
#include "ui/Popup.h"

#include <algorithm>
#include <cmath>

namespace Tovan {

namespace {

using B = RatePromptBuilder;

// Builds the prompt's object tree in code: a dim full-size root with the Popup, a centred panel in
// it, and on that the stars, texts and answers. One rounded texture, made once per Build, serves
// the panel and the filled buttons at different corner scales. No answer is handled here: a button
// only hides the popup with its action text, which RatePrompt::OnPopupClosed then matches against
// the same constants.
constexpr const char* kFont = "DejaVu Sans";
constexpr const char* kBoldFont = "DejaVu Sans:bold";
constexpr const char* kIconFont = "FontAwesome";
constexpr const char* kStarGlyph = "\uf005";
constexpr Color kInk = Color::FromBytes(45, 55, 72);
constexpr Color kMutedInk = Color::FromBytes(113, 128, 150);
constexpr float kPanelWidth = 880;
constexpr float kMiddle = kPanelWidth / 2;
constexpr int kCornerPixels = 32;

// A white rounded square, sliced so that the panel and the buttons keep their corners at any size.
TexturePtr MakeRoundedPanel() {
    // Two 32-pixel corners and a 2-pixel middle to stretch, 66 pixels in all.
    constexpr int size = kCornerPixels * 2 + 2;
    auto texture = std::make_shared<Texture>(size, size, FilterMode::Bilinear);
    const float radius = kCornerPixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f;
            float py = y + 0.5f;
            // The distance from the pixel's centre to the nearest point of the inner square from
            // 32 to 34. Along a straight edge one of the two differences is 0, so only the corners
            // come out round.
            float distance = std::hypot(px - std::clamp(px, radius, size - radius),
                                        py - std::clamp(py, radius, size - radius));
            // Alpha falls from 1 to 0 over one pixel around the radius, which smooths the edge.
            // The corner pixel (0, 0) lies about 44.5 away and is clear; one in the middle of an
            // edge lies 31.5 away and is fully opaque.
            texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(radius - distance + 0.5f, 0.0f, 1.0f)));
        }
    }
    texture->Apply();
    return texture;
}

// Lets the layout be written with y growing downwards from the parent's top-left corner; the sign
// is turned for the anchored position, where y grows upwards.
void Place(SceneObject& object, Vector2 centreFromTopLeft, Vector2 size) {
    object.Rect().SetAnchors({0, 1}, {0, 1});
    object.Rect().SetSizeDelta(size);
    object.Rect().SetAnchoredPosition({centreFromTopLeft.x, -centreFromTopLeft.y});
}

void AddRounded(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius) {
    auto* image = object.AddComponent<UIImage>();
    image->SetTexture(panel);
    // The last argument scales the 32-pixel corners to the wanted radius: 44 for the panel gives
    // 1.375, and 56 for a filled button gives 1.75.
    image->SetSliced(kCornerPixels, kCornerPixels, kCornerPixels, kCornerPixels,
                     cornerRadius / kCornerPixels);
    image->SetColor(color);
}

UIText& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 Color color, const char* font, Vector2 centre, Vector2 size) {
    SceneObject& object = parent.CreateChild(name);
    Place(object, centre, size);
    auto* label = object.AddComponent<UIText>();
    label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetText(text);
    return *label;
}

// A pill button with a filled face, or a clear one whose label takes the pressed tint.
void AddAnswer(SceneObject& panelObject, const TexturePtr& panel, Popup& popup, const std::string& name,
               const std::string& label, float y, const Color* face, Color ink, const char* action) {
    // A null `face` picks the clear style, with a lower button and a smaller label.
    Vector2 size{640, face != nullptr ? 112.0f : 84.0f};
    SceneObject& object = panelObject.CreateChild(name);
    Place(object, {kMiddle, y}, size);
    if (face != nullptr) {
        // A radius of half the height makes the ends full half circles.
        AddRounded(object, panel, *face, size.y / 2);
    } else {
        object.AddComponent<UIImage>()->SetColor(Color::Clear());
    }
    UIText& text =
        AddLabel(object, "label", label, face != nullptr ? 38 : 34, ink, kBoldFont, size / 2, size);
    auto* button = object.AddComponent<UIButton>();
    if (face == nullptr) {
        // The face is clear, so a tint on it would not show; the label takes it instead.
        button->targetGraphic = &text;
    }
    Popup* target = &popup;
    // The callback runs long after this call, so it holds its own copy of the text.
    std::string answer = action;
    button->onClick.Connect([target, answer] { target->HideWithAction(answer); });
}

} // namespace

Popup& RatePromptBuilder::Build(SceneObject& parent, const std::string& gameName) {
    TexturePtr panel = MakeRoundedPanel();
    SceneObject& root = parent.CreateChild("rate_prompt_popup");
    // Anchors at opposite corners with zero offsets make the root cover its parent at any size.
    root.Rect().SetAnchors({0, 0}, {1, 1});
    root.Rect().SetOffsetMin({0, 0});
    root.Rect().SetOffsetMax({0, 0});
    // The dim layer catches every touch meant for the screens below.
    root.AddComponent<UIImage>()->SetColor(kDim);
    auto* popup = root.AddComponent<Popup>();

    SceneObject& content = root.CreateChild("panel");
    content.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content.Rect().SetSizeDelta({kPanelWidth, 900});
    AddRounded(content, panel, kPanel, 44);

    for (int i = 0; i < 5; ++i) {
        // The middle star (i = 2) sits on the panel's centre line and the others 92 apart, at x =
        // 256, 348, 440, 532 and 624.
        AddLabel(content, "star", kStarGlyph, 64, kStar, kIconFont, {kMiddle + (i - 2) * 92.0f, 120},
                 {88, 88});
    }
    AddLabel(content, "title", "Enjoying " + gameName + "?", 50, kInk, kBoldFont, {kMiddle, 250}, {760, 72});
    AddLabel(content, "message",
             "If you enjoy colouring with us, please take a moment to rate the game. It helps a lot!", 31,
             kMutedInk, kFont, {kMiddle, 365}, {760, 140});
    // Centres are chosen with the heights: the filled buttons span 484 to 596 and 614 to 726, the
    // clear one 748 to 832, inside the panel's 900.
    AddAnswer(content, panel, *popup, "rate_now", "Rate now", 540, &kRateNow, Color::White(),
              RatePrompt::RateNowAction);
    AddAnswer(content, panel, *popup, "later", "Later", 670, &kLater, kInk, RatePrompt::LaterAction);
    AddAnswer(content, panel, *popup, "never", "Never", 790, nullptr, kMutedInk, RatePrompt::NeverAction);

    popup->animType = Popup::AnimType::Zoom;
    popup->animDuration = 0.3f;
    popup->animCurve = AnimationCurve::BackOut(0.1f);
    popup->animContainer = &content.Rect();
    // Closing with the back key picks no answer, and RatePrompt treats that as Later.
    popup->canAndroidBackClosePopup = true;
    return *popup;
}

} // namespace Tovan
