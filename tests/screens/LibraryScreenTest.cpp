// The library tab: a category chosen again or another one, the tab button, data without a
// category, returning from a level with the rows where they were, and pictures handed to the game.
#include "game/LevelPopupData.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "promo/RatePrompt.h"
#include "tests/screens/HomeScreensTestScene.h"
#include "tests/support/TempFolder.h"

#include <any>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Testing::HomeCategory;
using Testing::HomeScreensTestScene;
using Testing::PictureIds;

// Far enough down the 30 animals that the first rows have left the viewport.
constexpr float kScrolled = 700;

// Thirty animals, enough to scroll, then five foods.
std::vector<CategoryInfo> Catalogue() {
    // The order matters, since the tests pick a category by its index: 0 is the animals, long
    // enough to scroll, and 1 the foods. Rows are matched to pictures by number too, so row 0 of
    // the foods must show food0.
    return {HomeCategory("animals", "Animals", PictureIds("animal", 30)),
            HomeCategory("food", "Food", PictureIds("food", 5))};
}

// Drives the library tab through a whole home scene with the game behind it. Each test gets the
// usual catalogue from SetUp and may call Start again for other categories or coins, which
// destroys the scene, so pointers and references into it have to be fetched anew afterwards.
class LibraryScreenTest : public ::testing::Test {
protected:
    // One scene at a time: the managers are the scene's singletons.
    std::unique_ptr<HomeScreensTestScene> s;

    void SetUp() override { Start(Catalogue()); }
    void Start(std::vector<CategoryInfo> categories, int coins = 100) {
        // Needed before the assignment below: make_unique builds the new scene before the old one
        // is released, so without the reset two scenes would exist for a moment.
        s.reset();
        s = std::make_unique<HomeScreensTestScene>(std::move(categories), coins);
    }
    LibraryScreen& Library() { return *s->home.libraryScreen; }
    // Opens a category from the category tab, as the player does.
    void Open(size_t category) {
        if (s->CurrentTab() != "categories") {
            s->PressTab("Categories");
        }
        s->ChooseCategory(category);
    }
};

TEST_F(LibraryScreenTest, ChoosingTheShownCategoryAgainRefreshesItsRowsInPlaceAndAnotherStartsAtTheTop) {
    struct Case {
        const char* name;
        size_t second;
        bool keepsPlace;
    };
    const Case cases[] = {{"the same category", 0, true}, {"another category", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Catalogue());
        HomeScreensTestScene& scene = *s;
        scene.ChooseCategory(0);
        LibraryScreen& library = *scene.home.libraryScreen;
        LibraryScreen::PictureList* list = library.ListHandler();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(library.titleText->Text(), "Animals");
        scene.ScrollTo(*library.libraryListScrollRect, kScrolled);
        // One row below the top one. With TopItemIndex at 4, say, this is row 5 and picture
        // animal5; the check that it exceeds 1 proves that the scroll took the first row out of
        // the top place.
        int shown = list->TopItemIndex() + 1;
        ASSERT_GT(shown, 1);
        PictureListItem* row = scene.LibraryRow(shown);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->completedIcon->ActiveSelf());
        // Finished elsewhere while the library was away.
        scene.Find("animal" + std::to_string(shown)).SetCompleted(true);

        scene.PressTab("Categories");
        scene.ChooseCategory(c.second);
        EXPECT_EQ(scene.CurrentTab(), "library");
        EXPECT_EQ(library.ListHandler(), list) << "the list is made once and kept";
        EXPECT_EQ(library.SelectedCategoryInfo(), &scene.Category(c.second));
        EXPECT_EQ(list->DataObjects(), scene.ListedPictures(c.second));
        if (c.keepsPlace) {
            EXPECT_FLOAT_EQ(scene.LibraryOffset(), kScrolled);
            EXPECT_EQ(scene.LibraryRow(shown), row) << "refreshed rows keep their items";
            EXPECT_TRUE(row->completedIcon->ActiveSelf());
            // A finished picture's thumbnail is cached under its id with _completed added, so this
            // shows that the row changed its texture and not just its icon.
            EXPECT_EQ(row->textureImage->GetTexture(),
                      scene.Textures().CachedTexture("animal" + std::to_string(shown) + "_completed"));
        } else {
            EXPECT_FLOAT_EQ(scene.LibraryOffset(), 0);
            EXPECT_EQ(library.titleText->Text(), "Food");
            ASSERT_NE(scene.LibraryRow(0), nullptr);
            EXPECT_EQ(scene.LibraryRow(0)->textureImage->GetTexture(),
                      scene.Textures().CachedTexture("food0"));
        }
    }
}

