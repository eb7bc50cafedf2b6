// The home screen's objects: the header, the grid window and the card template.
#include "app/PictureListScreenBuilder.h"

#include "app/GameSceneStyle.h"
#include "app/GameSceneWidgets.h"
#include "app/PictureListRow.h"
#include "app/PictureListScreen.h"
#include "game/CurrencyAmountText.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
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

constexpr float kCardRadius = 40;
constexpr float kThumbnailSide = 232;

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
    chip.Rect().SetAnchoredPosition({-186, -92});
    widgets.CoinChip(chip, 44).Object().AddComponent<CurrencyAmountText>();
}

// A card: a soft shadow, the white card, the thumbnail, and the lock, continue and finished marks.
PictureListRow& BuildCardTemplate(SceneObject& parent, const GameSceneWidgets& widgets) {
    SceneObject& card = parent.CreateChild("card_template");
    card.Rect().SetSizeDelta({B::kCardSize, B::kCardSize});
    // Clear, but hit by presses: the card's face is a child so that its shadow can lie below it.
    card.AddComponent<UIImage>()->SetColor(Color::Clear());
    SceneObject& shadow = card.CreateChild("shadow");
    GameSceneWidgets::Centre(shadow, {B::kCardSize, B::kCardSize}, {0, -7});
    widgets.Panel(shadow, Style::kShadow, kCardRadius).raycastTarget = false;
    SceneObject& face = card.CreateChild("face");
    UIBuilder::Stretch(face);
    UIImage& faceImage = widgets.Panel(face, Style::kCard, kCardRadius);
    faceImage.raycastTarget = false;

    SceneObject& thumbnail = card.CreateChild("thumbnail");
    GameSceneWidgets::Centre(thumbnail, {kThumbnailSide, kThumbnailSide});
    auto* image = thumbnail.AddComponent<UIImage>();
    image->raycastTarget = false;

    SceneObject& lock = card.CreateChild("locked");
    GameSceneWidgets::Centre(lock, {176, 68}, {0, -B::kCardSize / 2 + 50});
    widgets.Panel(lock, Style::kLockBadge, 34).raycastTarget = false;
    SceneObject& lockIcon = lock.CreateChild("icon");
    GameSceneWidgets::Centre(lockIcon, {50, 60}, {-52, 0});
    GameSceneWidgets::Icon(lockIcon, "glyph", Style::kLockGlyph, 34, Color::White());
    SceneObject& price = lock.CreateChild("price");
    GameSceneWidgets::Centre(price, {100, 60}, {22, 0});
    UIText& priceText =
        UIBuilder::AddText(price, "amount", "", 34, Color::White(), TextAnchor::MiddleLeft, Style::kBoldFont);

    Vector2 corner{B::kCardSize / 2 - 40, B::kCardSize / 2 - 40};
    SceneObject& started = widgets.Disc(card, "continue", 60, Style::kCoin, corner).Object();
    GameSceneWidgets::Icon(started, "glyph", Style::kBrushGlyph, 28, Color::White());
    SceneObject& finished = widgets.Disc(card, "completed", 60, Style::kPrimary, corner).Object();
    widgets.CheckMark(finished, "check", 46);

    // The button first: the row connects its press when it is first enabled.
    card.AddComponent<UIButton>()->targetGraphic = &faceImage;
    card.AddComponent<ButtonSound>()->soundId = "button_click";
    auto* row = card.AddComponent<PictureListRow>();
    row->textureImage = image;
    row->lockedIndicator = &lock;
    row->unlockAmountText = &priceText;
    row->continueIcon = &started;
    row->completedIcon = &finished;
    // The list's pool makes the cards that show; the template stays switched off.
    card.SetActive(false);
    return *row;
}

} // namespace

Vector2 PictureListScreenBuilder::CardCentre(int index, float canvasWidth) {
    float inner = canvasWidth - 2 * kGridMargin;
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
    viewport.Rect().SetOffsetMax({0, -kHeaderHeight});
    viewport.AddComponent<UIImage>()->SetColor(Color::Clear());
    viewport.AddComponent<RectMask>();
    SceneObject& content = viewport.CreateChild("grid");
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0, 1});
    content.Rect().SetSizeDelta({0, 0});
    auto* grid = content.AddComponent<GridLayoutGroup>();
    grid->cellSize = {kCardSize, kCardSize};
    grid->spacing = {kCardSpacing, kCardSpacing};
    grid->padding = {kGridMargin, kGridMargin, kGridTop, 80};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->fitHeightToContent = true;
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &content;
    scroll->horizontal = false;
    scroll->vertical = true;

    auto* screen = object.AddComponent<PictureListScreen>();
    screen->id = "main";
    screen->rowTemplate = &BuildCardTemplate(object, widgets);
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
