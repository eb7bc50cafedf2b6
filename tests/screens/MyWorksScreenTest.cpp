// The my-works tab: the empty state before anything is played, the played pictures newest first,
// a list that always opens at its top, and rows that hand their picture to the game.
#include "game/LevelPopupData.h"
#include "tests/screens/HomeScreensTestScene.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Testing::HomeCategory;
using Testing::HomeScreensTestScene;
using Testing::PictureIds;

// Drives the my-works tab through a scene of its own, which Google Test makes anew for each test
// along with the fixture. Pictures get into the list either by Play, which goes through the
// library and the game, or by adding them to the game's catalogue directly.
class MyWorksScreenTest : public ::testing::Test {
protected:
    HomeScreensTestScene s{{HomeCategory("animals", "Animals", PictureIds("animal", 30))}};

    MyWorksScreen& MyWorks() { return *s.home.myWorksScreen; }
    bool EmptyStateShown() { return MyWorks().myWorksNoLevelsContainer->ActiveSelf(); }
    // Keeps the order of the list, so comparing the result also checks the order. It needs a list
    // handler, so the tests open the tab before they call it.
    std::vector<std::string> ListedIds() {
        std::vector<std::string> ids;
        for (const PictureInformation* picture : MyWorks().ListHandler()->DataObjects()) {
            ids.push_back(picture->Id());
        }
        return ids;
    }
    // Starts a picture from its library row (continuing it when it was started), paints a cell
    // and comes back.
    void Play(int index) {
        s.PressTab("Categories");
        s.ChooseCategory(0);
        PictureListItem* row = s.LibraryRow(index);
        // A failed ASSERT returns from Play alone; the calling test goes on.
        ASSERT_NE(row, nullptr);
        // The openings add up over the whole test, so a started picture is told from a fresh one
        // by whether the count grew with this press.
        size_t asked = s.game.continueLevel->shown.size();
        s.Press(row->Object());
        if (s.game.continueLevel->shown.size() > asked) {
            s.game.continueLevel->Hide(false, LevelPopupAnswer{LevelPopupAnswer::Continue});
            s.Settle();
        }
        ASSERT_EQ(s.screens->CurrentScreenId(), "game");
        s.game.TapCell(0, 0);
        s.BackKey();
    }
};

TEST_F(MyWorksScreenTest, WithNothingPlayedOnlyTheEmptyStateShowsAndItsButtonLeadsToTheCategories) {
    s.PressTab("My works");
    EXPECT_EQ(s.CurrentTab(), "my_works");
    EXPECT_TRUE(EmptyStateShown());
    ASSERT_NE(MyWorks().ListHandler(), nullptr);
    EXPECT_EQ(MyWorks().ListHandler()->ItemCount(), 0);
    EXPECT_EQ(s.MyWorksRow(0), nullptr);

    s.Press(*MyWorks().myWorksNoLevelsContainer->FindInHierarchy("browse_button"));
    EXPECT_EQ(s.CurrentTab(), "categories");
}

TEST_F(MyWorksScreenTest, PlayedPicturesAreListedNewestFirstAndTheEmptyStateGoes) {
    s.PressTab("My works");
    ASSERT_TRUE(EmptyStateShown());
    Play(2);
    Play(0);
    // Playing a picture already listed again does not move it.
    Play(2);
    s.PressTab("My works");
    EXPECT_FALSE(EmptyStateShown());
    // Pictures 2, 0 and 2 again were played: 0 was added last and stands first, and the second
    // round with 2 left it where it was.
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"animal0", "animal2"}));
    ASSERT_NE(s.MyWorksRow(0), nullptr);
    ASSERT_NE(s.MyWorksRow(1), nullptr);
    EXPECT_EQ(s.MyWorksRow(2), nullptr);
    EXPECT_TRUE(s.MyWorksRow(0)->continueIcon->ActiveSelf());
    EXPECT_EQ(s.MyWorksRow(1)->textureImage->GetTexture(), s.Textures().CachedTexture("animal2"));

    // A tapped row goes to the game, which asks about the started picture.
    s.Press(s.MyWorksRow(1)->Object());
    // The first opening came from the second Play(2), when the picture was already started; this
    // press makes the second.
    ASSERT_EQ(s.game.continueLevel->shown.size(), 2u);
    s.game.continueLevel->Hide(false, LevelPopupAnswer{LevelPopupAnswer::Continue});
    s.Settle();
    EXPECT_EQ(s.game.game->ActivePictureInfo(), &s.Find("animal2"));
}

