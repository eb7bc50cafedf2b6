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

// The button sits where the toggles do and is as large, so the three rows line up; once there are
// no ads to remove, "Off" takes its place.
void SettingsPopupBuilder::AddAdsRow(SettingsPopup& popup, SceneObject& panelObject) const {
    SceneObject& row = AddRow(panelObject, "ads", kAdsGlyph, "Ads", kAdsRowY);
    Vector2 centre{kToggleX - (kMiddle - kRowWidth / 2), kRowHeight / 2};
    SceneObject& button = row.CreateChild(kRemoveAdsButtonName);
    UIBuilder::PlaceFromTopLeft(button, centre, {kTrackWidth + 40, kTrackHeight});
    UIBuilder::AddPanel(button, panel, kSecondary, kTrackHeight / 2);
    AddLabel(button, "label", "Remove", 28, kInk, kBoldFont, {(kTrackWidth + 40) / 2, kTrackHeight / 2},
             {kTrackWidth + 20, 40});
    button.AddComponent<UIButton>()->onClick.Connect([target = &popup] { target->OnRemoveAdsClicked(); });
    button.AddComponent<ButtonSound>()->soundId = "button_click";
    popup.removeAdsButton = &button;
    popup.adsOffText = &AddLabel(row, "off", "Off", 30, kMutedInk, kBoldFont, centre, {kTrackWidth + 40, 40});
    popup.RefreshAdsRow();
}

ToggleSlider& SettingsPopupBuilder::AddToggleRow(SceneObject& panelObject, const char* name,
                                                 const char* glyph, const char* label, float y) const {
    SceneObject& row = AddRow(panelObject, name, glyph, label, y);

    // The toggle itself: the whole track takes the presses.
    SceneObject& toggleObject = row.CreateChild("toggle");
    float toggleX = kToggleX - (kMiddle - kRowWidth / 2);
    UIBuilder::PlaceFromTopLeft(toggleObject, {toggleX, kRowHeight / 2}, {kTrackWidth, kTrackHeight});
    UIBuilder::AddPanel(toggleObject, panel, kSecondary, kTrackHeight / 2);
    constexpr float inset = (kTrackHeight - kKnobSize) / 2;
    constexpr float travel = kTrackWidth - kKnobSize - 2 * inset;
    UIText& onText = AddLabel(toggleObject, "on", "On", 26, kPrimary, kBoldFont,
                              {inset + travel / 2, kTrackHeight / 2}, {travel + 20, 40});
    UIText& offText = AddLabel(toggleObject, "off", "Off", 26, kMutedInk, kBoldFont,
                               {kTrackWidth - inset - travel / 2, kTrackHeight / 2}, {travel + 20, 40});
    // The knob's centre runs between the track's ends less its own radius and the inset.
    SceneObject& slideArea = toggleObject.CreateChild("slide_area");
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
