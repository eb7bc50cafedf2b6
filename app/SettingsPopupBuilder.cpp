// The settings popup's scene objects. A toggle is a pale track with "On" and "Off" at its ends and a
// knob that slides over the one not meant; the knob turns from grey to the primary green as it goes.
#include "app/SettingsPopupBuilder.h"

#include "app/GameLook.h"
#include "app/PopupPanelParts.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "screens/SettingsPopup.h"
#include "ui/ToggleSlider.h"
#include "ui/ToggleSliderHandle.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

using namespace GameLook;
using namespace PopupPanelParts;

constexpr float kRowWidth = 760;
constexpr float kRowHeight = 112;

} // namespace

SettingsPopupBuilder::SettingsPopupBuilder() : panel(UIBuilder::RoundedPanelTexture()) {}

SettingsPopup& SettingsPopupBuilder::Build(SceneObject& parent) const {
    SceneObject& root = AddPopupRoot(parent, SettingsPopupId);
    auto* popup = root.AddComponent<SettingsPopup>();
    SceneObject& content = AddPanel(root, panel, kPanelHeight);
    Configure(*popup, content, true);
    SceneObject& icon = AddDisc(content, panel, "icon", {kMiddle - 150, 120}, 96, kSecondary);
    AddLabel(icon, "glyph", kGearGlyph, 50, kMutedInk, kIconFont, {48, 48}, {96, 96});
    AddLabel(content, "title", "Settings", 50, kInk, kBoldFont, {kMiddle + 50, 120}, {300, 72});
    popup->musicToggle = &AddToggleRow(content, "music", kMusicGlyph, "Music", kMusicRowY);
    popup->soundToggle = &AddToggleRow(content, "sound_effects", kSoundGlyph, "Sound effects", kSoundRowY);
    AddAdsRow(*popup, content);
    struct HelperRow {
        const char* name;
        const char* glyph;
        const char* label;
    };
    // In the order of the helpers' switches.
    constexpr HelperRow helperRows[SettingsPopup::kHelperToggleCount] = {
        {"find_next_cell", kFindNextGlyph, "Find next cell"},
        {"auto_advance", kNextColorGlyph, "Next colour"},
        {"color_blind_aid", kPatternsGlyph, "Colour patterns"},
        {"wrong_cell_marks", kCloseGlyph, "Mark mistakes"},
    };
    for (int i = 0; i < SettingsPopup::kHelperToggleCount; ++i) {
        const HelperRow& row = helperRows[i];
        float y = kAdsRowY + kRowSpacing * static_cast<float>(i + 1);
        popup->helperToggles[static_cast<size_t>(i)] =
            &AddToggleRow(content, row.name, row.glyph, row.label, y);
    }
    AddButton(content, panel, "done", "Done", kDoneY, ButtonStyle::Primary).onClick.Connect([popup] {
        popup->Hide(false);
    });
    AddCloseButton(content, panel).onClick.Connect([popup] { popup->Hide(true); });
    return *popup;
}

SceneObject& SettingsPopupBuilder::AddRow(SceneObject& panelObject, const char* name, const char* glyph,
                                          const char* label, float y) const {
    SceneObject& row = panelObject.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(row, {kMiddle, y}, {kRowWidth, kRowHeight});
    UIBuilder::AddPanel(row, panel, kInset, kSettingsRowRadius).raycastTarget = false;
    AddLabel(row, "glyph", glyph, 40, kInk, kIconFont, {72, kRowHeight / 2}, {72, 72});
    UIText& text = AddLabel(row, "label", label, 38, kInk, kBoldFont, {300, kRowHeight / 2}, {360, 60});
    text.SetAlignment(TextAnchor::MiddleLeft);
    return row;
}

// A clear object centred at `centre` in the row, `width` wide and as tall as the least touch target,
// which takes the presses for the control drawn inside it; the row is shorter than that, and the
// rows keep further apart than it, so the bands above and below never reach a neighbour's.
SceneObject& SettingsPopupBuilder::AddHitArea(SceneObject& row, const char* name, Vector2 centre,
                                              float width) {
    static_assert(kRowSpacing >= kTouchTarget, "two rows' controls would take each other's presses");
    SceneObject& object = row.CreateChild(name);
    UIBuilder::PlaceFromTopLeft(object, centre, {width, kTouchTarget});
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    return object;
}

