// The recycling list screen of the showcase: its row, the row's template, and the screen's build.
#include "app/ShowcaseListScreen.h"

#include "app/GameLook.h"
#include "app/ShowcaseParts.h"
#include "app/ShowcaseScene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace Tovan {

using namespace Hueset::GameLook;
using namespace ShowcaseParts;

// One row of the recycling list: a rounded card with its number, a line under it and a swatch.
class ShowcaseRow : public Cloneable<ShowcaseRow, RecyclableListItem<int>> {
public:
    // These point at objects inside the row itself: BuildRowTemplate sets them on the template,
    // and RemapReferences moves them over in a copy.
    UIImage* card = nullptr;
    UIText* title = nullptr;
    UIText* detail = nullptr;
    UIImage* swatch = nullptr;

    void Initialize(const int& /*dataObject*/, const std::any& /*globalData*/) override {}
    // Fills the row from its data alone, which is the row number counted from 0: 0 reads "Row 1"
    // on the plain card colour, 9,999 reads "Row 10,000" on the odd one. Everything that varies
    // between rows has to be set here, since the template's texts are empty.
    void Setup(int /*index*/, const int& dataObject, const std::any& /*globalData*/) override {
        card->SetColor(dataObject % 2 == 0 ? kCard : kShowcaseRowOdd);
        title->SetText("Row " + Grouped(dataObject + 1));
        detail->SetText("One of " + Grouped(ShowcaseScene::kRowCount) + ", made only while in view");
        // The remainder picks the sample colour, so the colours repeat down the list; the number
        // must not be negative, which the list's data, counted up from 0, ensures.
        swatch->SetColor(kSampleColors[dataObject % std::size(kSampleColors)]);
    }
    void Removed() override {}
    // Without this a copied row would go on writing to the template's card, labels and swatch
    // instead of its own.
    void RemapReferences(const CloneMap& map) override {
        RecyclableListItem<int>::RemapReferences(map);
        card = map.Remap(card);
        title = map.Remap(title);
        detail = map.Remap(detail);
        swatch = map.Remap(swatch);
    }
};

namespace {

constexpr float kRowHeight = 96;

ShowcaseRow& BuildRowTemplate(SceneObject& parent, const TexturePtr& panel) {
    SceneObject& row = parent.CreateChild("row_template");
    // As wide as the content column that AddListWindow makes; change the two together.
    row.Rect().SetSizeDelta({620, kRowHeight});
    UIImage& card = AddPanel(row, panel, kCard, kShowcaseRowRadius);
    // The button first: the row looks it up as soon as it is enabled.
    row.AddComponent<UIButton>();
    auto* rowComponent = row.AddComponent<ShowcaseRow>();
    rowComponent->card = &card;
    rowComponent->title = &AddText(row, "title", "", 30, kInk, TextAnchor::LowerLeft, kBoldFont);
    // In the 96-high row the title takes the band from 44 to 88 above the bottom and the detail
    // the one from 10 to 44, so they meet without overlapping. Both stop 120 short of the right
    // edge to leave room for the swatch.
    rowComponent->title->Rect().SetOffsetMin({28, 44});
    rowComponent->title->Rect().SetOffsetMax({-120, -8});
    rowComponent->detail = &AddText(row, "detail", "", 22, kMutedInk, TextAnchor::UpperLeft);
    rowComponent->detail->Rect().SetOffsetMin({28, 10});
    rowComponent->detail->Rect().SetOffsetMax({-120, -52});
    SceneObject& swatch = row.CreateChild("swatch");
    swatch.Rect().SetAnchors({1, 0.5f}, {1, 0.5f});
    constexpr float swatchSide = 56;
    swatch.Rect().SetSizeDelta({swatchSide, swatchSide});
    swatch.Rect().SetAnchoredPosition({-60, 0});
    // A corner radius of half the side makes the square a disc.
    rowComponent->swatch = &AddPanel(swatch, panel, kSampleColors[0], swatchSide / 2);
    // Templates stay switched off; the list's pool makes the rows that show.
    row.SetActive(false);
    return *rowComponent;
}

} // namespace

// Needs the three pointers that Build sets, as it dereferences them to make the list.
void ShowcaseListScreen::Initialize() {
    Screen::Initialize();
    std::vector<int> rows(ShowcaseScene::kRowCount);
    std::iota(rows.begin(), rows.end(), 0);
    list = std::make_unique<RecyclableListHandler<int>>(std::move(rows), *rowTemplate, *content, *scroll);
    // The handler is looked up at the tap, not here, so it may be assigned after the list is made.
    // Adding 1 turns the data into the number the row shows.
    list->OnListItemClicked = [this](const int& row) {
        if (OnRowClicked) {
            OnRowClicked(row + 1);
        }
    };
    // The rows ignore the global data, so an empty value will do.
    list->Setup({});
}

void ShowcaseListScreen::RemapReferences(const CloneMap& map) {
    Screen::RemapReferences(map);
    rowTemplate = map.Remap(rowTemplate);
    content = map.Remap(content);
    scroll = map.Remap(scroll);
}

ShowcaseListScreen& ShowcaseListScreen::Build(SceneObject& screens, const TexturePtr& panel) {
    auto& screen = AddScreen<ShowcaseListScreen>(screens, "list", kListHeader,
                                                 Grouped(ShowcaseScene::kRowCount) + " rows");
    SetTransitions(screen, TransitionInfo::Type::Swipe, TransitionInfo::Type::Swipe);
    SceneObject& object = screen.Object();
    ListWindow window = AddListWindow(object, panel, 10);
    // The template hangs from the screen, not from the content, so it stays out of the scrolled
    // column.
    screen.rowTemplate = &BuildRowTemplate(object, panel);
    screen.content = window.content;
    screen.scroll = window.scroll;
    return screen;
}

} // namespace Tovan
