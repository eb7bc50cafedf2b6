// Tests of the palette bar: numbering, taps, number colours and scrolling to the selection.
#include "game/ColorPaletteList.h"

#include "game/ColorListItem.h"
#include "picture/PictureInformation.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>
#include <string>

namespace Tovan::Hueset {
namespace {

// Twelve colours: white first, dark blue second, then greys; a 12 x 1 grid with one cell of each.
std::string TwelveColours() {
    std::string text = "1\npalette\nFalse,0\nTrue,5\n12,1\n0,1,2,3,4,5,6,7,8,9,10,11\n1,1,1\n0.05,0.05,0.4\n";
    for (int i = 2; i < 12; ++i) {
        text += "0.5,0.5,0.5\n";
    }
    return text;
}

// A bar 800 wide whose swatches of 60 x 60 are laid out from its left edge.
class ColorPaletteListTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    Testing::UITestScene ui{800, 200};
    PictureInformation picture{TwelveColours()};
    ColorPaletteList* bar = nullptr;
    SceneObject* container = nullptr;
    std::vector<int> selected;

    void SetUp() override {
        ui.scene.SetService<FontLibrary>(&fonts);
        SceneObject& swatch = ui.Root().CreateChild("swatch");
        swatch.SetActive(false);
        swatch.Rect().SetSizeDelta({60, 60});
        auto* fill = swatch.AddComponent<UIImage>();
        swatch.AddComponent<UIButton>();
        auto* number = swatch.CreateChild("number").AddComponent<UIText>();
        auto* check = swatch.CreateChild("check").AddComponent<UIImage>();
        SceneObject& indicator = swatch.CreateChild("selected");
        auto* item = swatch.AddComponent<ColorListItem>();
        item->colorImage = fill;
        item->colorNumberText = number;
        item->completedCheckmark = check;
        item->selectedIndicator = &indicator;

        SceneObject& barObject = ui.Box("bar", 400, 100, 800, 100);
        barObject.SetActive(false);
        container = &barObject.CreateChild("row");
        container->Rect().SetAnchors({0, 0}, {0, 1});
        container->Rect().SetPivot({0, 0.5f});
        container->Rect().SetSizeDelta({0, 0});
        container->AddComponent<HorizontalLayoutGroup>()->fitWidthToContent = true;
        bar = barObject.AddComponent<ColorPaletteList>();
        bar->colorListItemTemplate = item;
        bar->colorListItemContainer = container;
        bar->OnColorSelected.Connect([this](int index) { selected.push_back(index); });
        barObject.SetActive(true);
        bar->SetupPaletteList(picture);
        ui.Frame();
    }