// The button sits where the toggles do and is as large, so the three rows line up; once there are
// no ads to remove, "Off" takes its place.
void SettingsPopupBuilder::AddAdsRow(SettingsPopup& popup, SceneObject& panelObject) const {
    SceneObject& row = AddRow(panelObject, "ads", kAdsGlyph, "Ads", kAdsRowY);
    Vector2 centre{kToggleX - (kMiddle - kRowWidth / 2), kRowHeight / 2};
    constexpr Vector2 faceSize{kTrackWidth + 40, kTrackHeight};
    SceneObject& button = AddHitArea(row, kRemoveAdsButtonName, centre, faceSize.x);
    SceneObject& face = button.CreateChild("face");
    UIBuilder::Centre(face, faceSize);
    UIImage& faceImage = UIBuilder::AddPanel(face, panel, kSecondary, kTrackHeight / 2);
    faceImage.raycastTarget = false;
    AddLabel(face, "label", "Remove", kLeastFontSize, kInk, kBoldFont, faceSize / 2,
             {faceSize.x - 20, kLeastFontSize + 12});
    auto* removeButton = button.AddComponent<UIButton>();
    removeButton->targetGraphic = &faceImage;
    removeButton->onClick.Connect([target = &popup] { target->OnRemoveAdsClicked(); });
    button.AddComponent<ButtonSound>()->soundId = "button_click";
    popup.removeAdsButton = &button;
    popup.adsOffText = &AddLabel(row, "off", "Off", kLeastFontSize, kMutedInk, kBoldFont, centre,
                                 {faceSize.x, kLeastFontSize + 12});
    popup.RefreshAdsRow();
}

ToggleSlider& SettingsPopupBuilder::AddToggleRow(SceneObject& panelObject, const char* name,
                                                 const char* glyph, const char* label, float y) const {
    SceneObject& row = AddRow(panelObject, name, glyph, label, y);

    // The toggle itself: the track and the band above and below it take the presses.
    float toggleX = kToggleX - (kMiddle - kRowWidth / 2);
    SceneObject& toggleObject = AddHitArea(row, "toggle", {toggleX, kRowHeight / 2}, kTrackWidth);
    SceneObject& track = toggleObject.CreateChild("track");
    UIBuilder::Centre(track, {kTrackWidth, kTrackHeight});
    UIBuilder::AddPanel(track, panel, kSecondary, kTrackHeight / 2).raycastTarget = false;
    constexpr float inset = (kTrackHeight - kKnobSize) / 2;
    constexpr float travel = kTrackWidth - kKnobSize - 2 * inset;
    constexpr Vector2 labelSize{travel + 20, kLeastFontSize + 12};
    UIText& onText = AddLabel(track, "on", "On", kLeastFontSize, kPrimary, kBoldFont,
                              {inset + travel / 2, kTrackHeight / 2}, labelSize);
    UIText& offText = AddLabel(track, "off", "Off", kLeastFontSize, kMutedInk, kBoldFont,
                               {kTrackWidth - inset - travel / 2, kTrackHeight / 2}, labelSize);
    // The knob's centre runs between the track's ends less its own radius and the inset.
    SceneObject& slideArea = track.CreateChild("slide_area");
    UIBuilder::Centre(slideArea, {travel, kKnobSize});
    SceneObject& knob = slideArea.CreateChild("knob");
    UIBuilder::Centre(knob, {kKnobSize, kKnobSize});
    UIImage& knobFace = UIBuilder::AddPanel(knob, panel, kInactive, kKnobSize / 2);
    knob.AddComponent<ToggleSliderHandle>();

    auto* toggle = toggleObject.AddComponent<ToggleSlider>();
    toggle->handle = &knob.Rect();
    toggle->handleSlideArea = &slideArea.Rect();
    toggle->handleAnimSpeed = 0.18f;
    toggle->handleFollowsMouse = false;
    toggle->handleColorGraphic = &knobFace;
    toggle->handleOffColor = kInactive;
    toggle->handleOnColor = kPrimary;
    toggle->onText = &onText;
    toggle->offText = &offText;
    return *toggle;
}

} // namespace Tovan::Hueset
