// The game screen's objects, in drawing order: the picture area, the panel with the power-ups and
// the palette, the top bar, and the magnifying glass; then their portrait and landscape places.
#include "app/GameScreenBuilder.h"

#include "app/GameSceneStyle.h"
#include "app/GameSceneWidgets.h"
#include "game/ColorListItem.h"
#include "game/ColorPaletteList.h"
#include "game/CurrencyAmountText.h"
#include "game/PictureAreaFitter.h"
#include "game/PowerUpButton.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/OrientationLayout.h"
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

// The corner radius of the panel, whose outer corners lie past the screen's edge.
constexpr float kPanelRadius = 56;
// How far the landscape panel's contents keep from its sides: the coins' distance from the
// screen's right edge.
constexpr float kPanelInset = B::kCoinChipFromTopRight.x - B::kCoinChipSize.x / 2;
// The side padding that centres the landscape palette's columns in the panel.
constexpr float kSidePalettePadding = (B::kSidePanelWidth - B::kSidePaletteColumns * B::kSwatchSize -
                                       (B::kSidePaletteColumns - 1) * B::kSwatchSpacing) /
                                      2;

// A rectangle's place in its parent: anchors, pivot, and the offsets of its lower-left and
// upper-right corners from their anchors.
struct Frame {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 offsetMin;
    Vector2 offsetMax;
};

// Covers the parent, its edges moved by the offsets.
constexpr Frame Stretched(Vector2 offsetMin, Vector2 offsetMax) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, offsetMin, offsetMax};
}

// A box of `size` anchored at one point of its parent (0 to 1 across and up), centred `offset`
// from it.
constexpr Frame At(Vector2 anchor, Vector2 offset, Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, offset - size * 0.5f, offset + size * 0.5f};
}

// A box of `size` anchored at the parent's top middle, centred `fromTop` from it (x right, y down).
constexpr Frame FromTop(Vector2 fromTop, Vector2 size) {
    return At({0.5f, 1}, {fromTop.x, -fromTop.y}, size);
}

// The frame's rectangle inside a parent of `parentSize`, from the parent's bottom-left corner.
Rectangle RectIn(const Frame& frame, Vector2 parentSize) {
    return Rectangle::FromMinMax(Vector2::Scale(parentSize, frame.anchorMin) + frame.offsetMin,
                                 Vector2::Scale(parentSize, frame.anchorMax) + frame.offsetMax);
}

// Puts a rectangle in its frame through its size and position, so that a rectangle whose anchors
// stay changes size once: the picture area's fitter then refits to the final size only.
void Place(UIRect& rect, const Frame& frame) {
    rect.SetAnchors(frame.anchorMin, frame.anchorMax);
    rect.SetPivot(frame.pivot);
    Vector2 size = frame.offsetMax - frame.offsetMin;
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(frame.offsetMin + Vector2::Scale(size, frame.pivot));
}

// How the palette's swatches lie in their container and which way they scroll. Both ways fill
// rows from the top-left; the container's size is given across the way it grows to its content.
struct PaletteArrangement {
    GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::FixedRowCount;
    int count = 1;
    float rowSpacing = 0;
    LayoutPadding padding;
    Vector2 containerSize;
    // A row that grows and scrolls to the right; otherwise columns that grow and scroll down.
    bool horizontal = true;
};

// Everything that moves when the screen turns, as placed in one orientation.
struct Arrangement {
    // In the top bar, with the colour of its face: it sits on the paper or on the panel.
    Frame backButton;
    Color backFace;
    Frame pictureArea;
    Frame panel;
    Frame panelShadow;
    Frame panelFace;
    Frame bomb;
    Frame wand;
    Frame palette;
    PaletteArrangement swatches;
    // Whether the hairline over the palette shows.
    bool paletteRule = false;
};

constexpr Vector2 kBackButtonBox{B::kBackButtonSize, B::kBackButtonSize};