TEST_F(LibraryScreenTest, ShownWithoutACategoryItLogsAndKeepsItsList) {
    struct Case {
        const char* name;
        ScreenData data;
    };
    // The three ways to arrive without a usable category: no data, a pointer of the right type
    // that is null, and a value of another type. Each has to end in the same error.
    const Case cases[] = {
        {"no second item", std::nullopt},
        {"a null category", std::vector<std::any>{static_cast<const CategoryInfo*>(nullptr)}},
        {"something else", std::vector<std::any>{std::string("animals")}},
    };
    // Never shown with a category: the error, and no list is made.
    {
        LogCapture log;
        // Shown directly and not by the tab button, because the button brings a category along,
        // which would avoid the error.
        s->screens->ShowSubScreen("main", "library", std::nullopt);
        s->Settle();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[LibraryScreen] Selected CategoryInfo is null"));
        EXPECT_EQ(Library().ListHandler(), nullptr);
        EXPECT_EQ(Library().SelectedCategoryInfo(), nullptr);
    }
    // From here a category is shown, and the scene is not started again between the cases, so the
    // category, list and offset have to survive all three bad calls in a row.
    Open(0);
    s->ScrollTo(*Library().libraryListScrollRect, kScrolled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->PressTab("Categories");
        LogCapture log;
        s->screens->ShowSubScreen("main", "library", c.data);
        s->Settle();
        EXPECT_EQ(s->CurrentTab(), "library");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[LibraryScreen] Selected CategoryInfo is null"));
        EXPECT_EQ(Library().SelectedCategoryInfo(), &s->Category(0));
        EXPECT_EQ(Library().ListHandler()->DataObjects(), s->ListedPictures(0));
        EXPECT_FLOAT_EQ(s->LibraryOffset(), kScrolled);
    }
}

TEST_F(LibraryScreenTest, TheLibraryTabButtonOpensTheShownCategoryOrElseTheFirst) {
    // The foods come first here, the reverse of Catalogue, so that the category at index 1 is the
    // one long enough to scroll.
    Start({HomeCategory("food", "Food", PictureIds("food", 5)),
           HomeCategory("animals", "Animals", PictureIds("animal", 30))});
    s->PressTab("Library");
    EXPECT_EQ(s->CurrentTab(), "library");
    EXPECT_EQ(Library().SelectedCategoryInfo(), &s->Category(0));
    ASSERT_NE(s->LibraryRow(0), nullptr);

    // Index 1 is chosen because the fallback is index 0: coming back to 1 proves that the button
    // returns to the shown category and not to the first.
    Open(1);
    s->ScrollTo(*Library().libraryListScrollRect, kScrolled);
    s->PressTab("My works");
    LogCapture log;
    s->PressTab("Library");
    EXPECT_EQ(s->CurrentTab(), "library");
    EXPECT_EQ(Library().SelectedCategoryInfo(), &s->Category(1));
    EXPECT_FLOAT_EQ(s->LibraryOffset(), kScrolled);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "[LibraryScreen]"));
}

