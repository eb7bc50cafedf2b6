// The portrait and landscape places of the game screen, from the sizes its builder publishes, and
// turning the screen to one of them.
#include "app/GameScreenArrangement.h"

#include "app/GameLook.h"
#include "app/GameScreenBuilder.h"
#include "game/ColorPaletteList.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIImage.h"

#include <algorithm>

namespace Tovan::Hueset {

namespace {

namespace Look = GameLook;
using B = GameScreenBuilder;
using Frame = GameScreenArrangement::Frame;

// The back button's disc and the power-ups' pills on clear boxes that take a finger's presses
// round them.
constexpr float kBackButtonHit = std::max(B::kBackButtonSize, Look::kTouchTarget);
constexpr Vector2 kBackButtonBox{kBackButtonHit, kBackButtonHit};
constexpr Vector2 kPowerUpBox{B::kPowerUpSize.x, std::max(B::kPowerUpSize.y, Look::kTouchTarget)};
constexpr Vector2 kSidePowerUpBox{B::kSidePowerUpSize.x, std::max(B::kSidePowerUpSize.y, Look::kTouchTarget)};
// The side padding that centres the landscape palette's columns in the panel.
constexpr float kSidePalettePadding = (B::kSidePanelWidth - B::kSidePaletteColumns * B::kSwatchSize -
                                       (B::kSidePaletteColumns - 1) * B::kSwatchSpacing) /
                                      2;

const GameScreenArrangement kPortrait{
    Frame::At({0, 1}, {B::kBackButton.x, -B::kBackButton.y}, kBackButtonBox),
    Look::kCard,
    Frame::Stretched({0, B::kPanelHeight}, {0, -B::kTopBarHeight}),
    {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, B::kPanelHeight}},
    // Rounded on top only, the shadow showing above the face.
    Frame::Stretched({0, -Look::kGamePanelRadius}, {0, 6}),
    Frame::Stretched({0, -Look::kGamePanelRadius}, {0, 0}),
    Frame::FromTop(B::kBombFromPanelTop, kPowerUpBox),
    Frame::FromTop(B::kWandFromPanelTop, kPowerUpBox),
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

const GameScreenArrangement kLandscape{
    Frame::At({1, 1}, {B::kSideBackButton.x - B::kSidePanelWidth, -B::kSideBackButton.y}, kBackButtonBox),
    Look::kSecondary,
    Frame::Stretched({0, 0}, {-B::kSidePanelWidth, 0}),
    {{1, 0}, {1, 1}, {1, 0.5f}, {-B::kSidePanelWidth, 0}, {0, 0}},
    // Rounded on the left only, the shadow showing left of the face.
    Frame::Stretched({-6, 0}, {Look::kGamePanelRadius, 0}),
    Frame::Stretched({0, 0}, {Look::kGamePanelRadius, 0}),
    Frame::FromTop(B::kBombFromSidePanelTop, kSidePowerUpBox),
    Frame::FromTop(B::kWandFromSidePanelTop, kSidePowerUpBox),
    Frame::Stretched({0, 0}, {0, -B::kSidePaletteTop}),
    {GridLayoutGroup::Constraint::FixedColumnCount,
     B::kSidePaletteColumns,
     B::kSwatchSpacing,
     {kSidePalettePadding, kSidePalettePadding, B::kSidePalettePaddingTop, B::kSidePalettePaddingBottom},
     {B::kSidePanelWidth, 0},
     false},
    true,
};

} // namespace

Rectangle GameScreenArrangement::Frame::RectIn(Vector2 parentSize) const {
    return Rectangle::FromMinMax(Vector2::Scale(parentSize, anchorMin) + offsetMin,
                                 Vector2::Scale(parentSize, anchorMax) + offsetMax);
}

void GameScreenArrangement::Frame::Place(UIRect& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    Vector2 size = offsetMax - offsetMin;
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offsetMin + Vector2::Scale(size, pivot));
}

const GameScreenArrangement& GameScreenArrangement::Portrait() {
    return kPortrait;
}

const GameScreenArrangement& GameScreenArrangement::Landscape() {
    return kLandscape;
}

void GameScreenArrangement::ApplyTo(const GameScreenMovers& movers) const {
    backButton.Place(*movers.backButton);
    movers.backFace->SetColor(backFace);
    pictureArea.Place(*movers.pictureArea);
    panel.Place(*movers.panel);
    panelShadow.Place(*movers.panelShadow);
    panelFace.Place(*movers.panelFace);
    bomb.Place(*movers.bomb);
    wand.Place(*movers.wand);
    palette.Place(*movers.palette);
    ApplyToPalette(movers);
    movers.paletteRule->SetActive(paletteRule);
}

void GameScreenArrangement::ApplyToPalette(const GameScreenMovers& movers) const {
    GridLayoutGroup& grid = *movers.swatchGrid;
    grid.constraint = swatches.constraint;
    grid.constraintCount = swatches.count;
    grid.spacing = {B::kSwatchSpacing, swatches.rowSpacing};
    grid.padding = swatches.padding;
    grid.fitWidthToContent = swatches.horizontal;
    grid.fitHeightToContent = !swatches.horizontal;
    movers.swatches->SetSizeDelta(swatches.containerSize);
    ScrollView& scroll = *movers.paletteScroll;
    scroll.horizontal = swatches.horizontal;
    scroll.vertical = !swatches.horizontal;
    // An offset along the old axis means nothing along the new one: the palette starts again at
    // its first swatch and scrolls from there as far as the selected swatch needs to be in view.
    scroll.StopMovement();
    scroll.SetContentOffset({0, 0});
    // Laid out now, even on a hidden screen, so that the swatches are where they will be drawn.
    grid.RebuildImmediate();
    movers.paletteList->ScrollToSelected();
}

} // namespace Tovan::Hueset
