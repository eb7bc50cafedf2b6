// Builds the framework showcase in code, top to bottom like a scene file: the canvas, the three
// screens and their transitions, the back button, the popup, and the managers that run them.
#include "app/ShowcaseScene.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/RecyclableListHandler.h"
#include "ui/ScreenBackButton.h"
#include "ui/ScreenManager.h"
#include "ui/UIBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>

namespace Tovan {

namespace {

constexpr const char* kFont = "DejaVu Sans";
constexpr const char* kBoldFont = "DejaVu Sans:bold";
constexpr Color kInk = Color::FromBytes(45, 55, 72);
constexpr Color kMutedInk = Color::FromBytes(113, 128, 150);
constexpr Color kAccent = Color::FromBytes(72, 187, 120);
constexpr float kHeaderHeight = 160;
constexpr float kRowHeight = 96;
constexpr float kSectionHeight = 110;
constexpr float kSectionDetailHeight = 160;
constexpr Color kListWindow = Color::FromBytes(226, 232, 240);
const Color kSwatches[] = {ShowcaseScene::kFirstSwatch,    Color::FromBytes(255, 202, 58),
                           Color::FromBytes(138, 201, 38), Color::FromBytes(25, 130, 196),
                           Color::FromBytes(106, 76, 147), Color::FromBytes(237, 137, 54)};

// "10,000": thousands grouped the way the player reads them.
std::string Grouped(int value) {
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<size_t>(i), ",");
    }
    return digits;
}

void Place(SceneObject& object, Vector2 centreFromTopLeft, Vector2 size) {
    UIBuilder::PlaceFromTopLeft(object, centreFromTopLeft, size);
}

void Stretch(SceneObject& object) {
    UIBuilder::Stretch(object);
}

TexturePtr MakeRoundedPanel() {
    return UIBuilder::RoundedPanelTexture();
}

UIImage& AddPanel(SceneObject& object, const TexturePtr& panel, Color color, float cornerRadius) {
    return UIBuilder::AddPanel(object, panel, color, cornerRadius);
}

UIText& AddText(SceneObject& parent, const std::string& name, const std::string& text, float size,
                Color color, TextAnchor alignment, const char* font = kFont) {
    return UIBuilder::AddText(parent, name, text, size, color, alignment, font);
}

