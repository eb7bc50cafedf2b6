// The game screen's objects, top to bottom in drawing order: the picture area, the top bar, the
// bottom panel with the power-ups and the palette, and the magnifying glass.
#include "app/GameScreenBuilder.h"

#include "app/GameSceneStyle.h"
#include "app/GameSceneWidgets.h"
#include "game/ColorListItem.h"
#include "game/ColorPaletteList.h"
#include "game/CurrencyAmountText.h"
#include "game/PowerUpButton.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "render/PictureScrollArea.h"
#include "screens/GameScreen.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

using Style = GameSceneStyle;
using B = GameScreenBuilder;

// Painting by drag starts after a finger or the mouse has been held still this long. A pan moves
// past the drag threshold within the first tenth of a second of a swipe, so it always wins; a
// press held on purpose starts painting after a quarter second, before it feels like waiting.
constexpr float kDelayTillDrag = 0.25f;
// Zoom added per notch of the mouse wheel: a picture's whole zoom range is 5 to 15 notches.
constexpr float kWheelZoomPerNotch = 0.3f;

// A band across the top of its parent, `height` tall.
void AnchorTop(SceneObject& object, float height) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
}

// A band across the bottom of its parent, `height` tall.
void AnchorBottom(SceneObject& object, float height) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, 0});
}

// An object anchored at its parent's top-right corner, centred `fromTopRight` left of and below it.
void PlaceFromTopRight(SceneObject& object, Vector2 fromTopRight, Vector2 size) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({-fromTopRight.x, -fromTopRight.y});
}

// An object anchored at its parent's top middle, centred `fromTop` from it (x right, y down).
void PlaceFromTop(SceneObject& object, Vector2 fromTop, Vector2 size) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({fromTop.x, -fromTop.y});
}

// The picture area: a backdrop that takes the touches, clips the zoomed picture to itself and
// holds the content the scroll area moves. Wheel turns over it zoom about the cursor.
void BuildPictureArea(SceneObject& screen, GameScreenParts& parts) {
    SceneObject& area = screen.CreateChild("picture_area");
    UIRect& rect = area.Rect();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, B::kPanelHeight});
    rect.SetOffsetMax({0, -B::kTopBarHeight});
    area.AddComponent<UIImage>()->SetColor(Style::kPictureBackdrop);
    area.AddComponent<RectMask>();
    // The trigger comes first so that the scroll area adds its pointer entries to this one.
    auto* trigger = area.AddComponent<EventTrigger>();
    SceneObject& content = area.CreateChild("content");
    UIBuilder::Stretch(content);
    auto* scrollArea = area.AddComponent<PictureScrollArea>();
    scrollArea->content = &content;
    scrollArea->delayTillDrag = kDelayTillDrag;
    scrollArea->mouseWheelZoomScale = kWheelZoomPerNotch;
    trigger->AddEntry(EventTriggerType::Scroll, [scrollArea](PointerEventData& event) {
        scrollArea->UpdateMouseWheel(event.position, event.scrollDelta.y);
    });
    parts.pictureScrollArea = scrollArea;
    parts.pictureContainer = &content;
}

void AddButtonSound(SceneObject& object, const char* soundId) {
    object.AddComponent<ButtonSound>()->soundId = soundId;
}

void BuildTopBar(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts) {
    SceneObject& bar = screen.CreateChild("top_bar");
    AnchorTop(bar, B::kTopBarHeight);

    SceneObject& back = bar.CreateChild("back_button");
    UIBuilder::PlaceFromTopLeft(back, B::kBackButton, {B::kBackButtonSize, B::kBackButtonSize});
    widgets.Disc(back, "shadow", B::kBackButtonSize, Style::kShadow, {0, -5});
    UIImage& face = widgets.Disc(back, "face", B::kBackButtonSize, Style::kCard);
    // The button needs a graphic of its own to be hit; the face shows its tint.
    back.AddComponent<UIImage>()->SetColor(Color::Clear());
    GameSceneWidgets::Icon(face.Object(), "glyph", Style::kBackGlyph, 46, Style::kInk);
    auto* backButton = back.AddComponent<UIButton>();
    backButton->targetGraphic = &face;
    AddButtonSound(back, "button_back");
    parts.backButton = backButton;

    SceneObject& chip = bar.CreateChild("coins");
    PlaceFromTopRight(chip, B::kCoinChipFromTopRight, B::kCoinChipSize);
    UIText& amount = widgets.CoinChip(chip, 44);
    amount.Object().AddComponent<CurrencyAmountText>();
}

