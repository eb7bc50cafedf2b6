// A picture row in every state a picture can be in: its thumbnail (grey with the colours painted
// so far, or finished), its lock with the price, its continue and completed marks, and its cell
// count with the time the cells left would take.
#include "picture/CatalogueManifest.h"
#include "picture/PictureCatalogue.h"
#include "platform/core/Log.h"
#include "platform/ui/UIText.h"
#include "tests/screens/HomeScreensTestScene.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Tovan::Hueset {
namespace {

using Testing::HomeCategory;
using Testing::HomePicture;
using Testing::HomeScreensTestScene;

enum class Thumbnail { Grey, Finished, None };

struct Case {
    const char* pictureId;
    std::function<void(HomeScreensTestScene&, PictureInformation&)> prepare;
    Thumbnail thumbnail;
    bool locked;
    bool continues;
    bool completed;
};

// Paints cell (0, 0) in its own colour through the game's level, as a tap on it does.
void Started(HomeScreensTestScene& s, PictureInformation& picture) {
    s.game.Open(picture);
    s.game.game->ColorCell(0, 0, picture.ColorNumbers()[0][0]);
    s.game.Frame();
}

TEST(PictureListItemTest, EveryStateOfAPictureShowsItsThumbnailAndMarks) {
    const Case cases[] = {
        {"fresh", nullptr, Thumbnail::Grey, false, false, false},
        {"started", Started, Thumbnail::Grey, false, true, false},
        {"finished", [](auto&, PictureInformation& p) { p.SetCompleted(true); }, Thumbnail::Finished, false,
         false, true},
        {"finished_and_started_again",
         [](HomeScreensTestScene& s, PictureInformation& p) {
             p.SetCompleted(true);
             Started(s, p);
         },
         Thumbnail::Finished, false, false, true},
        {"locked", nullptr, Thumbnail::Grey, true, false, false},
        {"bought", [](auto&, PictureInformation& p) { p.SetUnlocked(); }, Thumbnail::Grey, false, false,
         false},
        // The game opens a finished picture without asking for coins, so no price is shown.
        {"finished_but_locked", [](auto&, PictureInformation& p) { p.SetCompleted(true); },
         Thumbnail::Finished, false, false, true},
        {"broken", nullptr, Thumbnail::None, false, false, false},
    };
    CategoryInfo category = HomeCategory(
        "states", "States", {"fresh", "started", "finished", "finished_and_started_again", "broken"});
    category.pictureFiles.insert(category.pictureFiles.begin() + 4,
                                 {{"locked.csv", HomePicture("locked", 120)},
                                  {"bought.csv", HomePicture("bought", 80)},
                                  {"finished_but_locked.csv", HomePicture("finished_but_locked", 60)}});
    HomeScreensTestScene s{{category}};
    for (const Case& c : cases) {
        if (c.prepare) {
            c.prepare(s, s.Find(c.pictureId));
        }
    }
    LogCapture log;
    s.ChooseCategory(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PictureListItem] The picture broken cannot be read"));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.pictureId);
        PictureListItem* row = s.LibraryRow(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->lockedIndicator->ActiveSelf(), c.locked);
        EXPECT_EQ(row->continueIcon->ActiveSelf(), c.continues);
        EXPECT_EQ(row->completedIcon->ActiveSelf(), c.completed);
        EXPECT_EQ(row->progressTrack->ActiveSelf(), c.continues)
            << "only a started picture shows its progress";
        UIImage& image = *row->textureImage;
        switch (c.thumbnail) {
        case Thumbnail::Grey:
            EXPECT_TRUE(image.Enabled());
            EXPECT_EQ(image.GetTexture(), s.Textures().CachedTexture(c.pictureId));
            break;
        case Thumbnail::Finished:
            EXPECT_TRUE(image.Enabled());
            EXPECT_EQ(image.GetTexture(),
                      s.Textures().CachedTexture(std::string(c.pictureId) + "_completed"));
            break;
        case Thumbnail::None:
            EXPECT_FALSE(image.Enabled());
            EXPECT_EQ(image.GetTexture(), nullptr);
            break;
        }
        if (c.thumbnail != Thumbnail::None) {
            ASSERT_NE(image.GetTexture(), nullptr);
            // 4 x 3 cells: narrowed vertically in its square.
            EXPECT_FLOAT_EQ(image.Rect().LocalScale().x, 1);
            EXPECT_FLOAT_EQ(image.Rect().LocalScale().y, 0.75f);
        }
    }
    // The started picture has one of its twelve cells painted: its bar reaches a twelfth across.
    EXPECT_FLOAT_EQ(s.LibraryRow(1)->progressFill->AnchorMax().x, 1.0f / 12);
    // The price is the file's, in plain digits.
    EXPECT_EQ(s.LibraryRow(4)->unlockAmountText->Text(), "120");
    // The started picture's grey thumbnail shows its painted cell in colour, the rest in grey.
    Texture& started = *s.LibraryRow(1)->textureImage->GetTexture();
    PictureInformation& picture = s.Find("started");
    EXPECT_EQ(started.GetPixel32(0, 0), picture.Colors()[0].ToColor32());
    EXPECT_NE(started.GetPixel32(1, 0), picture.Colors()[0].ToColor32());
}