const Arrangement kPortrait{
    At({0, 1}, {B::kBackButton.x, -B::kBackButton.y}, kBackButtonBox),
    Style::kCard,
    Stretched({0, B::kPanelHeight}, {0, -B::kTopBarHeight}),
    {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, B::kPanelHeight}},
    // Rounded on top only, the shadow showing above the face.
    Stretched({0, -kPanelRadius}, {0, 6}),
    Stretched({0, -kPanelRadius}, {0, 0}),
    FromTop(B::kBombFromPanelTop, B::kPowerUpSize),
    FromTop(B::kWandFromPanelTop, B::kPowerUpSize),
    {{0, 1}, {1, 1}, {0.5f, 1}, {0, -B::kPaletteTop - B::kPaletteHeight}, {0, -B::kPaletteTop}},
    // The row's swatches centred in its height.
    {GridLayoutGroup::Constraint::FixedRowCount,
     1,
     0,
     {B::kPalettePadding, B::kPalettePadding, (B::kPaletteHeight - B::kSwatchSize) / 2,
      (B::kPaletteHeight - B::kSwatchSize) / 2},
     {0, B::kPaletteHeight},
     true},
    false,
};

const Arrangement kLandscape{
    At({1, 1}, {B::kSideBackButton.x - B::kSidePanelWidth, -B::kSideBackButton.y}, kBackButtonBox),
    Style::kSoft,
    Stretched({0, 0}, {-B::kSidePanelWidth, 0}),
    {{1, 0}, {1, 1}, {1, 0.5f}, {-B::kSidePanelWidth, 0}, {0, 0}},
    // Rounded on the left only, the shadow showing left of the face.
    Stretched({-6, 0}, {kPanelRadius, 0}),
    Stretched({0, 0}, {kPanelRadius, 0}),
    FromTop(B::kBombFromSidePanelTop, B::kSidePowerUpSize),
    FromTop(B::kWandFromSidePanelTop, B::kSidePowerUpSize),
    Stretched({0, 0}, {0, -B::kSidePaletteTop}),
    {GridLayoutGroup::Constraint::FixedColumnCount,
     B::kSidePaletteColumns,
     B::kSwatchSpacing,
     {kSidePalettePadding, kSidePalettePadding, B::kSidePalettePaddingTop, B::kSidePalettePaddingBottom},
     {B::kSidePanelWidth, 0},
     false},
    true,
};

const Arrangement& ArrangementFor(Vector2 screenSize) {
    return B::IsLandscape(screenSize) ? kLandscape : kPortrait;
}

// The objects that move when the screen turns.
struct Movers {
    UIRect* backButton = nullptr;
    UIImage* backFace = nullptr;
    UIRect* pictureArea = nullptr;
    UIRect* panel = nullptr;
    UIRect* panelShadow = nullptr;
    UIRect* panelFace = nullptr;
    UIRect* bomb = nullptr;
    UIRect* wand = nullptr;
    UIRect* palette = nullptr;
    UIRect* swatches = nullptr;
    GridLayoutGroup* swatchGrid = nullptr;
    ScrollView* paletteScroll = nullptr;
    ColorPaletteList* paletteList = nullptr;
    SceneObject* paletteRule = nullptr;
};

void ArrangePalette(const Movers& movers, const PaletteArrangement& arrangement) {
    GridLayoutGroup& grid = *movers.swatchGrid;
    grid.constraint = arrangement.constraint;
    grid.constraintCount = arrangement.count;
    grid.spacing = {B::kSwatchSpacing, arrangement.rowSpacing};
    grid.padding = arrangement.padding;
    grid.fitWidthToContent = arrangement.horizontal;
    grid.fitHeightToContent = !arrangement.horizontal;
    movers.swatches->SetSizeDelta(arrangement.containerSize);
    ScrollView& scroll = *movers.paletteScroll;
    scroll.horizontal = arrangement.horizontal;
    scroll.vertical = !arrangement.horizontal;
    // An offset along the old axis means nothing along the new one: the palette starts again at
    // its first swatch and scrolls from there as far as the selected swatch needs to be in view.
    scroll.StopMovement();
    scroll.SetContentOffset({0, 0});
    // Laid out now, even on a hidden screen, so that the swatches are where they will be drawn.
    grid.RebuildImmediate();
    movers.paletteList->ScrollToSelected();
}

void Arrange(const Movers& movers, const Arrangement& arrangement) {
    Place(*movers.backButton, arrangement.backButton);
    movers.backFace->SetColor(arrangement.backFace);
    Place(*movers.pictureArea, arrangement.pictureArea);
    Place(*movers.panel, arrangement.panel);
    Place(*movers.panelShadow, arrangement.panelShadow);
    Place(*movers.panelFace, arrangement.panelFace);
    Place(*movers.bomb, arrangement.bomb);
    Place(*movers.wand, arrangement.wand);
    Place(*movers.palette, arrangement.palette);
    ArrangePalette(movers, arrangement.swatches);
    movers.paletteRule->SetActive(arrangement.paletteRule);
}

