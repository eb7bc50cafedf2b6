// The category list of the home screen: built once from the catalogue, each row naming its
// category and showing its first pictures, and a tap opening that category in the library.
#include "platform/ui/UIText.h"
#include "tests/screens/HomeScreensTestScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Testing::HomeCategory;
using Testing::HomeScreensTestScene;
using Testing::PictureIds;

class CategoryScreenTest : public ::testing::Test {
protected:
    // Twelve pictures are more than a row can preview, one is fewer, and none is the empty case.
    HomeScreensTestScene s{{HomeCategory("animals", "Animals", PictureIds("animal", 12)),
                            HomeCategory("food", "Food", {"apple"}), HomeCategory("empty", "Empty", {})}};
};

TEST_F(CategoryScreenTest, TheHomeScreenOpensOnOneRowPerCategoryInCatalogueOrder) {
    EXPECT_EQ(s.screens->CurrentScreenId(), "main");
    EXPECT_EQ(s.CurrentTab(), "categories");
    const auto& rows = s.home.categoryScreen->CategoryListItems();
    ASSERT_EQ(rows.size(), 3u);
    // The previews stop at three however many pictures there are, and a count of one takes the
    // singular.
    struct Expected {
        const char* name;
        const char* count;
        int previews;
    };
    const Expected expected[] = {
        {"Animals", "12 pictures", 3}, {"Food", "1 picture", 1}, {"Empty", "0 pictures", 0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        // Compared by address: a row refers to the catalogue's own category, not to a copy of it.
        EXPECT_EQ(rows[i]->categoryInfo, &s.Category(i));
        EXPECT_EQ(rows[i]->nameText->Text(), expected[i].name);
        EXPECT_EQ(rows[i]->countText->Text(), expected[i].count);
        EXPECT_EQ(rows[i]->Object().Parent(), s.home.categoryScreen->categoryListItemContainer);
        int previews = 0;
        for (UIImage* image : rows[i]->previewImages) {
            // A preview counts only when it is both enabled and has a texture, so images a short
            // category leaves unused may be switched off or left empty.
            previews += image->Enabled() && image->GetTexture() != nullptr ? 1 : 0;
        }
        EXPECT_EQ(previews, expected[i].previews);
    }
    // The rows come from a pool whose container sits under the category screen.
    SceneObject* poolContainer = s.home.categoryScreen->Object().FindInHierarchy("pool_container");
    ASSERT_NE(poolContainer, nullptr);
    EXPECT_EQ(poolContainer->Parent(), &s.home.categoryScreen->Object());
}

TEST_F(CategoryScreenTest, TappingARowOpensThatCategoryInTheLibraryTab) {
    s.ChooseCategory(1);
    EXPECT_EQ(s.CurrentTab(), "library");
    EXPECT_EQ(s.home.libraryScreen->SelectedCategoryInfo(), &s.Category(1));
    ASSERT_NE(s.LibraryRow(0), nullptr);
    // The list has to hold the pictures of the tapped category, in the same order.
    EXPECT_EQ(s.home.libraryScreen->ListHandler()->DataObjects(), s.ListedPictures(1));
}

TEST_F(CategoryScreenTest, ShowingTheListAgainKeepsItsRowsAndShowsTheirPicturesAsTheyAreNow) {
    // A copy of the row pointers, not a reference, so that the comparison after coming back can
    // tell whether any row was replaced.
    std::vector<CategoryListItem*> rows = s.home.categoryScreen->CategoryListItems();
    size_t pooled = s.home.categoryScreen->categoryListItemPool->Size();
    // The picture ids count from 0, so the second preview of the first row shows animal1.
    UIImage& preview = *rows[0]->previewImages[1];
    EXPECT_EQ(preview.GetTexture(), s.Textures().CachedTexture("animal1"));

    // Leaves the category tab first, so that pressing it below shows the list anew.
    s.ChooseCategory(0);
    s.Find("animal1").SetCompleted(true);
    s.PressTab("Categories");
    EXPECT_EQ(s.home.categoryScreen->CategoryListItems(), rows);
    EXPECT_EQ(s.home.categoryScreen->categoryListItemPool->Size(), pooled);
    EXPECT_EQ(s.home.categoryScreen->categoryListItemContainer->ChildCount(), rows.size());
    // The same image now shows the texture cached under the completed key, so showing the list
    // again refreshes the previews although the rows are kept.
    EXPECT_EQ(preview.GetTexture(), s.Textures().CachedTexture("animal1_completed"));
}

} // namespace
} // namespace Tovan::Hueset