UIButton& AddButton(SceneObject& parent, const std::string& name, const std::string& label, Vector2 centre,
                    Vector2 size, const TexturePtr& panel) {
    SceneObject& object = parent.CreateChild(name);
    Place(object, centre, size);
    AddPanel(object, panel, kAccent, size.y / 2);
    AddText(object, "label", label, 30, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    return *object.AddComponent<UIButton>();
}

// A list viewport: a rounded panel that clips what scrolls inside it to its own shape, with a
// column of rows that grows downwards.
struct ListWindow {
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
};

ListWindow AddListWindow(SceneObject& screen, const TexturePtr& panel, float spacing) {
    SceneObject& viewport = screen.CreateChild("list_viewport");
    Place(viewport, {360, 720}, {660, 1080});
    AddPanel(viewport, panel, kListWindow, 28);
    viewport.AddComponent<UIMask>();
    SceneObject& content = viewport.CreateChild("content");
    content.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({620, 0});
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->padding = {0, 0, 20, 20};
    column->fitHeightToContent = true;
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->content = &content;
    scroll->horizontal = false;
    return {&content, scroll};
}

// One row of the recycling list: a rounded card with its number, a line under it and a swatch.
class ShowcaseRow : public Cloneable<ShowcaseRow, RecyclableListItem<int>> {
public:
    UIImage* card = nullptr;
    UIText* title = nullptr;
    UIText* detail = nullptr;
    UIImage* swatch = nullptr;

    void Initialize(const int& /*dataObject*/, const std::any& /*globalData*/) override {}
    void Setup(int /*index*/, const int& dataObject, const std::any& /*globalData*/) override {
        card->SetColor(dataObject % 2 == 0 ? ShowcaseScene::kPanel : ShowcaseScene::kRowOdd);
        title->SetText("Row " + Grouped(dataObject + 1));
        detail->SetText("One of " + Grouped(ShowcaseScene::kRowCount) + ", made only while in view");
        swatch->SetColor(kSwatches[dataObject % std::size(kSwatches)]);
    }
    void Removed() override {}
    void RemapReferences(const CloneMap& map) override {
        RecyclableListItem<int>::RemapReferences(map);
        card = map.Remap(card);
        title = map.Remap(title);
        detail = map.Remap(detail);
        swatch = map.Remap(swatch);
    }
};

// The screen of the recycling list; it owns the list, which it builds when the manager sets it up.
class ShowcaseListScreen : public Cloneable<ShowcaseListScreen, Screen> {
public:
    ShowcaseRow* rowTemplate = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
    // Called with the row number (from 1) of a tapped row.
    std::function<void(int)> onRowClicked;

    ShowcaseListScreen() = default;
    // A copy shares the settings; it builds its own list when set up.
    ShowcaseListScreen(const ShowcaseListScreen& other)
        : Cloneable(other), rowTemplate(other.rowTemplate), content(other.content), scroll(other.scroll),
          onRowClicked(other.onRowClicked) {}

    void Initialize() override {
        Screen::Initialize();
        std::vector<int> rows(ShowcaseScene::kRowCount);
        std::iota(rows.begin(), rows.end(), 0);
        list = std::make_unique<RecyclableListHandler<int>>(std::move(rows), *rowTemplate, *content, *scroll);
        list->OnListItemClicked = [this](const int& row) {
            if (onRowClicked) {
                onRowClicked(row + 1);
            }
        };
        list->Setup({});
    }
    void RemapReferences(const CloneMap& map) override {
        Screen::RemapReferences(map);
        rowTemplate = map.Remap(rowTemplate);
        content = map.Remap(content);
        scroll = map.Remap(scroll);
    }

private:
    std::unique_ptr<RecyclableListHandler<int>> list;
};

// The showcase popup: its message comes with the opening, or is the default one.
class ShowcasePopup : public Cloneable<ShowcasePopup, Popup> {
public:
    UIText* message = nullptr;
    std::string defaultMessage;

    void OnShowing(const PopupData& inData) override {
        Popup::OnShowing(inData);
        const std::string* text = nullptr;
        if (inData && !inData->empty()) {
            text = std::any_cast<std::string>(&inData->front());
        }
        message->SetText(text != nullptr ? *text : defaultMessage);
    }
    void RemapReferences(const CloneMap& map) override {
        Popup::RemapReferences(map);
        message = map.Remap(message);
    }
};

// A full-screen screen with its own background and a coloured header holding the title.
template <typename T>
T& AddScreen(SceneObject& parent, const std::string& id, Color header, const std::string& title) {
    SceneObject& object = parent.CreateChild(id);
    Stretch(object);
    object.AddComponent<UIImage>()->SetColor(ShowcaseScene::kBackground);
    SceneObject& bar = object.CreateChild("header");
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, kHeaderHeight});
    bar.AddComponent<UIImage>()->SetColor(header);
    AddText(bar, "title", title, 42, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    T* screen = object.AddComponent<T>();
    screen->id = id;
    return *screen;
}

