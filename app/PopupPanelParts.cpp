// The shared pieces of the game's popup panels.
#include "app/PopupPanelParts.h"

#include "app/GameLook.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/Popup.h"
#include "ui/PopupDimTap.h"
#include "ui/UIBuilder.h"

#include <algorithm>

namespace Tovan::Hueset::PopupPanelParts {

namespace {

using B = LevelPopupBuilder;
using namespace GameLook;

constexpr float kCloseSize = 84;
// Used both as the gap between row buttons and as the extra width of their captions, so the two
// change together.
constexpr float kRowSpacing = 24;

} // namespace

// The centre is measured from the top-left corner of the direct parent, not of the panel: a label
// that fills a button or disc is passed half of that object's size.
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
    root.AddComponent<UIImage>()->SetColor(kDim);
    return root;
}

// Only the height varies. The width stays at kPanelWidth because kMiddle, the button rows and the
// close button's place are all derived from it.
SceneObject& AddPanel(SceneObject& root, const TexturePtr& panel, float height) {
    SceneObject& object = root.CreateChild("panel");
    UIBuilder::Centre(object, {B::kPanelWidth, height});
    UIBuilder::AddPanel(object, panel, kCard, kPopupPanelRadius);
    return object;
}

// Returns the button with no click handler; the caller connects its own to onClick. The style
// decides the height, the ink, the face and which graphic shows the tint.
UIButton& AddButton(SceneObject& panelObject, const TexturePtr& panel, const std::string& name,
                    const std::string& label, float y, ButtonStyle style) {
    // The two quiet styles differ only in their ink.
    bool quiet = style == ButtonStyle::Quiet || style == ButtonStyle::QuietDanger;
    Vector2 size{kButtonWidth, quiet ? kQuietButtonHeight : kButtonHeight};
    SceneObject& object = panelObject.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, {kMiddle, y}, size);
    // The last branch takes every style not named above it, so a style added to the enum would get
    // the danger ink, and the secondary face below, until it is handled in both places.
    Color ink = style == ButtonStyle::Primary     ? Color::White()
                : style == ButtonStyle::Secondary ? kInk
                : style == ButtonStyle::Quiet     ? kMutedInk
                                                  : kDanger;
    if (quiet) {
        // Clear, but still hit by presses; the label shows the pressed tint instead.
        object.AddComponent<UIImage>()->SetColor(Color::Clear());
    } else {
        // A corner radius of half the height rounds the ends fully, into a pill.
        UIBuilder::AddPanel(object, panel, style == ButtonStyle::Primary ? kPrimary : kSecondary, size.y / 2);
    }
    UIText& text = AddLabel(object, "label", label, quiet ? 34 : 38, ink, kBoldFont, size / 2, size);
    auto* button = object.AddComponent<UIButton>();
    // A quiet button's own image is clear, so a tint on it would not be seen.
    if (quiet) {
        button->targetGraphic = &text;
    }
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

// The row is 40 units narrower than the panel on each side. Four buttons need 4 * 150 + 3 * 24 =
// 672 units of it.
SceneObject& AddButtonRow(SceneObject& panelObject, const std::string& name, float y) {
    SceneObject& row = panelObject.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(row, {kMiddle, y}, {B::kPanelWidth - 80, kRowButtonHeight});
    auto* layout = row.AddComponent<HorizontalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->childAlignment = ChildAlignment::MiddleCenter;
    return row;
}

