// The expandable list screen of the showcase: its row, the row's template, the palettes, and the
// screen's build.
#include "app/ShowcaseSectionsScreen.h"

#include "app/ShowcaseScene.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMask.h"
#include "platform/ui/UIText.h"

#include <iterator>
#include <string>
#include <vector>

namespace Tovan {

using namespace Hueset::GameLook;
using namespace ShowcaseParts;

namespace {

// Height of a closed row. The header uses the same figure and the details start this far down, so
// a closed row ends exactly where its details begin.
constexpr float kSectionHeight = 110;
constexpr float kSectionDetailHeight = 160;

} // namespace

// A row of the expandable list: a header line that toggles it, and details below that come into
// view as the row grows (the row clips them while it is short).
class ShowcaseSectionRow : public Cloneable<ShowcaseSectionRow, ExpandableListItem<ShowcaseSection>> {
public:
    UIImage* tile = nullptr;
    UIText* title = nullptr;
    UIText* sign = nullptr;
    UIText* detail = nullptr;
    std::vector<UIImage*> swatches;
    UIButton* headerButton = nullptr;

    // Clones start without the template's connections, so each row binds its own header.
    void Initialize(const ShowcaseSection& /*section*/) override {
        // The lambda keeps a raw pointer to this row, which is sound because the button sits on
        // the row's own child. headerButton must already be remapped here, or a clone would
        // connect to the template's button.
        headerButton->onClick.Connect([this] { Toggle(); });
    }
    // Rewrites everything that depends on the section, so nothing of the template's placeholders
    // remains. The section needs at least one colour, for front() and for the modulo below.
    void Setup(const ShowcaseSection& section, bool isExpanded) override {
        tile->SetColor(section.colors.front());
        title->SetText(section.title);
        detail->SetText(section.detail);
        for (size_t i = 0; i < swatches.size(); ++i) {
            // Wraps when a section has fewer colours than the row has swatches: with three
            // colours, swatches 3 and 4 repeat colours 0 and 1.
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
        // Reads IsExpanded again after the call, so the sign shows the state that Expand or
        // Collapse left behind.
        ShowExpanded(IsExpanded);
    }
    // A clone's copied pointers still name the template's parts. Each part pointer added to this
    // class needs a line here, or the clone would write into the template.
    void RemapReferences(const CloneMap& map) override {
        ExpandableListItem<ShowcaseSection>::RemapReferences(map);
        tile = map.Remap(tile);
        title = map.Remap(title);
        sign = map.Remap(sign);
        detail = map.Remap(detail);
        headerButton = map.Remap(headerButton);
        // Taken by reference so that the vector's own entries change; a copy of the pointer would
        // leave them on the template.
        for (UIImage*& swatch : swatches) {
            swatch = map.Remap(swatch);
        }
    }

private:
    void ShowExpanded(bool expanded) { sign->SetText(expanded ? "\u2212" : "+"); }
};

namespace {

ShowcaseSectionRow& BuildSectionTemplate(SceneObject& parent, const TexturePtr& panel) {
    SceneObject& row = parent.CreateChild("section_template");
    row.Rect().SetSizeDelta({620, kSectionHeight});
    AddPanel(row, panel, kCard, kShowcaseTileRadius);
    // The details lie 110 to 270 units below the row's top, wholly outside a closed row, and this
    // mask is what hides them.
    row.AddComponent<RectMask>();
    auto* section = row.AddComponent<ShowcaseSectionRow>();

    // The header keeps its place at the top of the row as the row grows.
    SceneObject& header = row.CreateChild("header");
    header.Rect().SetAnchors({0, 1}, {1, 1});
    header.Rect().SetPivot({0.5f, 1});
    header.Rect().SetSizeDelta({0, kSectionHeight});
    header.AddComponent<UIImage>()->SetColor(Color::Clear());
    section->headerButton = header.AddComponent<UIButton>();
    SceneObject& tile = header.CreateChild("tile");
    Place(tile, {60, kSectionHeight / 2}, {64, 64});
    section->tile = &AddPanel(tile, panel, kSampleColors[0], kShowcaseSectionTileRadius);
    section->title = &AddText(header, "title", "", 32, kInk, TextAnchor::MiddleLeft, kBoldFont);
    section->title->Rect().SetOffsetMin({116, 0});
    section->title->Rect().SetOffsetMax({-90, 0});
    section->sign = &AddText(header, "sign", "+", 44, kMutedInk, TextAnchor::MiddleCenter, kBoldFont);
    // Starts at 530, leaving the sign the last 90 units that the title's right offset gives up.
    // The 620 repeats the row's width and must change with it.
    section->sign->Rect().SetOffsetMin({620 - 90, 0});

    SceneObject& details = row.CreateChild("details");
    details.Rect().SetAnchors({0, 1}, {1, 1});
    details.Rect().SetPivot({0.5f, 1});
    details.Rect().SetSizeDelta({0, kSectionDetailHeight});
    details.Rect().SetAnchoredPosition({0, -kSectionHeight});
    section->detail = &AddText(details, "text", "", 24, kMutedInk, TextAnchor::UpperLeft);
    // Keeps the text 100 units above the bottom of the 160-unit details, so it has the top 60 and
    // the swatches fit below.
    section->detail->Rect().SetOffsetMin({36, 100});
    section->detail->Rect().SetOffsetMax({-36, 0});
    for (int i = 0; i < 5; ++i) {
        SceneObject& swatch = details.CreateChild("swatch");
        // Centres run from 76 to 524 in steps of 112, which leaves 24 units between swatches 88
        // wide.
        Place(swatch, {76 + 112.0f * i, 100}, {88, 56});
        section->swatches.push_back(&AddPanel(swatch, panel, kSampleColors[i], kShowcaseSwatchRadius));
    }
    // The template is only a source for copies, so it stays hidden itself.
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
            // Each palette starts one colour later than the one before and wraps at the table's
            // end. With a table of ten, Dusk (number 6) would take entries 6, 7, 8, 9 and 0.
            section.colors.push_back(kSampleColors[(number + i) % std::size(kSampleColors)]);
        }
        sections.push_back(std::move(section));
        ++number;
    }
    return sections;
}

} // namespace

// Needs the template, window and sections that Build or a copy provides, since the pointers are
// dereferenced here. Building the list at this point, after remapping, ties it to this screen's
// own objects.
void ShowcaseSectionsScreen::Initialize() {
    Screen::Initialize();
    list = std::make_unique<ExpandableListHandler<ShowcaseSection>>(sections, *rowTemplate, *window.content,
                                                                    *window.scroll, 0.3f);
    list->Setup();
}

void ShowcaseSectionsScreen::RemapReferences(const CloneMap& map) {
    Screen::RemapReferences(map);
    rowTemplate = map.Remap(rowTemplate);
    window.content = map.Remap(window.content);
    window.scroll = map.Remap(window.scroll);
}

// Only assembles the parts; the list itself waits for Initialize. The template is made under the
// screen, so copying the screen copies it too and RemapReferences can find the new one.
ShowcaseSectionsScreen& ShowcaseSectionsScreen::Build(SceneObject& screens, const TexturePtr& panel) {
    auto& screen = AddScreen<ShowcaseSectionsScreen>(screens, "sections", kSectionsHeader, "Expandable list");
    SetTransitions(screen, TransitionInfo::Type::Fade, TransitionInfo::Type::Fade);
    screen.window = AddListWindow(screen.Object(), panel, 12);
    screen.rowTemplate = &BuildSectionTemplate(screen.Object(), panel);
    screen.sections = MakeSections();
    return screen;
}

} // namespace Tovan