// One power-up button: a soft pill (tinted while armed) with the icon, the price and a coin.
PowerUpButton& BuildPowerUp(SceneObject& panel, const GameSceneWidgets& widgets, const char* name,
                            const char* glyph, Vector2 fromTop, UIButton*& button) {
    SceneObject& object = panel.CreateChild(name);
    PlaceFromTop(object, fromTop, B::kPowerUpSize);
    UIImage& pill = widgets.Panel(object, Style::kSoft, B::kPowerUpSize.y / 2);
    float half = B::kPowerUpSize.x / 2;
    SceneObject& icon = object.CreateChild("icon");
    GameSceneWidgets::Centre(icon, {100, 100}, {-half + 70, 0});
    GameSceneWidgets::Icon(icon, "glyph", glyph, 52, Style::kInk);
    SceneObject& price = object.CreateChild("price");
    GameSceneWidgets::Centre(price, {110, 80}, {half - 130, 0});
    UIText& cost =
        UIBuilder::AddText(price, "cost", "", 42, Style::kInk, TextAnchor::MiddleRight, Style::kBoldFont);
    widgets.Coin(object, 46, {half - 48, 0});
    button = object.AddComponent<UIButton>();
    button->targetGraphic = &pill;
    AddButtonSound(object, "button_click");
    auto* powerUp = object.AddComponent<PowerUpButton>();
    powerUp->selectedImage = &pill;
    powerUp->costText = &cost;
    powerUp->normalColor = Style::kSoft;
    powerUp->selectedColor = Style::kArmed;
    powerUp->SetSelected(false);
    return *powerUp;
}

// The swatch template: a colour disc with its number, darkened and ringed while selected, and a
// check mark once its colour is finished.
ColorListItem& BuildSwatchTemplate(SceneObject& parent, const GameSceneWidgets& widgets) {
    SceneObject& swatch = parent.CreateChild("swatch");
    swatch.Rect().SetSizeDelta({B::kSwatchSize, B::kSwatchSize});
    swatch.AddComponent<UIImage>()->SetColor(Color::Clear());
    float disc = B::kSwatchSize - 36;
    widgets.Disc(swatch, "rim", disc + 6, Style::kSwatchRim);
    UIImage& fill = widgets.Disc(swatch, "color", disc, Color::White());
    SceneObject& selected = swatch.CreateChild("selected");
    GameSceneWidgets::Centre(selected, {B::kSwatchSize, B::kSwatchSize});
    // Light numbers and marks read on the darkened fill of any colour, white as much as navy.
    widgets.Disc(selected, "shade", disc, Style::kInk.WithAlpha(0.5f));
    widgets.Ring(selected, "ring", B::kSwatchSize - 4, Style::kInk);
    UIText& number = UIBuilder::AddText(swatch, "number", "", 54, Color::White(), TextAnchor::MiddleCenter,
                                        Style::kBoldFont);
    UIImage& check = widgets.CheckMark(swatch, "check", 84);
    // The button first: the swatch connects its press when it is created.
    auto* button = swatch.AddComponent<UIButton>();
    button->targetGraphic = &fill;
    auto* item = swatch.AddComponent<ColorListItem>();
    item->colorImage = &fill;
    item->colorNumberText = &number;
    item->completedCheckmark = &check;
    item->selectedIndicator = &selected;
    item->lightTextColor = Color::White();
    item->darkTextColor = Style::kInk;
    item->selectedTextColor = Color::White();
    swatch.SetActive(false);
    return *item;
}