void SetTransitions(Screen& screen, TransitionInfo::Type show, TransitionInfo::Type hide) {
    screen.showTransition.animationType = show;
    screen.hideTransition.animationType = hide;
    for (TransitionInfo* info : {&screen.showTransition, &screen.hideTransition}) {
        info->animationDuration = 0.35f;
        info->swipeOffset = 0.3f;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
}

// A card of the home screen: an accent tile with a glyph, a title and a line of description.
UIButton& AddCard(SceneObject& parent, const std::string& name, Vector2 centre, Color accent,
                  const std::string& glyph, const std::string& title, const std::string& description,
                  const TexturePtr& panel) {
    SceneObject& card = parent.CreateChild(name);
    Place(card, centre, {640, 150});
    AddPanel(card, panel, ShowcaseScene::kPanel, 28);
    SceneObject& tile = card.CreateChild("tile");
    Place(tile, {95, 75}, {100, 100});
    AddPanel(tile, panel, accent, 24);
    AddText(tile, "glyph", glyph, 34, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    UIText& heading = AddText(card, "title", title, 34, kInk, TextAnchor::LowerLeft, kBoldFont);
    heading.Rect().SetOffsetMin({175, 78});
    heading.Rect().SetOffsetMax({-24, -28});
    UIText& line = AddText(card, "description", description, 24, kMutedInk, TextAnchor::UpperLeft);
    line.Rect().SetOffsetMin({175, 20});
    line.Rect().SetOffsetMax({-24, -84});
    return *card.AddComponent<UIButton>();
}

ShowcaseRow& BuildRowTemplate(SceneObject& parent, const TexturePtr& panel) {
    SceneObject& row = parent.CreateChild("row_template");
    row.Rect().SetSizeDelta({620, kRowHeight});
    UIImage& card = AddPanel(row, panel, ShowcaseScene::kPanel, 20);
    // The button first: the row looks it up as soon as it is enabled.
    row.AddComponent<UIButton>();
    auto* rowComponent = row.AddComponent<ShowcaseRow>();
    rowComponent->card = &card;
    rowComponent->title = &AddText(row, "title", "", 30, kInk, TextAnchor::LowerLeft, kBoldFont);
    rowComponent->title->Rect().SetOffsetMin({28, 44});
    rowComponent->title->Rect().SetOffsetMax({-120, -8});
    rowComponent->detail = &AddText(row, "detail", "", 22, kMutedInk, TextAnchor::UpperLeft);
    rowComponent->detail->Rect().SetOffsetMin({28, 10});
    rowComponent->detail->Rect().SetOffsetMax({-120, -52});
    SceneObject& swatch = row.CreateChild("swatch");
    swatch.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    swatch.Rect().SetSizeDelta({56, 56});
    swatch.Rect().SetAnchoredPosition({-60, 0});
    rowComponent->swatch = &AddPanel(swatch, panel, kSwatches[0], 28);
    // Templates stay switched off; the list's pool makes the rows that show.
    row.SetActive(false);
    return *rowComponent;
}

ShowcaseListScreen& BuildListScreen(SceneObject& screens, const TexturePtr& panel) {
    auto& screen = AddScreen<ShowcaseListScreen>(screens, "list", ShowcaseScene::kListHeader,
                                                 Grouped(ShowcaseScene::kRowCount) + " rows");
    SetTransitions(screen, TransitionInfo::Type::Swipe, TransitionInfo::Type::Swipe);
    SceneObject& object = screen.Object();
    ListWindow window = AddListWindow(object, panel, 10);
    screen.rowTemplate = &BuildRowTemplate(object, panel);
    screen.content = window.content;
    screen.scroll = window.scroll;
    return screen;
}

// One section of the expandable list: a palette with a few of its colours.
struct ShowcaseSection {
    std::string title;
    std::string detail;
    std::vector<Color> colors;
};

// A row of the expandable list: a header line that toggles it, and details below that come into
// view as the row grows (the row clips them while it is short).
class SectionRow : public Cloneable<SectionRow, ExpandableListItem<ShowcaseSection>> {
public:
    UIImage* tile = nullptr;
    UIText* title = nullptr;
    UIText* sign = nullptr;
    UIText* detail = nullptr;
    std::vector<UIImage*> swatches;
    UIButton* headerButton = nullptr;

    // Clones start without the template's connections, so each row binds its own header.
    void Initialize(const ShowcaseSection& /*section*/) override {
        headerButton->onClick.Connect([this] { Toggle(); });
    }
    void Setup(const ShowcaseSection& section, bool isExpanded) override {
        tile->SetColor(section.colors.front());
        title->SetText(section.title);
        detail->SetText(section.detail);
        for (size_t i = 0; i < swatches.size(); ++i) {
            swatches[i]->SetColor(section.colors[i % section.colors.size()]);
        }
        ShowExpanded(isExpanded);
    }
    void Collapsed() override { ShowExpanded(false); }
    // The header's press: opens a closed row, closes an open one.
    void Toggle() {
        if (IsExpanded) {
            Collapse();
        } else {
            Expand(kSectionDetailHeight);
        }
        ShowExpanded(IsExpanded);
    }
    void RemapReferences(const CloneMap& map) override {
        ExpandableListItem<ShowcaseSection>::RemapReferences(map);
        tile = map.Remap(tile);
        title = map.Remap(title);
        sign = map.Remap(sign);
        detail = map.Remap(detail);
        headerButton = map.Remap(headerButton);
        for (UIImage*& swatch : swatches) {
            swatch = map.Remap(swatch);
        }
    }

private:
    void ShowExpanded(bool expanded) { sign->SetText(expanded ? "\u2212" : "+"); }
};

// The screen of the expandable list; it owns the sections and the list over them.
class ShowcaseSectionsScreen : public Cloneable<ShowcaseSectionsScreen, Screen> {
public:
    SectionRow* rowTemplate = nullptr;
    ListWindow window;
    std::vector<ShowcaseSection> sections;

    ShowcaseSectionsScreen() = default;
    // A copy shares the settings; it builds its own list when set up.
    ShowcaseSectionsScreen(const ShowcaseSectionsScreen& other)
        : Cloneable(other), rowTemplate(other.rowTemplate), window(other.window), sections(other.sections) {}

    void Initialize() override {
        Screen::Initialize();
        list = std::make_unique<ExpandableListHandler<ShowcaseSection>>(
            sections, *rowTemplate, *window.content, *window.scroll, 0.3f);
        list->Setup();
    }
    void RemapReferences(const CloneMap& map) override {
        Screen::RemapReferences(map);
        rowTemplate = map.Remap(rowTemplate);
        window.content = map.Remap(window.content);
        window.scroll = map.Remap(window.scroll);
    }

private:
    std::unique_ptr<ExpandableListHandler<ShowcaseSection>> list;
};

SectionRow& BuildSectionTemplate(SceneObject& parent, const TexturePtr& panel) {
    SceneObject& row = parent.CreateChild("section_template");
    row.Rect().SetSizeDelta({620, kSectionHeight});
    AddPanel(row, panel, ShowcaseScene::kPanel, 24);
    row.AddComponent<RectMask>();
    auto* section = row.AddComponent<SectionRow>();

    // The header keeps its place at the top of the row as the row grows.
    SceneObject& header = row.CreateChild("header");
    header.Rect().SetAnchors({0, 1}, {1, 1});
    header.Rect().SetPivot({0.5f, 1});
    header.Rect().SetSizeDelta({0, kSectionHeight});
    header.AddComponent<UIImage>()->SetColor(Color::Clear());
    section->headerButton = header.AddComponent<UIButton>();
    SceneObject& tile = header.CreateChild("tile");
    Place(tile, {60, kSectionHeight / 2}, {64, 64});
    section->tile = &AddPanel(tile, panel, kSwatches[0], 18);
    section->title = &AddText(header, "title", "", 32, kInk, TextAnchor::MiddleLeft, kBoldFont);
    section->title->Rect().SetOffsetMin({116, 0});
    section->title->Rect().SetOffsetMax({-90, 0});
    section->sign = &AddText(header, "sign", "+", 44, kMutedInk, TextAnchor::MiddleCenter, kBoldFont);
    section->sign->Rect().SetOffsetMin({620 - 90, 0});

    SceneObject& details = row.CreateChild("details");
    details.Rect().SetAnchors({0, 1}, {1, 1});
    details.Rect().SetPivot({0.5f, 1});
    details.Rect().SetSizeDelta({0, kSectionDetailHeight});
    details.Rect().SetAnchoredPosition({0, -kSectionHeight});
    section->detail = &AddText(details, "text", "", 24, kMutedInk, TextAnchor::UpperLeft);
    section->detail->Rect().SetOffsetMin({36, 100});
    section->detail->Rect().SetOffsetMax({-36, 0});
    for (int i = 0; i < 5; ++i) {
        SceneObject& swatch = details.CreateChild("swatch");
        Place(swatch, {76 + 112.0f * i, 100}, {88, 56});
        section->swatches.push_back(&AddPanel(swatch, panel, kSwatches[i], 14));
    }
    row.SetActive(false);
    return *section;
}

std::vector<ShowcaseSection> MakeSections() {
    const char* names[] = {"Sunrise", "Harbour", "Meadow", "Ember",   "Glacier", "Orchard",
                           "Dusk",    "Lagoon",  "Canyon", "Blossom", "Forest",  "Twilight"};
    std::vector<ShowcaseSection> sections;
    int number = 0;
    for (const char* name : names) {
        ShowcaseSection section;
        section.title = name;
        section.detail = "Palette " + std::to_string(number + 1) + ": five colours picked for " + name + ".";
        for (int i = 0; i < 5; ++i) {
            section.colors.push_back(kSwatches[(number + i) % std::size(kSwatches)]);
        }
        sections.push_back(std::move(section));
        ++number;
    }
    return sections;
}

ShowcaseSectionsScreen& BuildSectionsScreen(SceneObject& screens, const TexturePtr& panel) {
    auto& screen = AddScreen<ShowcaseSectionsScreen>(screens, "sections", ShowcaseScene::kSectionsHeader,
                                                     "Expandable list");
    SetTransitions(screen, TransitionInfo::Type::Fade, TransitionInfo::Type::Fade);
    screen.window = AddListWindow(screen.Object(), panel, 12);
    screen.rowTemplate = &BuildSectionTemplate(screen.Object(), panel);
    screen.sections = MakeSections();
    return screen;
}

ShowcasePopup& BuildPopup(SceneObject& root, const TexturePtr& panel) {
    SceneObject& object = root.CreateChild("showcase_popup");
    Stretch(object);
    // The dim layer catches every touch, so nothing under an open popup can be pressed.
    object.AddComponent<UIImage>()->SetColor(ShowcaseScene::kDim);
    SceneObject& content = object.CreateChild("panel");
    Place(content, {360, 640}, {560, 400});
    AddPanel(content, panel, ShowcaseScene::kPanel, 32);
    UIText& title = AddText(content, "title", "Zoomed in", 40, kInk, TextAnchor::MiddleCenter, kBoldFont);
    title.Rect().SetOffsetMin({24, 280});
    title.Rect().SetOffsetMax({-24, -40});
    auto* popup = object.AddComponent<ShowcasePopup>();
    popup->message = &AddText(content, "message", "", 28, kMutedInk, TextAnchor::MiddleCenter);
    popup->message->Rect().SetOffsetMin({40, 150});
    popup->message->Rect().SetOffsetMax({-40, -130});
    popup->defaultMessage = "This panel grew from nothing along an overshooting curve.";
    // The close button sits 130 below the panel's centre: at (360, 770) on the screen.
    UIButton& close = AddButton(content, "close", "Close", {280, 330}, {240, 88}, panel);
    close.onClick.Connect([popup] { popup->HideWithAction("close"); });
    popup->animType = Popup::AnimType::Zoom;
    popup->animDuration = 0.35f;
    popup->animCurve = AnimationCurve::BackOut(0.12f);
    popup->animContainer = &content.Rect();
    popup->canAndroidBackClosePopup = true;
    return *popup;
}

} // namespace

SceneObject& ShowcaseScene::Build(Scene& scene) {
    TexturePtr panel = MakeRoundedPanel();

    SceneObject& root = scene.CreateObject("showcase_canvas");
    root.AddComponent<Canvas>()->referenceResolution = {720, 1280};
    SceneObject& background = root.CreateChild("background");
    Stretch(background);
    background.AddComponent<UIImage>()->SetColor(kBackground);

    SceneObject& screens = root.CreateChild("screens");
    Stretch(screens);

    Screen& home = AddScreen<Screen>(screens, "home", kHomeHeader, "Hueset framework");
    SetTransitions(home, TransitionInfo::Type::Swipe, TransitionInfo::Type::Swipe);
    UIText& intro =
        AddText(home.Object(), "intro", "Screens, lists and popups", 28, kMutedInk, TextAnchor::MiddleCenter);
    intro.Rect().SetOffsetMin({0, 1280 - 225});
    intro.Rect().SetOffsetMax({0, -kHeaderHeight - 10});
    UIButton& listCard = AddCard(home.Object(), "list_card", kListCard, kListHeader, "10k", "Recycling list",
                                 Grouped(kRowCount) + " rows, few of them real", panel);
    UIButton& sectionsCard = AddCard(home.Object(), "sections_card", kSectionsCard, kSectionsHeader, "+",
                                     "Expandable list", "Rows that grow to show more", panel);
    UIButton& popupCard = AddCard(home.Object(), "popup_card", kPopupCard, kAccent, "!", "Popup",
                                  "Zooms in with an overshoot", panel);
    UIText& hint = AddText(home.Object(), "hint", "Escape goes back; on this screen it quits", 24, kMutedInk,
                           TextAnchor::MiddleCenter);
    hint.Rect().SetOffsetMin({0, 40});
    hint.Rect().SetOffsetMax({0, -(1280 - 100)});

    ShowcaseListScreen& list = BuildListScreen(screens, panel);
    ShowcaseSectionsScreen& sections = BuildSectionsScreen(screens, panel);

    // Above the screens, over the headers: shown only away from home.
    SceneObject& backObject = root.CreateChild("back_button");
    Place(backObject, kBackButton, {88, 88});
    AddPanel(backObject, panel, Color(1, 1, 1, 0.22f), 24);
    AddText(backObject, "arrow", "\u2190", 44, Color::White(), TextAnchor::MiddleCenter, kBoldFont);
    backObject.AddComponent<UIButton>();
    backObject.AddComponent<ScreenBackButton>()->fadeDuration = 0.3f;

    ShowcasePopup& popup = BuildPopup(root, panel);

    auto* screenManager = scene.CreateObject("screen_manager").AddComponent<ScreenManager>();
    screenManager->mainScreenId = "home";
    screenManager->screens = {&home, &list, &sections};

    // Popups are set up when their manager is created, so it is configured before it is switched on.
    SceneObject& popupObject = scene.CreateObject("popup_manager");
    popupObject.SetActive(false);
    auto* popupManager = popupObject.AddComponent<PopupManager>();
    popupManager->popupInfos = {{"showcase_popup", &popup}};
    popupObject.SetActive(true);

    listCard.onClick.Connect([screenManager] { screenManager->Show("list"); });
    sectionsCard.onClick.Connect([screenManager] { screenManager->Show("sections"); });
    popupCard.onClick.Connect([popupManager] { popupManager->Show("showcase_popup"); });
    list.onRowClicked = [popupManager](int row) {
        popupManager->Show("showcase_popup",
                           std::vector<std::any>{std::string("You picked row " + Grouped(row) + ".")});
    };
    return root;
}

} // namespace Tovan
