// The promotion overlay's template: panel, list of games, store links, close control.
#include "app/GamePromotionBuilder.h"

#include "app/GameLook.h"
#include "app/LevelPopupBuilder.h"
#include "app/PopupPanelParts.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "promo/GamePromotionCanvas.h"
#include "promo/GamePromotionListItem.h"
#include "promo/GamePromotionManager.h"
#include "promo/RateMore.h"
#include "ui/BackKeyClaim.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

namespace {

using namespace GameLook;
namespace Parts = PopupPanelParts;

constexpr float kPanelWidth = LevelPopupBuilder::kPanelWidth;
constexpr float kRowWidth = 760;
constexpr float kDownloadSize[2] = {220, 96};

// A row: the banner on a paper inset at the left, the download button at the right.
GamePromotionListItem& BuildRow(SceneObject& container, const TexturePtr& panel) {
    using B = GamePromotionBuilder;
    SceneObject& row = container.CreateChild("game");
    UIBuilder::PlaceFromTopLeft(row, {kRowWidth / 2, B::kRowHeight / 2}, {kRowWidth, B::kRowHeight});
    UIBuilder::AddPanel(row, panel, kInset, kPictureFrameRadius);
    SceneObject& banner = row.CreateChild("banner");
    UIBuilder::PlaceFromTopLeft(banner, {16 + B::kBannerWidth / 2, B::kRowHeight / 2},
                                {B::kBannerWidth, B::kBannerHeight});
    auto* image = banner.AddComponent<UIImage>();

    Vector2 size{kDownloadSize[0], kDownloadSize[1]};
    SceneObject& download = row.CreateChild("download_button");
    UIBuilder::PlaceFromTopLeft(download, {kRowWidth - 24 - size.x / 2, B::kRowHeight / 2}, size);
    UIBuilder::AddPanel(download, panel, kPrimary, size.y / 2);
    Parts::AddLabel(download, "label", "Get it", 36, Color::White(), kBoldFont, size / 2, size);

    auto* item = row.AddComponent<GamePromotionListItem>();
    item->image = image;
    item->downloadButton = download.AddComponent<UIButton>();
    download.AddComponent<ButtonSound>()->soundId = "button_click";
    row.SetActive(false);
    return *item;
}

} // namespace

GamePromotionCanvas& GamePromotionBuilder::BuildTemplate(SceneObject& parent,
                                                         const GamePromotionSettings& settings,
                                                         const std::string& storeUrl) {
    TexturePtr panel = UIBuilder::RoundedPanelTexture();
    SceneObject& root = Parts::AddPopupRoot(parent, TemplateName);
    root.SetActive(false);
    // The panel fits what it holds, growing both ways from the middle of the window: the rows,
    // or the note that there are none, and only the links this build has.
    SceneObject& content = Parts::AddPanel(root, panel, kPanelHeight);
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 56, 64};
    // The buttons are stacked one step apart, as on every popup; the title, the list and the note
    // keep the same gap.
    column->spacing = Parts::kButtonStep - Parts::kButtonHeight;
    column->childAlignment = ChildAlignment::UpperCenter;
    column->fitHeightToContent = true;

    Parts::AddLabel(content, "title", "More from Hueset", 50, kInk, kBoldFont, {kPanelWidth / 2, 0},
                    {620, 72});
    Parts::AddLabel(content, "subtitle", "Our other games", kLeastFontSize, kMutedInk, kFont,
                    {kPanelWidth / 2, 0}, {620, 48});

    // The rows scroll in a view as tall as they are, up to two and a half rows: a third one
    // peeks out, so that a player sees there are more.
    SceneObject& view = content.CreateChild("games_view");
    UIBuilder::PlaceFromTopLeft(view, {kPanelWidth / 2, 0}, {kRowWidth, 0});
    // Clear, but catches drags that start between the rows.
    view.AddComponent<UIImage>()->SetColor(Color::Clear());
    view.AddComponent<RectMask>();
    auto* scroll = view.AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->vertical = true;
    SceneObject& list = view.CreateChild("games");
    list.Rect().SetAnchors({0, 1}, {1, 1});
    list.Rect().SetPivot({0, 1});
    list.Rect().SetSizeDelta({0, 0});
    list.Rect().SetAnchoredPosition({0, 0});
    scroll->content = &list;
    auto* rows = list.AddComponent<VerticalLayoutGroup>();
    rows->spacing = 24;
    rows->childAlignment = ChildAlignment::UpperCenter;
    rows->fitHeightToContent = true;
    SceneObject& templates = root.CreateChild("templates");
    templates.SetActive(false);
    GamePromotionListItem& row = BuildRow(templates, panel);
    row.Object().SetActive(true);

    SceneObject& empty = content.CreateChild("no_games");
    UIBuilder::PlaceFromTopLeft(empty, {kPanelWidth / 2, 0}, {kRowWidth, kNoGamesHeight});
    UIBuilder::AddPanel(empty, panel, kInset, kPictureFrameRadius);
    Parts::AddLabel(empty, "message",
                    "Hueset is our first game. When we make another, you will find it here.", 34, kMutedInk,
                    kFont, {kRowWidth / 2, kNoGamesHeight / 2}, {kRowWidth - 96, kNoGamesHeight});

    UIButton& rate =
        Parts::AddButton(content, panel, "rate_button", "Rate Hueset", 0, Parts::ButtonStyle::Primary);
    UIButton& more =
        Parts::AddButton(content, panel, "more_button", "More from us", 0, Parts::ButtonStyle::Secondary);
    UIButton& feedback = Parts::AddButton(content, panel, "feedback_button", "Send feedback", 0,
                                          Parts::ButtonStyle::Secondary);
    UIButton& close = Parts::AddCloseButton(content, panel);
    close.Object().AddComponent<LayoutElement>()->ignoreLayout = true;

    root.AddComponent<BackKeyClaim>();
    auto* links = root.AddComponent<RateMore>();
    links->storeUrl = storeUrl;
    links->publisherUrl = settings.publisherUrl;
    links->feedbackAddress = settings.feedbackAddress;
    links->feedbackSubject = settings.feedbackSubject;
    links->feedbackBody = settings.feedbackBody;

    auto* canvas = root.AddComponent<GamePromotionCanvas>();
    canvas->closeButton = &close;
    canvas->container = &list;
    canvas->listView = &view;
    canvas->listViewMaxHeight = kListViewMaxHeight;
    canvas->listItemTemplate = &row;
    canvas->emptyMessage = &empty;
    canvas->rateMore = links;
    canvas->rateButton = &rate;
    canvas->moreButton = &more;
    canvas->feedbackButton = &feedback;
    return *canvas;
}

GamePromotionManager& GamePromotionBuilder::BuildManager(SceneObject& managerObject,
                                                         GamePromotionCanvas& canvasTemplate) {
    auto* manager = managerObject.AddComponent<GamePromotionManager>();
    manager->canvasTemplate = &canvasTemplate;
    manager->overlayParent = canvasTemplate.Object().Parent();
    return *manager;
}

} // namespace Tovan::Hueset