ColorPaletteList& BuildPaletteBar(SceneObject& panel, const GameSceneWidgets& widgets) {
    SceneObject& viewport = panel.CreateChild("palette_bar");
    UIRect& rect = viewport.Rect();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, B::kPaletteHeight});
    rect.SetAnchoredPosition({0, -B::kPaletteTop});
    // Clear, but hit: a drag anywhere on the bar scrolls it.
    viewport.AddComponent<UIImage>()->SetColor(Color::Clear());
    viewport.AddComponent<RectMask>();
    SceneObject& row = viewport.CreateChild("swatches");
    row.Rect().SetAnchors({0, 1}, {0, 1});
    row.Rect().SetPivot({0, 1});
    row.Rect().SetSizeDelta({0, B::kPaletteHeight});
    auto* layout = row.AddComponent<HorizontalLayoutGroup>();
    layout->spacing = B::kSwatchSpacing;
    layout->padding = {B::kPalettePadding, B::kPalettePadding, 0, 0};
    layout->childAlignment = TextAnchor::MiddleLeft;
    layout->fitWidthToContent = true;
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &row;
    scroll->horizontal = true;
    scroll->vertical = false;
    ColorListItem& swatch = BuildSwatchTemplate(viewport, widgets);
    // The bar makes its pool when it is first enabled, so its settings come before that.
    viewport.SetActive(false);
    auto* palette = viewport.AddComponent<ColorPaletteList>();
    palette->colorListItemTemplate = &swatch;
    palette->colorListItemContainer = &row;
    viewport.SetActive(true);
    return *palette;
}

void BuildBottomPanel(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts) {
    SceneObject& panel = screen.CreateChild("bottom_panel");
    AnchorBottom(panel, B::kPanelHeight);
    // Rounded on top only: the lower corners lie past the screen's edge.
    constexpr float radius = 56;
    SceneObject& shadow = panel.CreateChild("shadow");
    UIBuilder::Stretch(shadow);
    shadow.Rect().SetOffsetMin({0, -radius});
    shadow.Rect().SetOffsetMax({0, 6});
    widgets.Panel(shadow, Style::kShadow, radius);
    SceneObject& face = panel.CreateChild("face");
    UIBuilder::Stretch(face);
    face.Rect().SetOffsetMin({0, -radius});
    widgets.Panel(face, Style::kCard, radius);

    parts.bombPowerUpButton = &BuildPowerUp(panel, widgets, "bomb_button", Style::kBombGlyph,
                                            B::kBombFromPanelTop, parts.bombButton);
    parts.wandPowerUpButton = &BuildPowerUp(panel, widgets, "wand_button", Style::kWandGlyph,
                                            B::kWandFromPanelTop, parts.wandButton);
    parts.colorPaletteList = &BuildPaletteBar(panel, widgets);
}

// The glass: a white lens in a ring with a soft shadow, clipping the magnified picture to its disc.
// It never takes a touch: the finger under it is painting.
void BuildMagnifyingGlass(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts) {
    SceneObject& glass = screen.CreateChild("magnifying_glass");
    GameSceneWidgets::Centre(glass, {B::kGlassSize, B::kGlassSize});
    widgets.Disc(glass, "shadow", B::kGlassSize + 8, Style::kShadow, {0, -10});
    widgets.Disc(glass, "rim", B::kGlassSize, Style::kCard);
    UIImage& lens = widgets.Disc(glass, "lens", B::kGlassSize - 28, Style::kPictureBackdrop);
    lens.Object().AddComponent<UIMask>();
    SceneObject& magnified = lens.Object().CreateChild("magnified");
    UIBuilder::Stretch(magnified);
    widgets.Ring(glass, "ring", B::kGlassSize - 20, Style::kSwatchRim);
    parts.magnifyingGlass = &glass;
    parts.magnifyingGlassContainer = &magnified;
}

} // namespace

Vector2 GameScreenBuilder::SwatchCentre(int index) {
    float x = kPalettePadding + kSwatchSize / 2 + static_cast<float>(index) * (kSwatchSize + kSwatchSpacing);
    float y = kPanelHeight - kPaletteTop - kPaletteHeight / 2;
    return {x, y};
}

GameScreenParts GameScreenBuilder::Build(SceneObject& parent, const GameSceneWidgets& widgets) {
    GameScreenParts parts;
    SceneObject& object = parent.CreateChild("game");
    UIBuilder::Stretch(object);
    object.AddComponent<UIImage>()->SetColor(Style::kPaper);
    BuildPictureArea(object, parts);
    BuildTopBar(object, widgets, parts);
    BuildBottomPanel(object, widgets, parts);
    BuildMagnifyingGlass(object, widgets, parts);

    auto* screen = object.AddComponent<GameScreen>();
    screen->showTransition.animationType = TransitionInfo::Type::Swipe;
    screen->hideTransition.animationType = TransitionInfo::Type::Swipe;
    for (TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
        info->animationDuration = 0.3f;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
    parts.screen = screen;
    return parts;
}

} // namespace Tovan::Hueset
