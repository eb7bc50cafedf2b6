// The game screen's objects and the settings that are the same in either arrangement: the picture
// area's touch handling, the power-ups' pills, the swatch template, the palette's scroll view and
// the glass. Their places in each arrangement are the arrangement's to set.
#include "app/GameScreenObjects.h"

#include "app/GameLook.h"
#include "app/GameSceneWidgets.h"
#include "app/GameScreenArrangement.h"
#include "app/GameScreenBuilder.h"
#include "game/ColorListItem.h"
#include "game/ColorPaletteList.h"
#include "game/CurrencyAmountText.h"
#include "game/PictureAreaFitter.h"
#include "game/PowerUpButton.h"
#include "game/PowerUpHint.h"
#include "game/ZoomHint.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "render/PictureScrollArea.h"
#include "ui/BackKeyClaim.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

namespace Look = GameLook;
using B = GameScreenBuilder;
using Frame = GameScreenArrangement::Frame;

// Painting by drag starts after a finger or the mouse has been held still this long. A pan moves
// past the drag threshold within the first tenth of a second of a swipe, so it always wins; a
// press held on purpose starts painting after a quarter second, before it feels like waiting.
constexpr float kDelayTillDrag = 0.25f;

// How far the landscape panel's contents keep from its sides: the coins' distance from the
// screen's right edge.
constexpr float kPanelInset = B::kCoinChipFromTopRight.x - B::kCoinChipSize.x / 2;

// An object of `size` anchored on its parent's left (x 0) or right (x 1) edge at mid-height, its
// centre `offset` from that point: so that it keeps its distance from that edge at any width.
void PlaceOnEdge(SceneObject& object, float edge, Vector2 size, float offset) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({edge, 0.5f}, {edge, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({offset, 0});
}

void AddButtonSound(SceneObject& object, const char* soundId) {
    object.AddComponent<ButtonSound>()->soundId = soundId;
}

// One power-up button: a soft pill (tinted while armed) with the icon at its left end and the
// price and a coin at its right end, so that it reads the same at either orientation's width.
PowerUpButton& BuildPowerUp(SceneObject& panel, const GameSceneWidgets& widgets, const char* name,
                            const char* glyph, UIButton*& button) {
    SceneObject& object = panel.CreateChild(name);
    // The pill across the whole width, on a clear band as tall as the least touch target that
    // takes the presses above and below it.
    object.AddComponent<UIImage>()->SetColor(Color::Clear());
    SceneObject& face = object.CreateChild("pill");
    face.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
    face.Rect().SetSizeDelta({0, B::kPowerUpSize.y});
    UIImage& pill = widgets.Panel(face, Look::kSecondary, B::kPowerUpSize.y / 2);
    pill.raycastTarget = false;
    SceneObject& icon = object.CreateChild("icon");
    PlaceOnEdge(icon, 0, {100, 100}, 70);
    GameSceneWidgets::Icon(icon, "glyph", glyph, 52, Look::kInk);
    SceneObject& price = object.CreateChild("price");
    PlaceOnEdge(price, 1, {110, 80}, -130);
    UIText& cost =
        UIBuilder::AddText(price, "cost", "", 42, Look::kInk, TextAnchor::MiddleRight, Look::kBoldFont);
    PlaceOnEdge(widgets.Coin(object, 46), 1, {46, 46}, -48);
    button = object.AddComponent<UIButton>();
    button->targetGraphic = &pill;
    AddButtonSound(object, "button_click");
    auto* powerUp = object.AddComponent<PowerUpButton>();
    powerUp->selectedImage = &pill;
    powerUp->costText = &cost;
    powerUp->normalColor = Look::kSecondary;
    powerUp->selectedColor = Look::kArmed;
    powerUp->SetSelected(false);
    return *powerUp;
}

// The swatch template: a colour disc with its number, ringed while selected, and a check mark
// once its colour is finished. The disc shows the palette colour itself, selected or not.
ColorListItem& BuildSwatchTemplate(SceneObject& parent, const GameSceneWidgets& widgets) {
    SceneObject& swatch = parent.CreateChild("swatch");
    swatch.Rect().SetSizeDelta({B::kSwatchSize, B::kSwatchSize});
    swatch.AddComponent<UIImage>()->SetColor(Color::Clear());
    float disc = B::kSwatchSize - 36;
    widgets.Disc(swatch, "rim", disc + 6, Look::kSwatchRim);
    UIImage& fill = widgets.Disc(swatch, "color", disc, Color::White());
    SceneObject& selected = swatch.CreateChild("selected");
    UIBuilder::Centre(selected, {B::kSwatchSize, B::kSwatchSize});
    widgets.Ring(selected, "ring", B::kSwatchSize - 4, Look::kInk);
    UIText& number = UIBuilder::AddText(swatch, "number", "", 54, Color::White(), TextAnchor::MiddleCenter,
                                        Look::kBoldFont);
    UIImage& check = widgets.CheckMark(swatch, "check", 84);
    // The colour's pattern, under the number inside the disc; shown only with the colour-blind aid.
    SceneObject& patternPlace = swatch.CreateChild("pattern");
    UIBuilder::Centre(patternPlace, {disc, 40}, {0, -44});
    UIText& pattern = UIBuilder::AddText(patternPlace, "glyphs", "", 30, Color::White(),
                                         TextAnchor::MiddleCenter, Look::kIconFont);
    pattern.Object().SetActive(false);
    // The button first: the swatch connects its press when it is created.
    auto* button = swatch.AddComponent<UIButton>();
    button->targetGraphic = &fill;
    auto* item = swatch.AddComponent<ColorListItem>();
    item->colorImage = &fill;
    item->colorNumberText = &number;
    item->completedCheckmark = &check;
    item->selectedIndicator = &selected;
    item->patternText = &pattern;
    item->lightTextColor = Color::White();
    item->darkTextColor = Look::kInk;
    item->selectedKeepsTextColor = true;
    swatch.SetActive(false);
    return *item;
}

// The palette: a clipped viewport that scrolls a grid of swatches, a row or columns as the
// arrangement says.
ColorPaletteList& BuildPalette(SceneObject& panel, const GameSceneWidgets& widgets,
                               GameScreenMovers& movers) {
    SceneObject& viewport = panel.CreateChild("palette");
    // Clear, but hit: a drag anywhere on the palette scrolls it.
    viewport.AddComponent<UIImage>()->SetColor(Color::Clear());
    viewport.AddComponent<RectMask>();
    SceneObject& swatches = viewport.CreateChild("swatches");
    // Where the scroll view expects its content: anchored and pivoted at the viewport's top-left.
    swatches.Rect().SetAnchors({0, 1}, {0, 1});
    swatches.Rect().SetPivot({0, 1});
    auto* grid = swatches.AddComponent<GridLayoutGroup>();
    grid->cellSize = {B::kSwatchSize, B::kSwatchSize};
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &swatches;
    ColorListItem& swatch = BuildSwatchTemplate(viewport, widgets);
    // The palette makes its pool when it is first enabled, so its settings come before that.
    viewport.SetActive(false);
    auto* palette = viewport.AddComponent<ColorPaletteList>();
    palette->colorListItemTemplate = &swatch;
    palette->colorListItemContainer = &swatches;
    viewport.SetActive(true);
    movers.palette = &viewport.Rect();
    movers.swatches = &swatches.Rect();
    movers.swatchGrid = grid;
    movers.paletteScroll = scroll;
    movers.paletteList = palette;
    return *palette;
}

// A dark pill with a line of text, centred `fromEdge` in from the top (edge 1) or bottom (edge 0)
// middle of the picture area. Seen, never touched: a press on it reaches the picture beneath.
SceneObject& BuildHintPill(SceneObject& area, const GameSceneWidgets& widgets, const char* name,
                           const char* text, float edge, float fromEdge) {
    SceneObject& pill = area.CreateChild(name);
    UIRect& rect = pill.Rect();
    rect.SetAnchors({0.5f, edge}, {0.5f, edge});
    rect.SetSizeDelta(B::kHintSize);
    rect.SetAnchoredPosition({0, edge == 1 ? -fromEdge : fromEdge});
    widgets.Panel(pill, Look::kNotification, B::kHintSize.y / 2).raycastTarget = false;
    UIBuilder::AddText(pill, "text", text, 38, Look::kCard, TextAnchor::MiddleCenter, Look::kFont)
        .raycastTarget = false;
    return pill;
}

} // namespace