TEST_F(LibraryScreenTest, ARowTappedStartsItsPictureAndComingBackShowsItsNewStateWithoutMoving) {
    Open(0);
    s->ScrollTo(*Library().libraryListScrollRect, kScrolled);
    // Two below the top row. The library lists the pictures in catalogue order, so the row's index
    // is also the number in the picture's id.
    int index = Library().ListHandler()->TopItemIndex() + 2;
    PictureListItem* row = s->LibraryRow(index);
    ASSERT_NE(row, nullptr);
    PictureInformation& picture = s->Find("animal" + std::to_string(index));
    TexturePtr before = row->textureImage->GetTexture();
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(row->continueIcon->ActiveSelf());

    s->Press(row->Object());
    EXPECT_EQ(s->screens->CurrentScreenId(), "game");
    EXPECT_EQ(s->game.game->ActivePictureInfo(), &picture);
    // One painted cell gives the picture progress, which is what turns on the continue mark and
    // calls for a new thumbnail.
    s->game.TapCell(0, 0);
    s->BackKey();
    EXPECT_EQ(s->screens->CurrentScreenId(), "main");
    EXPECT_EQ(s->CurrentTab(), "library");
    EXPECT_FLOAT_EQ(s->LibraryOffset(), kScrolled);
    EXPECT_EQ(s->LibraryRow(index), row);
    EXPECT_TRUE(row->continueIcon->ActiveSelf());
    EXPECT_FALSE(row->completedIcon->ActiveSelf());
    // The grey thumbnail was built again with the painted cell in its colour.
    TexturePtr started = row->textureImage->GetTexture();
    EXPECT_NE(started, before);
    EXPECT_EQ(started, s->Textures().CachedTexture(picture.Id()));
    EXPECT_EQ(started->GetPixel32(0, 0), picture.Colors()[0].ToColor32());

    // Again: the continue popup; continuing and finishing the picture.
    s->Press(row->Object());
    // The list of openings grows over the whole scene, so one entry also proves that the first
    // press, on a fresh picture, did not ask.
    ASSERT_EQ(s->game.continueLevel->shown.size(), 1u);
    s->game.continueLevel->Hide(false, LevelPopupAnswer{LevelPopupAnswer::Continue});
    s->Settle();
    EXPECT_EQ(s->screens->CurrentScreenId(), "game");
    s->game.game->CompleteActiveLevel();
    s->game.CloseCompletionPopup();
    s->BackKey();
    EXPECT_EQ(s->CurrentTab(), "library");
    EXPECT_FLOAT_EQ(s->LibraryOffset(), kScrolled);
    EXPECT_TRUE(row->completedIcon->ActiveSelf());
    EXPECT_FALSE(row->continueIcon->ActiveSelf());
    EXPECT_EQ(row->textureImage->GetTexture(), s->Textures().CachedTexture(picture.Id() + "_completed"));
}

TEST_F(LibraryScreenTest, ALockedRowLosesItsLockOnceBoughtAndKeepsItWhenTheCoinsFallShort) {
    struct Case {
        const char* name;
        int coins;
        bool unlocks;
    };
    // The picture costs 150: 500 coins leave 350 and the game opens, while 100 are too few and
    // bring the popup about missing coins.
    const Case cases[] = {{"coins enough", 500, true}, {"coins short", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CategoryInfo category = HomeCategory("shop", "Shop", {"free"});
        category.pictureFiles.push_back({"gold.csv", Testing::HomePicture("gold", 150)});
        Start({category}, c.coins);
        HomeScreensTestScene& scene = *s;
        scene.ChooseCategory(0);
        PictureListItem* row = scene.LibraryRow(1);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->lockedIndicator->ActiveSelf());
        EXPECT_EQ(row->unlockAmountText->Text(), "150");
        EXPECT_FALSE(scene.LibraryRow(0)->lockedIndicator->ActiveSelf());

        scene.Press(row->Object());
        ASSERT_EQ(scene.game.levelLocked->shown.size(), 1u);
        // Closing the lock popup with false goes on with the purchase, and the coins then decide
        // which branch follows.
        scene.game.levelLocked->Hide(false);
        scene.Settle();
        if (c.unlocks) {
            EXPECT_EQ(scene.screens->CurrentScreenId(), "game");
            EXPECT_EQ(scene.game.game->CurrencyAmount(), c.coins - 150);
            scene.BackKey();
        } else {
            EXPECT_EQ(scene.game.notEnoughCoins->shown.size(), 1u);
            EXPECT_EQ(scene.screens->CurrentScreenId(), "main");
            scene.game.notEnoughCoins->Hide(false);
            // Without the purchase the player stays on the main screen, so the library is left and
            // opened again here: the lock must still be there after the category is shown anew,
            // not just on a row that nothing has updated.
            scene.PressTab("Categories");
            scene.ChooseCategory(0);
        }
        EXPECT_EQ(scene.CurrentTab(), "library");
        EXPECT_EQ(row->lockedIndicator->ActiveSelf(), !c.unlocks);
        EXPECT_EQ(scene.home.coinAmountText->Text(), std::to_string(scene.game.game->CurrencyAmount()));
    }
}