TEST_F(MyWorksScreenTest, MyWorksAlwaysOpensAtItsTop) {
    // Put straight into the catalogue, the pictures count as played but have no painted cells, so
    // a press on a row further down opens the game without the continue popup.
    for (PictureInformation* picture : s.Category(0).PictureInfos) {
        s.game.game->Catalogue().AddPlayedPicture(*picture);
    }
    s.PressTab("My works");
    ASSERT_EQ(MyWorks().ListHandler()->ItemCount(), 30);
    s.ScrollTo(*MyWorks().myWorksListScrollRect, 700);
    // Without a real scroll the checks for offset 0 below would pass for nothing.
    ASSERT_GT(MyWorks().ListHandler()->TopItemIndex(), 0);

    s.PressTab("Categories");
    s.PressTab("My works");
    EXPECT_FLOAT_EQ(s.MyWorksOffset(), 0);
    EXPECT_EQ(MyWorks().ListHandler()->TopItemIndex(), 0);
    EXPECT_NE(s.MyWorksRow(0), nullptr);

    // Coming back from a level started here opens at the top too.
    s.ScrollTo(*MyWorks().myWorksListScrollRect, 700);
    PictureListItem* row = s.MyWorksRow(MyWorks().ListHandler()->TopItemIndex() + 1);
    ASSERT_NE(row, nullptr);
    s.Press(row->Object());
    ASSERT_EQ(s.screens->CurrentScreenId(), "game");
    s.BackKey();
    EXPECT_EQ(s.CurrentTab(), "my_works");
    EXPECT_FLOAT_EQ(s.MyWorksOffset(), 0);
}

// Typing into the search bar, as a player does: a press on the bar, then the keys.
void TypeInto(HomeScreensTestScene& s, TextField& field, const std::string& text, int erases = 0) {
    s.Press(field.Object());
    // The erase keys go before the text in one batch, so to replace what the field holds, erases
    // must equal its length, as with 4 for mal2. An empty text with enough erases clears the
    // field.
    std::vector<InputEvent> keys(static_cast<size_t>(erases), InputEvent{InputEventType::EraseKey});
    InputEvent typed{InputEventType::TextInput};
    typed.text = text;
    keys.push_back(typed);
    s.game.ui.Send(keys);
    s.game.Frame();
}

TEST_F(MyWorksScreenTest, TheSearchBarNarrowsThePlayedPicturesAndClearingItShowsThemAll) {
    s.PressTab("My works");
    ASSERT_NE(MyWorks().searchField, nullptr);
    EXPECT_FALSE(MyWorks().searchField->Object().ActiveSelf()) << "nothing to search yet";
    Play(1);
    Play(2);
    Play(4);
    s.PressTab("My works");
    EXPECT_TRUE(MyWorks().searchField->Object().ActiveSelf());
    // A part of an id is enough: mal2 is in animal2 but not in animal1 or animal4.
    TypeInto(s, *MyWorks().searchField, "mal2");
    EXPECT_EQ(ListedIds(), (std::vector<std::string>{"animal2"}));
    // Capitals make no difference: ANIMALS matches the category name Animals.
    TypeInto(s, *MyWorks().searchField, "ANIMALS", 4);
    EXPECT_EQ(ListedIds().size(), 3u) << "the category's name finds them all";
    TypeInto(s, *MyWorks().searchField, "x", 7);
    EXPECT_TRUE(ListedIds().empty());
    EXPECT_FALSE(EmptyStateShown()) << "the empty state is for having played nothing";
    TypeInto(s, *MyWorks().searchField, "", 1);
    EXPECT_EQ(ListedIds().size(), 3u);
}

TEST(LibrarySearchTest, TheSearchBarFindsPicturesOfEveryCategoryAndClearingItShowsTheCategoryAgain) {
    HomeScreensTestScene s{{HomeCategory("animals", "Animals", {"cat", "panda"}),
                            HomeCategory("food", "Food", {"red_apple", "green_apple", "pear"})}};
    s.ChooseCategory(0);
    LibraryScreen& library = *s.home.libraryScreen;
    ASSERT_NE(library.searchField, nullptr);
    auto listed = [&library] {
        std::vector<std::string> ids;
        for (const PictureInformation* picture : library.ListHandler()->DataObjects()) {
            ids.push_back(picture->Id());
        }
        return ids;
    };
    // The animals are the shown category, so finding the apples proves that the search reaches
    // beyond it.
    TypeInto(s, *library.searchField, "apple");
    EXPECT_EQ(listed(), (std::vector<std::string>{"red_apple", "green_apple"}));
    TypeInto(s, *library.searchField, "food", 5);
    // No id contains food, so the three hits come from the category's name.
    EXPECT_EQ(listed().size(), 3u);
    TypeInto(s, *library.searchField, "", 4);
    EXPECT_EQ(listed(), (std::vector<std::string>{"cat", "panda"})) << "the chosen category again";
}

} // namespace
} // namespace Tovan::Hueset
