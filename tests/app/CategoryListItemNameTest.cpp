// The category card's name as the builder makes it, with real fonts: a name too wide for the
// label is set smaller until it fits instead of losing its second word, cut at its end only when
// the smallest size is still too wide, and a pooled card shown for a short name again goes back
// to the full size.
#include "app/GameLook.h"
#include "app/HomeScreensBuilder.h"
#include "picture/CategoryInfo.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "screens/CategoryListItem.h"
#include "tests/platform/UITestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

class CategoryListItemNameTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse: the scene goes before the font library it uses.
    FontLibrary fonts;
    Tovan::Testing::UITestScene ui{720, 1280};
    CategoryListItem* item = nullptr;

    void SetUp() override {
        ui.scene.SetService<FontLibrary>(&fonts);
        ui.canvas->referenceResolution = {1080, 1920};
        ui.canvas->scaleMode = Canvas::ScaleMode::ShorterSide;
        ui.canvas->SetScreenSize(720, 1280);
        item = &HomeScreensBuilder().BuildCategoryListItem(ui.Root());
        item->Object().SetActive(true);
        ui.Frame();
    }
    CategoryInfo Category(const char* name) const {
        CategoryInfo category;
        category.displayName = name;
        return category;
    }
};

TEST_F(CategoryListItemNameTest, ALongNameShrinksToFitAndAShortOneKeepsTheFullSize) {
    UIText& name = *item->nameText;
    const float full = name.FontSize();
    CategoryInfo shortName = Category("Food");
    item->Setup(shortName);
    EXPECT_EQ(name.FontSize(), full);

    CategoryInfo longName = Category("Big pictures");
    item->Setup(longName);
    EXPECT_LT(name.FontSize(), full);
    EXPECT_GE(name.FontSize(), item->nameSmallestFontSize);
    EXPECT_LE(name.PreferredSize().x, name.Rect().Width()) << "the whole name fits on its line";

    item->Setup(shortName);
    EXPECT_EQ(name.FontSize(), full) << "a pooled card starts again from the size it was built with";
}

TEST_F(CategoryListItemNameTest, ANameTooLongEvenAtTheSmallestSizeStopsShrinkingThereAndIsCut) {
    CategoryInfo category = Category("Pictures of every animal that lives in the sea");
    item->Setup(category);
    UIText& name = *item->nameText;
    EXPECT_EQ(name.FontSize(), item->nameSmallestFontSize);
    EXPECT_GE(name.FontSize(), GameLook::kLeastFontSize) << "still readable in a 360 x 640 window";
    EXPECT_LE(name.PreferredSize().x, name.Rect().Width()) << "the cut name fits on its line";
    EXPECT_TRUE(name.Text().starts_with("Pictures of")) << name.Text();
    EXPECT_TRUE(name.Text().ends_with("\u2026")) << name.Text();
    EXPECT_FALSE(name.Text().ends_with(" \u2026")) << "the ellipsis follows the last kept word";
}

} // namespace
} // namespace Tovan::Hueset
