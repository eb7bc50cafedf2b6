// The home screen's objects: the header and the grid window with its card template.
#include "app/PictureListScreenBuilder.h"

#include "app/GameSceneStyle.h"
#include "app/GameSceneWidgets.h"
#include "app/PictureListScreen.h"
#include "game/CurrencyAmountText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "ui/UIBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

namespace {

using Style = GameSceneStyle;
using B = PictureListScreenBuilder;

// Anchored to both top corners with a zero width delta, the header is as wide as the screen; the
// pivot on its top edge makes the fixed height hang downwards.
void BuildHeader(SceneObject& screen, const GameSceneWidgets& widgets) {
    SceneObject& header = screen.CreateChild("header");
    header.Rect().SetAnchors({0, 1}, {1, 1});
    header.Rect().SetPivot({0.5f, 1});
    header.Rect().SetSizeDelta({0, B::kHeaderHeight});
    UIText& title = UIBuilder::AddText(header, "title", "Hueset", 76, Style::kInk, TextAnchor::LowerLeft,
                                       Style::kBoldFont);
    title.Rect().SetOffsetMin({56, 100});
    title.Rect().SetOffsetMax({-360, -30});
    UIText& subtitle = UIBuilder::AddText(header, "subtitle", "Pick a picture to colour", 36,
                                          Style::kMutedInk, TextAnchor::UpperLeft, Style::kFont);
    subtitle.Rect().SetOffsetMin({58, 20});
    subtitle.Rect().SetOffsetMax({-360, -140});

    SceneObject& chip = header.CreateChild("coins");
    chip.Rect().SetAnchors({1, 1}, {1, 1});
    chip.Rect().SetSizeDelta({260, 100});
    // With a centred pivot the chip spans 316 to 56 units from the right edge, which is why both
    // texts end 360 units short of it.
    chip.Rect().SetAnchoredPosition({-186, -92});
    widgets.CoinChip(chip, 44).Object().AddComponent<CurrencyAmountText>();
}

} // namespace

// Repeats by arithmetic the layout that Build gives the grid, so a change to the cell size,
// spacing, padding or alignment there has to be made here too. The index counts from 0 and must
// not be negative. For example, if kCardSize were 300, a 1080 wide canvas would give inner 1008, 3
// columns, used 972 and left 54; card 4 is then in column 1, row 1, with its centre at (540, 728).
Vector2 PictureListScreenBuilder::CardCentre(int index, float canvasWidth) {
    float inner = canvasWidth - 2 * kGridMargin;
    // A row of n cards has only n - 1 gaps, so one spacing is added to the width before dividing.
    // The minimum of 1 keeps a very narrow window from causing a division by zero below.
    int columns =
        std::max(1, static_cast<int>(std::floor((inner + kCardSpacing) / (kCardSize + kCardSpacing))));
    float used = static_cast<float>(columns) * kCardSize + static_cast<float>(columns - 1) * kCardSpacing;
    float left = kGridMargin + (inner - used) / 2;
    int column = index % columns;
    int row = index / columns;
    return {left + kCardSize / 2 + static_cast<float>(column) * (kCardSize + kCardSpacing),
            kHeaderHeight + kGridTop + kCardSize / 2 + static_cast<float>(row) * (kCardSize + kCardSpacing)};
}

PictureListScreen& PictureListScreenBuilder::Build(SceneObject& parent, const GameSceneWidgets& widgets) {
    SceneObject& object = parent.CreateChild("main");
    UIBuilder::Stretch(object);
    object.AddComponent<UIImage>()->SetColor(Style::kPaper);
    BuildHeader(object, widgets);

    SceneObject& viewport = object.CreateChild("grid_viewport");
    UIBuilder::Stretch(viewport);
    // Lowers the viewport's top edge below the header, which is why CardCentre adds kHeaderHeight
    // to y.
    viewport.Rect().SetOffsetMax({0, -kHeaderHeight});
    // Invisible, but it gives the viewport a graphic of its own that presses can hit between the
    // cards.
    viewport.AddComponent<UIImage>()->SetColor(Color::Clear());
    viewport.AddComponent<RectMask>();
    SceneObject& content = viewport.CreateChild("grid");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the grid grows downwards as rows are added, and its first
    // row stays in place.
    content.Rect().SetPivot({0, 1});
    content.Rect().SetSizeDelta({0, 0});
    auto* grid = content.AddComponent<GridLayoutGroup>();
    grid->cellSize = {kCardSize, kCardSize};
    grid->spacing = {kCardSpacing, kCardSpacing};
    grid->padding = {kGridMargin, kGridMargin, kGridTop, 80};
    grid->childAlignment = TextAnchor::UpperCenter;
    // The content starts with no height of its own, so the scroll range depends on this fitting.
    grid->fitHeightToContent = true;
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &content;
    scroll->horizontal = false;
    scroll->vertical = true;

    auto* screen = object.AddComponent<PictureListScreen>();
    screen->id = "main";
    // The cards of the home screens' grids, so that a picture looks the same wherever it is listed.
    screen->rowTemplate = &HomeScreensBuilder().BuildPictureListItem(object);
    // PictureListScreen::Initialize refuses to build its list unless the template, the container
    // and the scroll view are all set.
    screen->listContainer = &content;
    screen->listScrollRect = scroll;
    screen->showTransition.animationType = TransitionInfo::Type::Swipe;
    screen->hideTransition.animationType = TransitionInfo::Type::Swipe;
    for (TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
        info->animationDuration = 0.3f;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
    return *screen;
}

} // namespace Tovan::Hueset
