// The shared pieces of the game's popup panels.
#include "app/PopupPanelParts.h"

#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/Popup.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset::PopupPanelParts {

namespace {

using B = LevelPopupBuilder;

constexpr const char* kCloseGlyph = "\uf00d";

} // namespace

UIText& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                 Color color, const char* font, Vector2 centre, Vector2 size) {
    UIText& label = UIBuilder::AddText(parent, name, text, fontSize, color, TextAnchor::MiddleCenter, font);
    UIBuilder::PlaceFromTopLeft(label.Object(), centre, size);
    return label;
}

// The popup's own object: covers its parent with the dim layer.
SceneObject& AddPopupRoot(SceneObject& parent, const std::string& name) {
    SceneObject& root = parent.CreateChild(name);
    UIBuilder::Stretch(root);
    root.AddComponent<UIImage>()->SetColor(B::kDim);
    return root;
}

SceneObject& AddPanel(SceneObject& root, const TexturePtr& panel, float height) {
    SceneObject& object = root.CreateChild("panel");
    UIBuilder::Centre(object, {B::kPanelWidth, height});
    UIBuilder::AddPanel(object, panel, B::kPanel, 44);
    return object;
}

UIButton& AddButton(SceneObject& panelObject, const TexturePtr& panel, const std::string& name,
                    const std::string& label, float y, ButtonStyle style) {
    bool quiet = style == ButtonStyle::Quiet || style == ButtonStyle::QuietDanger;
    Vector2 size{kButtonWidth, quiet ? kQuietButtonHeight : kButtonHeight};
    SceneObject& object = panelObject.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, {kMiddle, y}, size);
    Color ink = style == ButtonStyle::Primary     ? Color::White()
                : style == ButtonStyle::Secondary ? B::kInk
                : style == ButtonStyle::Quiet     ? B::kMutedInk
                                                  : B::kDanger;
    if (quiet) {
        // Clear, but still hit by presses; the label shows the pressed tint instead.
        object.AddComponent<UIImage>()->SetColor(Color::Clear());
    } else {
        UIBuilder::AddPanel(object, panel, style == ButtonStyle::Primary ? B::kPrimary : B::kSecondary,
                            size.y / 2);
    }
    UIText& text = AddLabel(object, "label", label, quiet ? 34 : 38, ink, kBoldFont, size / 2, size);
    auto* button = object.AddComponent<UIButton>();
    if (quiet) {
        button->targetGraphic = &text;
    }
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

UIButton& AddCloseButton(SceneObject& panelObject, const TexturePtr& panel) {
    SceneObject& object = panelObject.CreateChild("close");
    UIBuilder::PlaceFromTopLeft(object, {B::kPanelWidth - 68, 68}, {84, 84});
    UIBuilder::AddPanel(object, panel, B::kSecondary, 42);
    AddLabel(object, "glyph", kCloseGlyph, 38, B::kMutedInk, kIconFont, {42, 42}, {84, 84});
    auto* button = object.AddComponent<UIButton>();
    object.AddComponent<ButtonSound>()->soundId = "button_back";
    return *button;
}

SceneObject& AddDisc(SceneObject& parent, const TexturePtr& panel, const std::string& name, Vector2 centre,
                     float diameter, Color color) {
    SceneObject& disc = parent.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(disc, centre, {diameter, diameter});
    UIBuilder::AddPanel(disc, panel, color, diameter / 2);
    return disc;
}

void AddCoin(SceneObject& parent, const TexturePtr& panel, Vector2 centre, float diameter) {
    SceneObject& rim = AddDisc(parent, panel, "coin", centre, diameter, B::kCoinRim);
    SceneObject& face = rim.CreateChild("face");
    UIBuilder::Centre(face, {diameter * 0.74f, diameter * 0.74f});
    UIBuilder::AddPanel(face, panel, B::kCoin, diameter * 0.37f);
}

void Configure(Popup& popup, SceneObject& panelObject, bool backKeyCloses) {
    popup.animType = Popup::AnimType::Zoom;
    popup.animDuration = 0.3f;
    popup.animCurve = AnimationCurve::BackOut(0.1f);
    popup.animContainer = &panelObject.Rect();
    popup.canAndroidBackClosePopup = backKeyCloses;
}

} // namespace Tovan::Hueset::PopupPanelParts
