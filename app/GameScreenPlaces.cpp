// Where the game screen puts its controls on a screen of any size, measured from the same
// arrangements the screen is placed by, so that scripts and tests find what is drawn.
#include "app/GameLook.h"
#include "app/GameScreenArrangement.h"
#include "app/GameScreenBuilder.h"

namespace Tovan::Hueset {

namespace {

const GameScreenArrangement& ArrangementFor(Vector2 screenSize) {
    return GameScreenArrangement::For(OrientationLayout::OrientationOf(screenSize));
}

// A rectangle of the panel, from the screen's top-left corner.
Rectangle PanelPartOnScreen(const GameScreenArrangement::Frame& part, Vector2 screenSize) {
    Rectangle panel = ArrangementFor(screenSize).panel.RectIn(screenSize);
    Rectangle rect = part.RectIn(panel.Size());
    return {panel.x + rect.x, screenSize.y - (panel.y + rect.YMax()), rect.width, rect.height};
}

} // namespace

bool GameScreenBuilder::IsLandscape(Vector2 screenSize) {
    return OrientationLayout::OrientationOf(screenSize) == OrientationLayout::Orientation::Landscape;
}

Rectangle GameScreenBuilder::PictureAreaOnScreen(Vector2 screenSize) {
    Rectangle area = ArrangementFor(screenSize).pictureArea.RectIn(screenSize);
    return {area.x, screenSize.y - area.YMax(), area.width, area.height};
}

Vector2 GameScreenBuilder::SwatchCentreOnScreen(int index, Vector2 screenSize) {
    const GameScreenArrangement& arrangement = ArrangementFor(screenSize);
    const GameScreenArrangement::Palette& swatches = arrangement.swatches;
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
    Rectangle back = ArrangementFor(screenSize).backButton.RectIn({screenSize.x, kTopBarHeight});
    return {back.Center().x, kTopBarHeight - back.Center().y};
}

Vector2 GameScreenBuilder::BombCentreOnScreen(Vector2 screenSize) {
    return PanelPartOnScreen(ArrangementFor(screenSize).bomb, screenSize).Center();
}

Vector2 GameScreenBuilder::WandCentreOnScreen(Vector2 screenSize) {
    return PanelPartOnScreen(ArrangementFor(screenSize).wand, screenSize).Center();
}

Vector2 GameScreenBuilder::FindNextCentreOnScreen(Vector2 screenSize) {
    Rectangle area = PictureAreaOnScreen(screenSize);
    return {area.x + area.width - kFindNextFromCorner.x, area.y + area.height - kFindNextFromCorner.y};
}

Vector2 GameScreenBuilder::SwatchCentre(int index) {
    Vector2 design{GameLook::kDesignWidth, GameLook::kDesignHeight};
    Vector2 fromTop = SwatchCentreOnScreen(index, design);
    return {fromTop.x, design.y - fromTop.y};
}

} // namespace Tovan::Hueset