TEST(PictureListItemTest, ACardTellsItsCellsAndTheTimeLeftAtTheDefaultSpeed) {
    // Twelve cells; with no painting speed measured yet, twenty a minute.
    CategoryInfo category = HomeCategory("sizes", "Sizes", {"fresh", "started", "finished", "broken"});
    category.pictureFiles.push_back({"locked.csv", HomePicture("locked", 50)});
    HomeScreensTestScene s{{category}};
    Started(s, s.Find("started"));
    s.Find("finished").SetCompleted(true);
    s.ChooseCategory(0);
    struct Row {
        int index;
        bool shown;
        const char* text;
    };
    const Row rows[] = {
        {0, true, "12 cells\n1 min"}, {1, true, "12 cells\n1 min"},
        {2, true, "12 cells"},        {3, false, nullptr}, // refused
        {4, false, nullptr},                               // locked: its price is what it shows
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        PictureListItem* row = s.LibraryRow(r.index);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->estimateIndicator, nullptr);
        EXPECT_EQ(row->estimateIndicator->ActiveSelf(), r.shown);
        if (r.shown) {
            EXPECT_EQ(row->estimateText->Text(), r.text);
        }
    }
}

TEST(PictureListItemTest, TheProgressCountsNumberedCellsPaintedRight) {
    // 4 x 2 with two blank cells: six numbered cells.
    PictureInformation picture{Testing::PictureText("p", {"0.1.", "0011"}, 2)};
    EXPECT_EQ(PictureListItem::PaintedFraction(picture), 0) << "no progress";
    picture.InitProgress();
    EXPECT_EQ(PictureListItem::PaintedFraction(picture), 0);
    picture.Progress()[0][0] = -1; // right
    picture.Progress()[0][2] = 0;  // wrong: not counted
    picture.Progress()[1][0] = -1; // right
    EXPECT_FLOAT_EQ(PictureListItem::PaintedFraction(picture), 2.0f / 6);
}

TEST(PictureListItemTest, ARowGivenToAnotherPictureDropsTheMarksOfTheLastOne) {
    HomeScreensTestScene s{{HomeCategory("a", "A", {"done"}), HomeCategory("b", "B", {"next"})}};
    s.Find("done").SetCompleted(true);
    s.ChooseCategory(0);
    PictureListItem* row = s.LibraryRow(0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->completedIcon->ActiveSelf());
    s.PressTab("Categories");
    s.ChooseCategory(1);
    PictureListItem* reused = s.LibraryRow(0);
    ASSERT_EQ(reused, row) << "the pooled row is given out again";
    EXPECT_FALSE(reused->completedIcon->ActiveSelf());
    EXPECT_EQ(reused->textureImage->GetTexture(), s.Textures().CachedTexture("next"));
}