// An object anchored at its parent's top-right corner, centred `fromTopRight` left of and below it.
void PlaceFromTopRight(SceneObject& object, Vector2 fromTopRight, Vector2 size) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({-fromTopRight.x, -fromTopRight.y});
}

// An object of `size` anchored on its parent's left (x 0) or right (x 1) edge at mid-height, its
// centre `offset` from that point: so that it keeps its distance from that edge at any width.
void PlaceOnEdge(SceneObject& object, float edge, Vector2 size, float offset) {
    UIRect& rect = object.Rect();
    rect.SetAnchors({edge, 0.5f}, {edge, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({offset, 0});
}

// The picture area: a backdrop that takes the touches, clips the zoomed picture to itself and
// holds the content the scroll area moves. Wheel turns over it zoom about the cursor; a new size
// refits the picture.
UIRect& BuildPictureArea(SceneObject& screen, GameScreenParts& parts) {
    SceneObject& area = screen.CreateChild("picture_area");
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
    area.AddComponent<PictureAreaFitter>();
    parts.pictureScrollArea = scrollArea;
    parts.pictureContainer = &content;
    return area.Rect();
}

void AddButtonSound(SceneObject& object, const char* soundId) {
    object.AddComponent<ButtonSound>()->soundId = soundId;
}

// The back button and the coins across the top, over the panel's head in landscape.
void BuildTopBar(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts,
                 Movers& movers) {
    SceneObject& bar = screen.CreateChild("top_bar");
    Place(bar.Rect(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -B::kTopBarHeight}, {0, 0}});

    SceneObject& back = bar.CreateChild("back_button");
    widgets.Disc(back, "shadow", B::kBackButtonSize, Style::kShadow, {0, -5});
    UIImage& face = widgets.Disc(back, "face", B::kBackButtonSize, Style::kCard);
    movers.backButton = &back.Rect();
    movers.backFace = &face;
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

// One power-up button: a soft pill (tinted while armed) with the icon at its left end and the
// price and a coin at its right end, so that it reads the same at either orientation's width.
PowerUpButton& BuildPowerUp(SceneObject& panel, const GameSceneWidgets& widgets, const char* name,
                            const char* glyph, UIButton*& button) {
    SceneObject& object = panel.CreateChild(name);
    UIImage& pill = widgets.Panel(object, Style::kSoft, B::kPowerUpSize.y / 2);
    SceneObject& icon = object.CreateChild("icon");
    PlaceOnEdge(icon, 0, {100, 100}, 70);
    GameSceneWidgets::Icon(icon, "glyph", glyph, 52, Style::kInk);
    SceneObject& price = object.CreateChild("price");
    PlaceOnEdge(price, 1, {110, 80}, -130);
    UIText& cost =
        UIBuilder::AddText(price, "cost", "", 42, Style::kInk, TextAnchor::MiddleRight, Style::kBoldFont);
    PlaceOnEdge(widgets.Coin(object, 46), 1, {46, 46}, -48);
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

// The palette: a clipped viewport that scrolls a grid of swatches, a row or columns as the
// arrangement says.
ColorPaletteList& BuildPalette(SceneObject& panel, const GameSceneWidgets& widgets, Movers& movers) {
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

// The panel: a white card with a soft shadow, rounded where it faces the picture.
void BuildPanel(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts,
                Movers& movers) {
    SceneObject& panel = screen.CreateChild("panel");
    SceneObject& shadow = panel.CreateChild("shadow");
    widgets.Panel(shadow, Style::kShadow, kPanelRadius);
    SceneObject& face = panel.CreateChild("face");
    widgets.Panel(face, Style::kCard, kPanelRadius);
    movers.panel = &panel.Rect();
    movers.panelShadow = &shadow.Rect();
    movers.panelFace = &face.Rect();

    PowerUpButton& bomb = BuildPowerUp(panel, widgets, "bomb_button", Style::kBombGlyph, parts.bombButton);
    PowerUpButton& wand = BuildPowerUp(panel, widgets, "wand_button", Style::kWandGlyph, parts.wandButton);
    parts.bombPowerUpButton = &bomb;
    parts.wandPowerUpButton = &wand;
    movers.bomb = &bomb.Rect();
    movers.wand = &wand.Rect();
    parts.colorPaletteList = &BuildPalette(panel, widgets, movers);

    // Only the landscape palette has an edge inside the panel, where swatches scroll out of sight.
    SceneObject& rule = panel.CreateChild("palette_rule");
    Place(rule.Rect(), FromTop({0, B::kSidePaletteTop}, {B::kSidePanelWidth - 2 * kPanelInset, 3}));
    auto* line = rule.AddComponent<UIImage>();
    line->SetColor(Style::kSwatchRim);
    line->raycastTarget = false;
    movers.paletteRule = &rule;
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

// A rectangle of the panel, from the screen's top-left corner.
Rectangle PanelPartOnScreen(const Frame& part, Vector2 screenSize) {
    Rectangle panel = RectIn(ArrangementFor(screenSize).panel, screenSize);
    Rectangle rect = RectIn(part, panel.Size());
    return {panel.x + rect.x, screenSize.y - (panel.y + rect.YMax()), rect.width, rect.height};
}

} // namespace

bool GameScreenBuilder::IsLandscape(Vector2 screenSize) {
    return OrientationLayout::OrientationOf(screenSize) == OrientationLayout::Orientation::Landscape;
}

Rectangle GameScreenBuilder::PictureAreaOnScreen(Vector2 screenSize) {
    Rectangle area = RectIn(ArrangementFor(screenSize).pictureArea, screenSize);
    return {area.x, screenSize.y - area.YMax(), area.width, area.height};
}

Vector2 GameScreenBuilder::SwatchCentreOnScreen(int index, Vector2 screenSize) {
    const Arrangement& arrangement = ArrangementFor(screenSize);
    const PaletteArrangement& swatches = arrangement.swatches;
    Rectangle palette = PanelPartOnScreen(arrangement.palette, screenSize);
    // Rows fill first; the portrait palette is a single row.
    bool columnsFixed = swatches.constraint == GridLayoutGroup::Constraint::FixedColumnCount;
    float column = static_cast<float>(columnsFixed ? index % swatches.count : index);
    float row = static_cast<float>(columnsFixed ? index / swatches.count : 0);
    return {palette.x + swatches.padding.left + column * (kSwatchSize + kSwatchSpacing) + kSwatchSize / 2,
            palette.y + swatches.padding.top + row * (kSwatchSize + swatches.rowSpacing) + kSwatchSize / 2};
}

Vector2 GameScreenBuilder::BackButtonCentreOnScreen(Vector2 screenSize) {
    // The top bar spans the screen's top, so its corners are the screen's.
    Rectangle back = RectIn(ArrangementFor(screenSize).backButton, {screenSize.x, kTopBarHeight});
    return {back.Center().x, kTopBarHeight - back.Center().y};
}

Vector2 GameScreenBuilder::BombCentreOnScreen(Vector2 screenSize) {
    return PanelPartOnScreen(ArrangementFor(screenSize).bomb, screenSize).Center();
}

Vector2 GameScreenBuilder::WandCentreOnScreen(Vector2 screenSize) {
    return PanelPartOnScreen(ArrangementFor(screenSize).wand, screenSize).Center();
}

Vector2 GameScreenBuilder::SwatchCentre(int index) {
    Vector2 design{GameSceneStyle::kDesignWidth, GameSceneStyle::kDesignHeight};
    Vector2 fromTop = SwatchCentreOnScreen(index, design);
    return {fromTop.x, design.y - fromTop.y};
}

GameScreenParts GameScreenBuilder::Build(SceneObject& parent, const GameSceneWidgets& widgets) {
    GameScreenParts parts;
    Movers movers;
    SceneObject& object = parent.CreateChild("game");
    UIBuilder::Stretch(object);
    object.AddComponent<UIImage>()->SetColor(Style::kPaper);
    movers.pictureArea = &BuildPictureArea(object, parts);
    BuildPanel(object, widgets, parts, movers);
    // Above the panel: in landscape the back button and the coins lie on it.
    BuildTopBar(object, widgets, parts, movers);
    BuildMagnifyingGlass(object, widgets, parts);

    auto* layout = object.AddComponent<OrientationLayout>();
    layout->OnOrientationChanged = [movers](OrientationLayout::Orientation orientation) {
        Arrange(movers, orientation == OrientationLayout::Orientation::Landscape ? kLandscape : kPortrait);
    };
    layout->Refresh();
    parts.orientationLayout = layout;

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
