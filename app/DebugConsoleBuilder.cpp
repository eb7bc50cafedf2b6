// The debug console's scene: canvas, tab bar, log list, item panel and the manager's links.
#include "app/DebugConsoleBuilder.h"

#include "ads/AdsConsoleItem.h"
#include "app/GameLook.h"
#include "debug/GameDebugManager.h"
#include "persistence/ButtonSound.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/BackKeyClaim.h"
#include "ui/UIBuilder.h"

namespace Tovan::Hueset {

using namespace GameLook;
using Fieldkit::DebugLogRow;
using Fieldkit::GameDebugManager;
using Fieldkit::TabItem;
using B = DebugConsoleBuilder;

namespace {

// Fills the parent but for `left`, `bottom`, `right` and `top` design units at its edges.
void Inset(SceneObject& object, float left, float bottom, float right, float top) {
    object.Rect().SetAnchors({0, 0}, {1, 1});
    object.Rect().SetOffsetMin({left, bottom});
    object.Rect().SetOffsetMax({-right, -top});
}

// `fromRight` is the distance from the bar's right edge to the button's centre, not to its own
// edge.
UIButton& AddIconButton(SceneObject& bar, const TexturePtr& panel, const char* name, const char* glyph,
                        float fromRight) {
    SceneObject& object = bar.CreateChild(name);
    UIBuilder::PlaceFromTopRight(object, {fromRight, B::kBarHeight / 2},
                                 {B::kIconButtonSide, B::kIconButtonSide});
    UIBuilder::AddPanel(object, panel, kDebugButton, kDebugRadius);
    UIBuilder::AddText(object, "icon", glyph, 38, kDebugInk, TextAnchor::MiddleCenter, kIconFont);
    auto* button = object.AddComponent<UIButton>();
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

// The background is made in the same colour as normalColor, so a tab looks unselected until
// something selects it. The size is set here but not the place, which the row's layout group
// gives.
TabItem& BuildTabTemplate(SceneObject& tabs, const TexturePtr& panel) {
    SceneObject& object = tabs.CreateChild("tab_template");
    object.Rect().SetSizeDelta({B::kTabWidth, B::kTabHeight});
    UIImage& background = UIBuilder::AddPanel(object, panel, kDebugTab, kDebugRadius);
    UIText& label =
        UIBuilder::AddText(object, "label", "", 32, kDebugInk, TextAnchor::MiddleCenter, kBoldFont);
    object.AddComponent<UIButton>();
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    auto* tab = object.AddComponent<TabItem>();
    tab->tabText = &label;
    tab->bkgImage = &background;
    tab->normalColor = kDebugTab;
    tab->selectedColor = kDebugTabSelected;
    return *tab;
}

DebugLogRow& BuildRowTemplate(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("log_row_template");
    object.Rect().SetSizeDelta({kDebugRowWidth, kDebugRowHeight});
    // A list row needs a button; the text takes no presses, so a drag on a row scrolls the log.
    object.AddComponent<UIButton>();
    auto* row = object.AddComponent<DebugLogRow>();
    row->text =
        &UIBuilder::AddText(object, "text", "", kDebugFontSize, kDebugInk, TextAnchor::MiddleLeft, kMonoFont);
    // A log line longer than the row is neither wrapped nor cut by the text itself; the mask on
    // the log panel does the cutting.
    row->text->SetOverflow(HorizontalOverflow::Overflow, VerticalOverflow::Overflow);
    row->text->raycastTarget = false;
    row->text->Rect().SetOffsetMin({20, 0});
    // Templates stay switched off; the list's pool makes the rows that show.
    object.SetActive(false);
    return *row;
}

// A button of the ads tab's row, its label in the console's ink.
UIButton& AddItemButton(SceneObject& row, const TexturePtr& panel, const char* name, const char* label) {
    SceneObject& object = row.CreateChild(name);
    // Four fit across a portrait window's panel.
    object.Rect().SetSizeDelta({228, B::kTabHeight});
    UIBuilder::AddPanel(object, panel, kDebugButton, kDebugRadius);
    UIBuilder::AddText(object, "label", label, 26, kDebugInk, TextAnchor::MiddleCenter, kBoldFont);
    auto* button = object.AddComponent<UIButton>();
    object.AddComponent<ButtonSound>()->soundId = "button_click";
    return *button;
}

} // namespace

// Adds the ads tab's content to a console that already has its item container; without one it does
// nothing. It does not look for an earlier item, so a second call on the same console would add a
// second one to the panel and to the list.
void DebugConsoleBuilder::AddAdsConsoleItem(GameDebugManager& console) {
    if (console.debugConsoleItemContainer == nullptr) {
        return;
    }
    TexturePtr panel = UIBuilder::RoundedPanelTexture();
    SceneObject& object = console.debugConsoleItemContainer->CreateChild("debug_ads");
    Inset(object, kMargin, kMargin, kMargin, kMargin);
    SceneObject& lines = object.CreateChild("lines");
    // Leaves the button row's height and one margin free at the bottom, so the lines end above the
    // buttons.
    Inset(lines, 0, B::kTabHeight + kMargin, 0, 0);
    auto* column = lines.AddComponent<VerticalLayoutGroup>();
    column->spacing = 8;
    column->childAlignment = ChildAlignment::UpperLeft;
    UIText& lineTemplate =
        UIBuilder::AddText(lines, "line_template", "", 34, kDebugInk, TextAnchor::MiddleLeft, kMonoFont);
    // A row of the column, not a text stretched over it.
    lineTemplate.Object().Rect().SetAnchors({0, 1}, {0, 1});
    lineTemplate.Object().Rect().SetPivot({0, 1});
    lineTemplate.Object().Rect().SetSizeDelta({1400, 52});
    // Off, so that it does not show as an empty line; the item gets it as the pattern for its
    // lines.
    lineTemplate.Object().SetActive(false);

    SceneObject& row = object.CreateChild("buttons");
    row.Rect().SetAnchors({0, 0}, {1, 0});
    row.Rect().SetPivot({0.5f, 0});
    row.Rect().SetSizeDelta({0, B::kTabHeight});
    auto* rowLayout = row.AddComponent<HorizontalLayoutGroup>();
    rowLayout->spacing = 12;
    rowLayout->childAlignment = ChildAlignment::MiddleLeft;

    auto* item = object.AddComponent<Fieldkit::AdsConsoleItem>();
    item->textTemplate = &lineTemplate;
    item->textContainer = &lines;
    // The layout group places the buttons in the order they are added: 4 x 228 and three gaps of
    // 12 make 948 units. The handlers hold `item` by value, and it sits on the object the buttons
    // are under, so they go away together.
    AddItemButton(row, panel, kShowBannerButtonName, "Show banner").onClick.Connect([item] {
        item->OnShowBanner();
    });
    AddItemButton(row, panel, kHideBannerButtonName, "Hide banner").onClick.Connect([item] {
        item->OnHideBanner();
    });
    AddItemButton(row, panel, kShowInterstitialButtonName, "Interstitial").onClick.Connect([item] {
        item->OnShowInterstitial();
    });
    AddItemButton(row, panel, kShowRewardButtonName, "Reward").onClick.Connect([item] {
        item->OnShowReward();
    });
    console.debugConsoleItems.push_back(item);
}

// Builds two roots: the canvas with all that is seen, and the manager's object. The parts are made
// first, then linked to the manager while its object is off. At the end the canvas is switched off
// and the manager on, so the console starts hidden but ready. The reference returned is to a
// component in `scene`.
GameDebugManager& DebugConsoleBuilder::Build(Scene& scene, bool enableDebugging) {
    TexturePtr panel = UIBuilder::RoundedPanelTexture();
    SceneObject& root = scene.CreateObject(kCanvasName);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->referenceResolution = {kDesignWidth, kDesignHeight};
    canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
    canvas->sortingOrder = kSortingOrder;
    // The backdrop takes every press, so nothing below reacts while the console is up.
    SceneObject& backdrop = root.CreateChild("debug_backdrop");
    UIBuilder::Stretch(backdrop);
    backdrop.AddComponent<UIImage>()->SetColor(kDebugBackdrop);

    SceneObject& bar = root.CreateChild("debug_bar");
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, kBarHeight});
    bar.Rect().SetAnchoredPosition({0, 0});
    SceneObject& tabs = bar.CreateChild("debug_tabs");
    // The right inset holds two icon buttons and three margins; the equal insets above and below
    // centre the tabs in the bar. With a margin of 20 and a side of 80, for example, the close
    // button covers 20 to 100 from the right, the clear button 120 to 200, and the tabs stop at
    // 220.
    Inset(tabs, kMargin, (kBarHeight - kTabHeight) / 2, kMargin * 3 + kIconButtonSide * 2,
          (kBarHeight - kTabHeight) / 2);
    auto* tabRow = tabs.AddComponent<HorizontalLayoutGroup>();
    tabRow->spacing = 12;
    tabRow->childAlignment = ChildAlignment::MiddleLeft;
    TabItem& tabTemplate = BuildTabTemplate(tabs, panel);
    UIButton& clear =
        AddIconButton(bar, panel, kClearButtonName, kTrashGlyph, kMargin * 2 + kIconButtonSide * 1.5f);
    UIButton& close = AddIconButton(bar, panel, kCloseButtonName, kCloseGlyph, kMargin + kIconButtonSide / 2);