    ColorListItem& Swatch(int index) { return *bar->Items()[static_cast<size_t>(index)]; }
    std::string NumberOf(int index) { return Swatch(index).colorNumberText->Text(); }
};

TEST_F(ColorPaletteListTest, SwatchesAreNumberedFromOneAndTappingSelects) {
    ASSERT_EQ(bar->Items().size(), 12u);
    EXPECT_EQ(NumberOf(0), "1");
    EXPECT_EQ(NumberOf(11), "12");
    EXPECT_TRUE(Swatch(0).IsSelected());
    // The swatch numbered 3 is the third from the left.
    ui.Down(0, {150, 120});
    ui.Up(0, {150, 120});
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_TRUE(Swatch(2).IsSelected());
    EXPECT_FALSE(Swatch(0).IsSelected());
}

TEST_F(ColorPaletteListTest, NumberColourStandsOutFromTheSwatch) {
    EXPECT_EQ(Swatch(0).colorNumberText->GetColor(), (Color{0, 0, 1, 1})); // the selected swatch's number
    bar->SetColorSelected(5);
    EXPECT_EQ(Swatch(0).colorNumberText->GetColor(), Color::Black()); // white swatch: dark text
    EXPECT_EQ(Swatch(1).colorNumberText->GetColor(), Color::White()); // dark blue swatch: light text
    EXPECT_EQ(Swatch(5).colorNumberText->GetColor(), (Color{0, 0, 1, 1}));
    bar->SetColorSelected(1);
    EXPECT_EQ(Swatch(5).colorNumberText->GetColor(), Swatch(6).colorNumberText->GetColor());
}

TEST_F(ColorPaletteListTest, NumbersAndCheckMarksTakeTheColourThatContrastsMoreWithTheFill) {
    struct Case {
        const char* name;
        Color fill;
        Color text;
    };
    const Case cases[] = {
        {"white", Color::White(), Color::Black()},
        {"pale yellow, far from white in hue", {1, 0.95f, 0.6f}, Color::Black()},
        {"light grey", {0.75f, 0.75f, 0.75f}, Color::Black()},
        {"dark blue", {0.05f, 0.05f, 0.4f}, Color::White()},
        {"black", Color::Black(), Color::White()},
        {"deep green", {0.1f, 0.35f, 0.15f}, Color::White()},
    };
    ColorListItem& item = Swatch(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item.Setup(c.fill, 3);
        EXPECT_EQ(item.colorNumberText->GetColor(), c.text);
        EXPECT_EQ(item.completedCheckmark->GetColor(), c.text);
    }
}

TEST_F(ColorPaletteListTest, ASwatchMarkedAroundItsFillKeepsItsReadableNumberWhenSelected) {
    ColorListItem& item = Swatch(0); // white, so its number is dark
    item.selectedKeepsTextColor = true;
    item.SetSelected(false);
    item.SetSelected(true);
    EXPECT_EQ(item.colorNumberText->GetColor(), Color::Black());
    EXPECT_TRUE(item.selectedIndicator->ActiveSelf());
}

TEST_F(ColorPaletteListTest, FinishedColourShowsItsCheckMark) {
    EXPECT_FALSE(Swatch(4).completedCheckmark->Object().ActiveSelf()); // no progress: no check marks
    picture.InitProgress();
    picture.Progress()[0][4] = -1;
    picture.ColorsLeft()[4] = 0;
    bar->UpdateCompleted();
    EXPECT_TRUE(Swatch(4).completedCheckmark->Object().ActiveSelf());
    EXPECT_FALSE(Swatch(4).colorNumberText->Object().ActiveSelf());
    EXPECT_FALSE(Swatch(3).completedCheckmark->Object().ActiveSelf());
}

TEST_F(ColorPaletteListTest, NewLevelReusesSwatchesAndScrollsBack) {
    container->Rect().SetAnchoredPosition({-300, 0});
    bar->SetColorSelected(7);
    bar->SetupPaletteList(picture);
    EXPECT_EQ(container->Rect().AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(Swatch(0).IsSelected());
    // Twelve swatches in the row and none made twice: the pool holds exactly twelve.
    size_t inRow = 0;
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        inRow += container->Child(i)->GetComponent<ColorListItem>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(inRow, 12u);
}

TEST_F(ColorPaletteListTest, ScrollingToTheSelectedSwatchMovesTheRowTheLeastAndNeverPastItsEnds) {
    // A bar 300 wide shows five of the twelve swatches, 720 in all: the row ends 420 to the left.
    bar->Rect().SetSizeDelta({300, 100});
    ui.Frame();
    struct Case {
        const char* name;
        float rowAt;
        int selected;
        float rowAfter;
    };
    const Case cases[] = {
        {"in view: nothing moves", 0, 2, 0},
        {"right of the bar: it comes in at the right edge", 0, 7, -180},
        {"the last swatch: the row's end at the bar's end", 0, 11, -420},
        {"left of the bar: it comes in at the left edge", -420, 1, -60},
        {"partly in view: moved the rest of the way", -100, 1, -60},
        {"in view at the far end", -420, 8, -420},
        {"a row pulled past its start goes back to it", 200, 0, 0},
        {"a row pulled past its end goes back to it", -500, 11, -420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->Rect().SetAnchoredPosition({c.rowAt, 0});
        bar->SetColorSelected(c.selected);
        bar->ScrollToSelected();
        EXPECT_NEAR(container->Rect().AnchoredPosition().x, c.rowAfter, 0.01f);
        EXPECT_EQ(container->Rect().AnchoredPosition().y, 0) << "the row moves along itself only";
    }
    // A row no longer than the bar stays where it is.
    bar->Rect().SetSizeDelta({800, 100});
    container->Rect().SetAnchoredPosition({0, 0});
    bar->SetColorSelected(11);
    bar->ScrollToSelected();
    EXPECT_EQ(container->Rect().AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(ColorPaletteListTest, AColourFinishedOutOfViewScrollsItsSwatchIntoView) {
    // Five of the twelve swatches in view; colour 9 lies to the right of the bar.
    bar->Rect().SetSizeDelta({300, 100});
    ui.Frame();
    picture.InitProgress();
    bar->UpdateCompleted();
    EXPECT_EQ(container->Rect().AnchoredPosition().x, 0) << "nothing finished, nothing moves";
    picture.Progress()[0][9] = -1;
    picture.ColorsLeft()[9] = 0;
    bar->UpdateCompleted();
    EXPECT_NEAR(container->Rect().AnchoredPosition().x, -300, 0.01f) << "its right edge at the bar's";
    // Scrolled back by the player, the row stays: only a colour finished since the last call moves it.
    container->Rect().SetAnchoredPosition({0, 0});
    bar->UpdateCompleted();
    EXPECT_EQ(container->Rect().AnchoredPosition().x, 0);
}

} // namespace
} // namespace Tovan::Hueset