// A refused picture's card says it cannot be opened, and a tap on it shakes the card instead of
// reaching the game: in the library (a built-in file) and in my works (a created one).
TEST(PictureListItemTest, ARefusedPictureSaysSoAndATapShakesItWithoutStartingALevel) {
    HomeScreensTestScene s{{HomeCategory("c", "C", {"fresh", "broken"})}};
    PictureInformation& created =
        s.game.game->Catalogue().AddCreatedPicture("1\ncustom_9\nFalse,0\nTrue,5\n2,1\n0,0\n0.5,0.5\n");
    s.game.game->Catalogue().AddPlayedPicture(created);
    s.game.game->Catalogue().AddPlayedPicture(s.Find("broken"));

    struct Case {
        const char* tab;
        std::function<PictureListItem*()> row;
        // Both in one line: which file, and why it is refused.
        std::string logged;
    };
    const Case cases[] = {
        {"Library", [&] { return s.LibraryRow(1); },
         "[PictureListItem] The picture broken cannot be read from \"broken.csv\": Malformed file contents, "
         "could not parse color number."},
        {"My works", [&] { return s.MyWorksRow(1); },
         "[PictureListItem] The picture custom_9 cannot be read from the created picture file of "
         "\"custom_9\": Malformed file contents, could not parse color information. 0.5,0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        LogCapture log;
        if (std::string(c.tab) == "Library") {
            s.ChooseCategory(0);
        } else {
            s.PressTab(c.tab);
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        PictureListItem* row = c.row();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->ShowsRefusedPicture());
        EXPECT_TRUE(row->refusedIndicator->ActiveSelf());
        EXPECT_FALSE(row->textureImage->Enabled());
        EXPECT_FALSE(row->lockedIndicator->ActiveSelf());
        EXPECT_FALSE(row->continueIcon->ActiveSelf());
        EXPECT_FALSE(row->completedIcon->ActiveSelf());

        float rest = row->Rect().AnchoredPosition().x;
        s.game.Press(row->Object());
        s.game.Frames(2);
        EXPECT_NE(row->Rect().AnchoredPosition().x, rest) << "the card shakes";
        s.game.Frames(40);
        EXPECT_FLOAT_EQ(row->Rect().AnchoredPosition().x, rest) << "and comes to rest where it was";
        EXPECT_EQ(s.game.game->ActivePictureInfo(), nullptr);
        EXPECT_EQ(s.screens->CurrentScreenId(), "main");
        EXPECT_EQ(s.game.game->NumLevelsPlayed(), 0);
        EXPECT_FALSE(log.ContainsText("[GameController]")) << "the tap never reaches the game";
    }

    // A row set up again mid-shake (scrolled away and back, or refreshed) is back at rest at once
    // and stays there.
    s.PressTab("Library");
    PictureListItem* refused = s.LibraryRow(1);
    ASSERT_NE(refused, nullptr);
    float rest = refused->Rect().AnchoredPosition().x;
    s.game.Press(refused->Object());
    s.game.Frames(2);
    ASSERT_NE(refused->Rect().AnchoredPosition().x, rest);
    s.home.libraryScreen->ListHandler()->Refresh();
    EXPECT_FLOAT_EQ(refused->Rect().AnchoredPosition().x, rest);
    s.game.Frames(40);
    EXPECT_FLOAT_EQ(refused->Rect().AnchoredPosition().x, rest);

    // A readable picture beside it still opens as before.
    PictureListItem* fresh = s.LibraryRow(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->ShowsRefusedPicture());
    EXPECT_FALSE(fresh->refusedIndicator->ActiveSelf());
    s.Press(fresh->Object());
    EXPECT_EQ(s.game.game->ActivePictureInfo(), &s.Find("fresh"));
}

// Pictures whose files are there in name only: a manifest entry without its file, and a created
// picture whose file cannot be read. Both were saved, so both are in my works too; each shows the
// refused card, names its file in the log, and only shakes when tapped.
class UnreadablePictureCardsTest : public ::testing::Test {
protected:
    Tovan::Testing::TempFolder pictures{"pictures"};
    Tovan::Testing::TempFolder data{"data"};
    DataPaths paths{data.path, {}};
    std::filesystem::path created;

    void SetUp() override {
        pictures.Put("catalogue.json", R"({"categories": [{"id": "c", "displayName": "C",
                                           "pictureFiles": ["c/fresh.csv", "c/gone.csv"]}]})");
        pictures.Put("c/fresh.csv", HomePicture("fresh"));
        created = data.Put("CustomPictures/custom_3.csv", HomePicture("custom_3"));
        data.Put("SaveFiles/game.json",
                 R"({"picture_infos":[{"has_progress":false,"id":"gone","completed":true,"unlocked":false},)"
                 R"({"has_progress":false,"id":"custom_3","completed":false,"unlocked":false}],)"
                 R"("currency_amount":40})");
    }

    void ExpectRefusedCards(const std::string& createdReason) {
        std::optional<CatalogueManifest> manifest = CatalogueManifest::Load(pictures.path);
        ASSERT_TRUE(manifest.has_value());
        HomeScreensTestScene s{manifest->LoadCategoryInfos(pictures.path), 100, &paths};
        const std::string gone = "[PictureListItem] The picture gone cannot be read from \"c/gone.csv\": The "
                                 "file does not exist. Its card says it cannot be opened.";
        struct Case {
            const char* where;
            std::function<void()> open;
            std::function<PictureListItem*()> row;
            std::string logged;
        };
        const Case cases[] = {
            {"library", [&] { s.ChooseCategory(0); }, [&] { return s.LibraryRow(1); }, gone},
            {"my works, built-in", [&] { s.PressTab("My works"); }, [&] { return s.MyWorksRow(0); }, gone},
            {"my works, created", [&] { s.PressTab("My works"); }, [&] { return s.MyWorksRow(1); },
             "[PictureListItem] The picture custom_3 cannot be read from \"CustomPictures/custom_3.csv\": " +
                 createdReason + " Its card says it cannot be opened."},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.where);
            s.PressTab("Categories");
            LogCapture log;
            c.open();
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
            PictureListItem* row = c.row();
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->ShowsRefusedPicture());
            EXPECT_TRUE(row->refusedIndicator->ActiveSelf());
            EXPECT_FALSE(row->completedIcon->ActiveSelf()) << "a refused card shows no marks";
            float rest = row->Rect().AnchoredPosition().x;
            s.game.Press(row->Object());
            s.game.Frames(2);
            EXPECT_NE(row->Rect().AnchoredPosition().x, rest) << "the card shakes";
            s.Settle();
            EXPECT_EQ(s.game.game->ActivePictureInfo(), nullptr);
            EXPECT_EQ(s.screens->CurrentScreenId(), "main");
        }
        // The readable picture beside them still opens.
        s.PressTab("Categories");
        s.ChooseCategory(0);
        ASSERT_NE(s.LibraryRow(0), nullptr);
        s.Press(s.LibraryRow(0)->Object());
        EXPECT_EQ(s.game.game->ActivePictureInfo(), &s.Find("fresh"));
    }
};

TEST_F(UnreadablePictureCardsTest, AFileWithoutPermissionsAndAMissingOne) {
    if (!Tovan::Testing::TempFolder::MakeUnreadable(created)) {
        GTEST_SKIP() << "this user reads files without permissions (root)";
    }
    ExpectRefusedCards("The file cannot be opened or read.");
}

TEST_F(UnreadablePictureCardsTest, AFileTooLargeForAPictureAndAMissingOne) {
    // Sparse: the size is there without writing the bytes.
    std::filesystem::resize_file(created, PictureCatalogue::MaxPictureFileBytes + 1);
    ExpectRefusedCards("The file holds 16777217 bytes, more than the 16777216 a picture may.");
}

} // namespace
} // namespace Tovan::Hueset