TEST_F(LibraryScreenTest, ShowingTheLibraryAsksTheRatePromptToOfferItself) {
    struct Case {
        const char* name;
        int launchesBeforeAsking;
        size_t offers;
    };
    const Case cases[] = {{"its conditions met", 1, 1}, {"too few launches yet", 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Catalogue());
        // The prompt keeps its counters in the player's data folder.
        Tovan::Testing::TempFolder folder;
        DataPaths paths(folder.path, HUESET_SOURCE_ASSETS);
        s->game.ui.scene.SetService<DataPaths>(&paths);
        SceneObject& promptObject = s->game.ui.scene.CreateObject("rate_prompt");
        // Inactive while the component is added and set up, so that it starts with these settings
        // in place and not with its defaults.
        promptObject.SetActive(false);
        auto* prompt = promptObject.AddComponent<RatePrompt>();
        prompt->settings.storeUrl = "https://store.example/hueset";
        prompt->settings.launchesBeforeAsking = c.launchesBeforeAsking;
        // With days and events at zero, the launches are the threshold that tells the two cases
        // apart: a new folder meets 1 but not 5.
        prompt->settings.daysBeforeAsking = 0;
        prompt->settings.customEventsBeforeAsking = 0;
        // A recording popup stands in for the prompt's own, to count its openings.
        prompt->settings.popupId = "completed_level_popup";
        promptObject.SetActive(true);
        s->Settle();
        ASSERT_TRUE(prompt->ConditionsMet() == (c.offers > 0));

        s->PressTab("My works");
        EXPECT_TRUE(s->game.completedLevel->shown.empty()) << "only the library asks";
        s->PressTab("Categories");
        s->ChooseCategory(0);
        EXPECT_EQ(s->game.completedLevel->shown.size(), c.offers);
        // The scene goes before the folder it was given.
        s.reset();
    }
}

TEST_F(LibraryScreenTest, ALongCategoryNameFitsBeforeTheCoinChipAndTakesTheRoomAWiderScreenGives) {
    // Too wide for a portrait title bar at the full size, not for a landscape one.
    const std::string name = "Wild animals of the world";
    Start({HomeCategory("animals", name, PictureIds("animal", 3)), HomeCategory("food", "Food", {"apple"})});
    UIText& title = *Library().titleText;
    // Read before a category is shown, while the title has not yet been shrunk for a long name.
    const float full = title.FontSize();
    UIRect& chip = s->home.coinAmountText->Object().Parent()->Rect();
    // Two conditions are needed: the text fits its own box, and the box ends before the chip
    // starts. The x of corner 2 is a box's right edge and the x of corner 0 its left edge.
    auto expectClearOfTheChip = [&] {
        EXPECT_LE(title.PreferredSize().x, title.Rect().Width()) << title.Text();
        EXPECT_LE(title.Object().Rect().WorldCorners()[2].x, chip.WorldCorners()[0].x);
    };

    Open(0);
    EXPECT_LT(title.FontSize(), full);
    EXPECT_GE(title.FontSize(), Library().titleSmallestFontSize);
    expectClearOfTheChip();

    // Turned to landscape: the whole name at the full size.
    s->game.ui.canvas->referenceResolution = {1920, 1080};
    // Reference and screen size change together, so the layout really gains width instead of the
    // portrait one being scaled up.
    s->game.ui.canvas->SetScreenSize(1920, 1080);
    s->Settle();
    EXPECT_EQ(title.FontSize(), full);
    EXPECT_EQ(title.Text(), name);
    expectClearOfTheChip();

    // A short name keeps the full size and the title's place.
    Vector2 left = title.Object().Rect().WorldCorners()[0];
    // The same title is used again after the long name, so anything left over from fitting that
    // name would show in its size or its corner.
    Open(1);
    EXPECT_EQ(title.FontSize(), full);
    EXPECT_EQ(title.Text(), "Food");
    EXPECT_EQ(title.Object().Rect().WorldCorners()[0], left);
}

} // namespace
} // namespace Tovan::Hueset