void GameScreenObjects::BuildPictureArea(SceneObject& screen, GameScreenParts& parts,
                                         GameScreenMovers& movers) {
    SceneObject& area = screen.CreateChild("picture_area");
    area.AddComponent<UIImage>()->SetColor(Look::kPictureBackdrop);
    area.AddComponent<RectMask>();
    // The trigger comes first so that the scroll area adds its pointer entries to this one.
    auto* trigger = area.AddComponent<EventTrigger>();
    SceneObject& content = area.CreateChild("content");
    UIBuilder::Stretch(content);
    auto* scrollArea = area.AddComponent<PictureScrollArea>();
    scrollArea->content = &content;
    scrollArea->delayTillDrag = kDelayTillDrag;
    scrollArea->mouseWheelZoomScale = B::kWheelZoomPerNotch;
    trigger->AddEntry(EventTriggerType::Scroll, [scrollArea](PointerEventData& event) {
        scrollArea->UpdateMouseWheel(event.position, event.scrollDelta.y);
    });
    area.AddComponent<PictureAreaFitter>();
    parts.pictureScrollArea = scrollArea;
    parts.pictureContainer = &content;
    movers.pictureArea = &area.Rect();
}

void GameScreenObjects::BuildHints(SceneObject& screen, const GameSceneWidgets& widgets,
                                   GameScreenParts& parts) {
    SceneObject& area = *screen.Find("picture_area");
    SceneObject& zoom = BuildHintPill(area, widgets, "zoom_hint", B::kZoomHintText, 1, B::kHintFromAreaEdge);
    auto* zoomHint = zoom.AddComponent<ZoomHint>();
    zoomHint->hint = &zoom;
    parts.zoomHint = zoomHint;

    // Near the power-ups, at the picture's bottom; while it shows, the back key disarms.
    SceneObject& follower = area.CreateChild("power_up_hint");
    UIBuilder::Stretch(follower);
    SceneObject& armed =
        BuildHintPill(follower, widgets, "tap_a_cell", B::kPowerUpHintText, 0, B::kHintFromAreaEdge);
    armed.AddComponent<BackKeyClaim>()->onBack.Connect([] { PowerUpHint::Disarm(); });
    armed.SetActive(false);
    follower.AddComponent<PowerUpHint>()->hint = &armed;
}