// Expects a row from AddButtonRow: the size is set here, while the place along the row comes from
// the row's layout group.
UIButton& AddRowButton(SceneObject& row, const TexturePtr& panel, const std::string& name, const char* glyph,
                       const std::string& caption) {
    SceneObject& object = row.CreateChild(name);
    UIBuilder::Centre(object, {kRowButtonWidth, kRowButtonHeight});
    // Clear, but the whole of it (disc and caption) takes the press.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    // The centre lies one radius below the button's top, so the disc touches the top edge; the
    // caption box fills the bottom, and the 4 units in kRowButtonHeight remain between them.
    SceneObject& disc = AddDisc(object, panel, "disc", {kRowButtonWidth / 2, kRowDiscDiameter / 2},
                                kRowDiscDiameter, kSecondary);
    AddLabel(disc, "glyph", glyph, 38, kInk, kIconFont, {kRowDiscDiameter / 2, kRowDiscDiameter / 2},
             {kRowDiscDiameter, kRowDiscDiameter});
    // The caption may reach into the spacing on both sides (never as far as a neighbour's); a
    // one-word caption sits close under the disc, a two-word one wraps onto a second line.
    UIText& text = AddLabel(object, "label", caption, kLeastFontSize, kMutedInk, kBoldFont,
                            {kRowButtonWidth / 2, kRowButtonHeight - kRowCaptionHeight / 2},
                            {kRowButtonWidth + kRowSpacing, kRowCaptionHeight});
    // AddLabel centres its text vertically, which would let a one-word caption drop to the middle
    // of the two-line box.
    text.SetAlignment(TextAnchor::UpperCenter);
    text.SetOverflow(HorizontalOverflow::Wrap, VerticalOverflow::Truncate);
    auto* button = object.AddComponent<UIButton>();
    // This relies on AddDisc putting the face's image on the disc object itself.
    button->targetGraphic = disc.GetComponent<UIImage>();
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

// The clear outer square carries the button and the disc is only its face, so the touch area can
// be larger than what is drawn.
UIButton& AddCloseButton(SceneObject& panelObject, const TexturePtr& panel) {
    // The disc on a clear square that takes the taps round it.
    constexpr float target = std::max(kCloseSize, kTouchTarget);
    SceneObject& object = panelObject.CreateChild("close");
    // The centre is 68 units in from the panel's right and top edges, whatever the target's size.
    UIBuilder::PlaceFromTopLeft(object, {B::kPanelWidth - 68, 68}, {target, target});
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    SceneObject& disc = object.CreateChild("disc");
    UIBuilder::PlaceFromTopLeft(disc, {target / 2, target / 2}, {kCloseSize, kCloseSize});
    UIImage& face = UIBuilder::AddPanel(disc, panel, kSecondary, kCloseSize / 2);
    // Presses pass through the face to the square that holds the button.
    face.raycastTarget = false;
    AddLabel(object, "glyph", kCloseGlyph, 38, kMutedInk, kIconFont, {target / 2, target / 2},
             {kCloseSize, kCloseSize});
    auto* button = object.AddComponent<UIButton>();
    button->targetGraphic = &face;
    object.AddComponent<ButtonSound>()->soundId = "button_back";
    return *button;
}

// Half the diameter as corner radius turns the square into a circle.
SceneObject& AddDisc(SceneObject& parent, const TexturePtr& panel, const std::string& name, Vector2 centre,
                     float diameter, Color color) {
    SceneObject& disc = parent.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(disc, centre, {diameter, diameter});
    UIBuilder::AddPanel(disc, panel, color, diameter / 2);
    return disc;
}

// The face covers 0.74 of the rim's diameter, and 0.37 is half of that, which keeps it round. A
// coin of 100 has a face of 74 and a rim 13 wide all round.
void AddCoin(SceneObject& parent, const TexturePtr& panel, Vector2 centre, float diameter) {
    SceneObject& rim = AddDisc(parent, panel, "coin", centre, diameter, kCoinRim);
    SceneObject& face = rim.CreateChild("face");
    UIBuilder::Centre(face, {diameter * 0.74f, diameter * 0.74f});
    UIBuilder::AddPanel(face, panel, kCoin, diameter * 0.37f);
}

// Call this once the panel exists, since the zoom works on the panel's rect; the dim layer on the
// root is not the animated object.
void Configure(Popup& popup, SceneObject& panelObject, bool backKeyCloses) {
    popup.animType = Popup::AnimType::Zoom;
    popup.animDuration = 0.3f;
    // A back-out curve runs slightly past the full size before it settles.
    popup.animCurve = AnimationCurve::BackOut(0.1f);
    popup.animContainer = &panelObject.Rect();
    popup.canAndroidBackClosePopup = backKeyCloses;
    // A second call updates the settings without adding another tap handler.
    if (popup.Object().GetComponent<PopupDimTap>() == nullptr) {
        popup.Object().AddComponent<PopupDimTap>()->popup = &popup;
    }
}

} // namespace Tovan::Hueset::PopupPanelParts