    SceneObject& logPanel = root.CreateChild("debug_log");
    Inset(logPanel, kMargin, kMargin, kMargin, kBarHeight);
    UIBuilder::AddPanel(logPanel, panel, kDebugPanel, kDebugRadius);
    // The content can be taller than the panel and a line can be wider, so without the mask rows
    // would be drawn outside it.
    logPanel.AddComponent<UIMask>();
    SceneObject& content = logPanel.CreateChild("content");
    // Hangs from the panel's top left corner and starts with no height: the layout group below
    // grows it downwards to fit the rows, which gives the scroll view something to scroll.
    content.Rect().SetAnchors({0, 1}, {0, 1});
    content.Rect().SetPivot({0, 1});
    content.Rect().SetSizeDelta({kDebugRowWidth, 0});
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 12, 12};
    column->fitHeightToContent = true;
    auto* scroll = logPanel.AddComponent<ScrollView>();
    scroll->content = &content;
    // The template hangs on the panel and not on `content`, so it is not one of the rows the
    // column lays out.
    DebugLogRow& rowTemplate = BuildRowTemplate(logPanel);

    SceneObject& items = root.CreateChild("debug_items");
    // Covers the same rectangle as the log panel. The log starts on and this starts off, since the
    // two would be drawn over each other.
    Inset(items, kMargin, kMargin, kMargin, kBarHeight);
    UIBuilder::AddPanel(items, panel, kDebugPanel, kDebugRadius);
    items.SetActive(false);

    // The manager sits outside the canvas, so that it still hears F12 while the overlay is hidden.
    SceneObject& managerObject = scene.CreateObject("debug_console");
    managerObject.SetActive(false);
    auto* manager = managerObject.AddComponent<GameDebugManager>();
    manager->enableDebugging = enableDebugging;
    manager->canvas = &root;
    manager->tabContainer = &tabs;
    manager->tabItemTemplate = &tabTemplate;
    manager->debugConsoleItemContainer = &items;
    manager->logPanel = &logPanel;
    manager->logRowTemplate = &rowTemplate;
    manager->logContent = &content;
    manager->logScroll = scroll;
    manager->clearButton = &clear;
    manager->closeButton = &close;
    manager->enableTextColor = true;
    manager->warningColor = kDebugWarningInk;
    manager->errorColor = kDebugErrorInk;
    // While it is up and no popup is open, the back key closes the console instead of leaving the
    // screen beneath, or quitting the game from the home screen.
    root.AddComponent<BackKeyClaim>()->onBack.Connect([manager] { manager->SetOverlayVisible(false); });
    // The back key's claim sits on this object too, so it is switched off along with the overlay
    // and does not hold the key while the console is hidden.
    root.SetActive(false);
    // Comes last, so that the manager wakes to a full set of links and a hidden canvas.
    managerObject.SetActive(true);
    return *manager;
}

} // namespace Tovan::Hueset