void GameScreenObjects::BuildTopBar(SceneObject& screen, const GameSceneWidgets& widgets,
                                    GameScreenParts& parts, GameScreenMovers& movers) {
    SceneObject& bar = screen.CreateChild("top_bar");
    Frame{{0, 1}, {1, 1}, {0.5f, 1}, {0, -B::kTopBarHeight}, {0, 0}}.Place(bar.Rect());

    SceneObject& back = bar.CreateChild("back_button");
    widgets.Disc(back, "shadow", B::kBackButtonSize, Look::kPanelShadow, {0, -5});
    UIImage& face = widgets.Disc(back, "face", B::kBackButtonSize, Look::kCard);
    movers.backButton = &back.Rect();
    movers.backFace = &face;
    // The button needs a graphic of its own to be hit; the face shows its tint.
    back.AddComponent<UIImage>()->SetColor(Color::Clear());
    GameSceneWidgets::Icon(face.Object(), "glyph", Look::kBackGlyph, 46, Look::kInk);
    auto* backButton = back.AddComponent<UIButton>();
    backButton->targetGraphic = &face;
    AddButtonSound(back, "button_back");
    parts.backButton = backButton;

    SceneObject& chip = bar.CreateChild("coins");
    UIBuilder::PlaceFromTopRight(chip, B::kCoinChipFromTopRight, B::kCoinChipSize);
    parts.coinChip = &chip.Rect();
    UIText& amount = widgets.CoinChip(chip, 44);
    // An award is counted up once the completion popup has come up showing it.
    auto* counter = amount.Object().AddComponent<CurrencyAmountText>();
    counter->awardCountDelay = B::kAwardCountDelay;
    counter->awardCountDuration = B::kAwardCountDuration;
}

void GameScreenObjects::BuildPanel(SceneObject& screen, const GameSceneWidgets& widgets,
                                   GameScreenParts& parts, GameScreenMovers& movers) {
    SceneObject& panel = screen.CreateChild("panel");
    SceneObject& shadow = panel.CreateChild("shadow");
    widgets.Panel(shadow, Look::kPanelShadow, Look::kGamePanelRadius);
    SceneObject& face = panel.CreateChild("face");
    widgets.Panel(face, Look::kCard, Look::kGamePanelRadius);
    movers.panel = &panel.Rect();
    movers.panelShadow = &shadow.Rect();
    movers.panelFace = &face.Rect();

    PowerUpButton& bomb = BuildPowerUp(panel, widgets, "bomb_button", Look::kBombGlyph, parts.bombButton);
    PowerUpButton& wand = BuildPowerUp(panel, widgets, "wand_button", Look::kWandGlyph, parts.wandButton);
    parts.bombPowerUpButton = &bomb;
    parts.wandPowerUpButton = &wand;
    movers.bomb = &bomb.Rect();
    movers.wand = &wand.Rect();
    parts.colorPaletteList = &BuildPalette(panel, widgets, movers);

    // Only the landscape palette has an edge inside the panel, where swatches scroll out of sight.
    SceneObject& rule = panel.CreateChild("palette_rule");
    Frame::FromTop({0, B::kSidePaletteTop}, {B::kSidePanelWidth - 2 * kPanelInset, 3}).Place(rule.Rect());
    auto* line = rule.AddComponent<UIImage>();
    line->SetColor(Look::kSwatchRim);
    line->raycastTarget = false;
    movers.paletteRule = &rule;
}

void GameScreenObjects::BuildMagnifyingGlass(SceneObject& screen, const GameSceneWidgets& widgets,
                                             GameScreenParts& parts) {
    SceneObject& glass = screen.CreateChild("magnifying_glass");
    UIBuilder::Centre(glass, {B::kGlassSize, B::kGlassSize});
    widgets.Disc(glass, "shadow", B::kGlassSize + 8, Look::kPanelShadow, {0, -10});
    widgets.Disc(glass, "rim", B::kGlassSize, Look::kCard);
    UIImage& lens = widgets.Disc(glass, "lens", B::kGlassSize - 28, Look::kPictureBackdrop);
    lens.Object().AddComponent<UIMask>();
    SceneObject& magnified = lens.Object().CreateChild("magnified");
    UIBuilder::Stretch(magnified);
    widgets.Ring(glass, "ring", B::kGlassSize - 20, Look::kSwatchRim);
    parts.magnifyingGlass = &glass;
    parts.magnifyingGlassContainer = &magnified;
}

} // namespace Tovan::Hueset
