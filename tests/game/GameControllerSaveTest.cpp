// The save record "game" through the save manager and real files: a first run, two played pictures
// kept across a restart in played order, and records whose pictures are gone.
#include "game/GameController.h"
#include "persistence/SaveManager.h"
#include "persistence/Utilities.h"
#include "picture/PictureCatalogue.h"
#include "platform/core/JSONNode.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

// Checks what the game stores between runs by writing or producing a save file, starting a game on
// it, and comparing the loaded state and the text on disk. Start() stands for a launch: it ends
// the running scene, whose shutdown saves, and builds a new one on the same folder. Tests that
// plant their own file therefore end the scene first, write the file, then call Start(). Stored()
// reads the disk rather than the game, so it shows changes once a save or a shutdown has written
// them.
class GameControllerSaveTest : public ::testing::Test {
protected:
    // The folder outlives every scene: a scene's shutdown still writes into it.
    Tovan::Testing::TempFolder folder;
    DataPaths paths{folder.path, {}};
    // Members are destroyed in reverse order, so this scene goes before the paths it was given by
    // address and before the folder.
    std::unique_ptr<GameTestScene> s;
    // Read while a scene is being configured, so a new value takes effect at the next Start(), not
    // in the running game.
    int startingCurrency = 100;

    void SetUp() override { Start(); }
    // Starts the game on the data folder, as after a launch; a running game is shut down first.
    void Start() {
        // Ended explicitly before the new scene is built. Assigning the new scene straight to s
        // would construct it first, and it would load the file before the old game's shutdown had
        // saved.
        s.reset();
        GameTestOptions options;
        options.paths = &paths;
        options.configure = [this](GameController& game) {
            game.startingCurrency = startingCurrency;
            // The catalogue lists b before a; only the played list decides the saved order.
            CategoryInfo animals{"animals", "Animals", {}, {}};
            for (const char* id : {"b_pic", "a_pic", "c_pic"}) {
                // A 2 x 2 grid whose colour is the column number: both rows read 0, 1, so each of
                // the two colours has two cells. The progress and colours-left values expected
                // below follow from this.
                animals.pictureFiles.push_back(
                    {std::string(id) + ".csv", GridPicture(id, 2, 2, 2, [](int x, int) { return x; })});
            }
            game.categoryInfos = {animals};
        };
        s = std::make_unique<GameTestScene>(options);
    }
    GameController& Game() { return *s->game; }
    // The id must be in the running game's catalogue, since the result is dereferenced unchecked.
    // Look a picture up again after Start(), because the new game has its own catalogue.
    PictureInformation& Find(const std::string& id) { return *Game().Catalogue().FindPicture(id); }
    std::vector<std::string> PlayedIds() {
        std::vector<std::string> ids;
        for (PictureInformation* picture : Game().PlayedPictureInfos()) {
            ids.push_back(picture->Id());
        }
        return ids;
    }
    std::filesystem::path SaveFile() const { return folder.path / "SaveFiles" / "game.json"; }
    JSONNode Stored() const { return JSONNode::Parse(Tovan::Testing::TempFolder::Read(SaveFile())); }
};

TEST_F(GameControllerSaveTest, AFirstRunStartsWithTheStartingCoinsAndNothingPlayed) {
    // Two amounts, so that the coins are shown to follow the setting; 100 alone is also the
    // fixture's default and would pass with a fixed number.
    for (int coins : {100, 250}) {
        s.reset(); // its shutdown writes a file, which the next run must not find
        std::filesystem::remove_all(folder.path / "SaveFiles");
        startingCurrency = coins;
        Start();
        EXPECT_EQ(Game().CurrencyAmount(), coins);
        EXPECT_TRUE(Game().PlayedPictureInfos().empty());
        EXPECT_EQ(Game().PictureInfos().size(), 3u);
    }
}

TEST_F(GameControllerSaveTest, TwoPlayedPicturesComeBackInPlayedOrderWithProgressFlagsAndCoins) {
    PictureInformation& b = Find("b_pic");
    PictureInformation& a = Find("a_pic");
    // Added first but expected second: a_pic is added later and comes out in front, so the played
    // list runs from the latest to the earliest.
    Game().Catalogue().AddPlayedPicture(b);
    s->Open(b);
    Game().CompleteActiveLevel(); // pays b's 5 coins
    s->CloseCompletionPopup();
    Game().Catalogue().AddPlayedPicture(a);
    s->Open(a);
    Game().SelectColor(1);
    s->TapCell(0, 1); // wrong: column 0 is colour 0
    s->TapCell(1, 1); // right
    // Set by hand so that a_pic carries a flag of its own into the file, next to progress that is
    // unfinished.
    a.SetUnlocked();
    Game().AddCurrency(-20);
    ASSERT_EQ(PlayedIds(), (std::vector<std::string>{"a_pic", "b_pic"}));

    Start();
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"a_pic", "b_pic"}));
    // 100 starting coins, plus 5 for completing b_pic, minus 20, makes 85.
    EXPECT_EQ(Game().CurrencyAmount(), 85);
    PictureInformation& loadedA = Find("a_pic");
    ASSERT_TRUE(loadedA.HasProgress());
    // Progress is indexed by row, then column. The wrong tap at x 0, y 1 left the colour used, 1,
    // in a cell whose own colour is 0; the right tap beside it left -1, and the untouched cell
    // still holds its own colour.
    EXPECT_EQ(loadedA.Progress()[1][0], 1);
    EXPECT_EQ(loadedA.Progress()[1][1], -1);
    EXPECT_EQ(loadedA.Progress()[0][0], 0);
    // Colour 0 still needs both its cells, as the wrong tap counted for nothing; colour 1 went
    // from 2 to 1.
    EXPECT_EQ(loadedA.ColorsLeft(), (std::vector<int>{2, 1}));
    EXPECT_FALSE(loadedA.Completed());
    PictureInformation& loadedB = Find("b_pic");
    EXPECT_TRUE(loadedB.Completed());
    // A completed picture keeps its flag but no progress, so has_progress is false in its record
    // as well.
    EXPECT_FALSE(loadedB.HasProgress());
    EXPECT_FALSE(Find("c_pic").HasProgress());

    // The file itself: the two keys in order, the pictures in played order.
    s.reset();
    JSONNode stored = Stored();
    // Taken as a list because a lookup by key would not show the order. Two entries also prove
    // that the key for set-aside records is left out when there are none.
    std::vector<std::pair<std::string, JSONNode>> entries = stored.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "picture_infos");
    EXPECT_EQ(entries[1].first, "currency_amount");
    EXPECT_EQ(stored["picture_infos"][0]["id"].AsString(), "a_pic");
    EXPECT_EQ(stored["picture_infos"][1]["id"].AsString(), "b_pic");
    EXPECT_FALSE(stored["picture_infos"][1]["has_progress"].AsBool());
    EXPECT_TRUE(stored["picture_infos"][1]["completed"].AsBool());
    EXPECT_TRUE(stored["picture_infos"][0]["unlocked"].AsBool());
}

// The save manager writes the streamed text; it must be the built record's text at every stage of
// a game, and it is what the file holds.
TEST_F(GameControllerSaveTest, StreamedRecordIsTheTextOfTheBuiltRecord) {
    auto streamed = [this] {
        SaveRecordWriter writer;
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a lambda that returns a string.
        EXPECT_TRUE(Game().WriteSave(writer));
        return writer.Take();
    };
    // Each lambda has a type of its own, so std::function is needed to hold them in one array. The
    // stages build on each other: the last one still has b_pic played from the stage before.
    const std::function<void()> stages[] = {
        [] {},
        [this] {
            Game().Catalogue().AddPlayedPicture(Find("b_pic"));
            Game().AddCurrency(-150);
        },
        [this] {
            PictureInformation& a = Find("a_pic");
            Game().Catalogue().AddPlayedPicture(a);
            // The grid and the count are changed together to stay in step: one of colour 1's two
            // cells is painted, so one is left.
            a.Progress()[1][1] = -1;
            a.ColorsLeft()[1] = 1;
            a.SetUnlocked();
            Find("b_pic").SetCompleted(true);
        },
    };
    for (std::size_t stage = 0; stage < std::size(stages); ++stage) {
        stages[stage]();
        std::string text = streamed();
        // Compared before saving, so a difference here lies between the two ways of writing the
        // record, and one in the next comparison lies between the record and the file.
        EXPECT_EQ(text, Utilities::ConvertToJsonString(Game().Save(), false)) << "stage " << stage;
        ASSERT_TRUE(SaveManager::Instance()->Save(Game()));
        EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile()), text) << "stage " << stage;
    }
}

TEST_F(GameControllerSaveTest, KeptRecordsStreamAsTheBuiltRecordWritesThem) {
    // The running game has to be gone before the file is written, or its shutdown would save over
    // it.
    s.reset();
    Tovan::Testing::TempFolder::Write(
        SaveFile(),
        R"({"picture_infos":[{"id":"gone \"é\" ☃","has_progress":TRUE,"ratio":0.25,"note":null,"list":[null,2]},
                             {"has_progress":false,"id":"c_pic","completed":false,"unlocked":false},
                             [1.5,"x"]],
            "currency_amount":3})");
    LogCapture log;
    Start();
    SaveRecordWriter writer;
    ASSERT_TRUE(Game().WriteSave(writer));
    std::string text = writer.Take();
    EXPECT_EQ(text, Utilities::ConvertToJsonString(Game().Save(), false));
    // The expected text differs from the input on purpose. The played c_pic moves ahead of the
    // kept record, TRUE becomes true, the null member is dropped, and the null in the list becomes
    // 0 to hold its place. The element that is no object goes to the set-aside list after the
    // coins.
    EXPECT_EQ(text,
              R"({"picture_infos":[{"has_progress":false,"id":"c_pic","completed":false,"unlocked":false},)"
              R"({"id":"gone \"é\" ☃","has_progress":true,"ratio":0.25,"list":[0,2]}],"currency_amount":3,)"
              R"("set_aside_picture_infos":[[1.5,"x"]]})");
}

TEST_F(GameControllerSaveTest, RecordsOfPicturesThatAreGoneAreKeptAndComeBackWithThem) {
    s.reset();
    // The keys stand in the order the game writes them, so that a record that was kept can be
    // compared as plain text.
    auto record = [](const std::string& id) {
        return R"({"has_progress":false,"id":")" + id + R"(","completed":true,"unlocked":true})";
    };
    const std::string gone = record("gone");
    Tovan::Testing::TempFolder::Write(SaveFile(), R"({"picture_infos":[)" + gone + "," + record("custom_1") +
                                                      "," + record("c_pic") + R"(],"currency_amount":7})");
    const std::filesystem::path created = folder.path / "CustomPictures" / "custom_1.csv";
    Tovan::Testing::TempFolder::Write(created, GridPicture("custom_1", 3, 3, 1, [](int, int) { return 0; }));
    Start();
    // The record "gone" has no picture and is missing from the played list, without disturbing the
    // order of the other two.
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"custom_1", "c_pic"}));
    EXPECT_EQ(Game().CurrencyAmount(), 7);

    // The created picture's file goes missing too; both records stay, after the played pictures.
    s.reset();
    std::filesystem::remove(created);
    Start();
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"c_pic"}));
    s.reset();
    JSONNode stored = Stored();
    // One played record and two kept ones. custom_1 now comes after c_pic, which it preceded
    // before, and the kept records stay in their own order: custom_1, then gone.
    ASSERT_EQ(stored["picture_infos"].Count(), 3);
    EXPECT_EQ(stored["picture_infos"][0]["id"].AsString(), "c_pic");
    EXPECT_EQ(stored["picture_infos"][1]["id"].AsString(), "custom_1");
    EXPECT_EQ(Utilities::ConvertToJsonString(*stored["picture_infos"][2].Value(), false), gone);

    // Back they come, with their flags.
    Tovan::Testing::TempFolder::Write(created, GridPicture("custom_1", 3, 3, 1, [](int, int) { return 0; }));
    Start();
    // The order is that of the last file, so custom_1 returns behind c_pic and not to its earlier
    // place in front.
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"c_pic", "custom_1"}));
    EXPECT_TRUE(Game().PlayedPictureInfos()[1]->Completed());
}

// A picture whose file cannot be read keeps its saved record, progress and all, as a picture that is
// gone does: the file may be readable again on the next launch.
TEST_F(GameControllerSaveTest, RecordsOfPicturesWhoseFilesCannotBeReadAreWrittenBackAsTheyWere) {
    s.reset();
    const std::string builtIn = R"({"has_progress":true,"progress":[[-1,1],[0,-1]],"colors_left":[0,1],)"
                                R"("id":"d_pic","completed":false,"unlocked":true})";
    const std::string created = R"({"has_progress":false,"id":"custom_2","completed":true,"unlocked":false})";
    Tovan::Testing::TempFolder::Write(SaveFile(),
                                      R"({"picture_infos":[)" + builtIn + "," + created + "," +
                                          R"({"has_progress":false,"id":"a_pic","completed":false,)"
                                          R"("unlocked":false}],"currency_amount":7})");
    const std::filesystem::path createdFile = folder.path / "CustomPictures" / "custom_2.csv";
    Tovan::Testing::TempFolder::Write(createdFile, "");
    // One byte over the limit is enough to have the picture refused. The empty file is written
    // first because resize_file needs one that exists.
    std::filesystem::resize_file(createdFile, PictureCatalogue::MaxPictureFileBytes + 1);
    GameTestOptions options;
    options.paths = &paths;
    // Start() is not used here because the catalogue must hold a picture whose file failed to
    // load.
    options.configure = [](GameController& game) {
        CategoryInfo animals{"animals", "Animals", {}, {}};
        animals.pictureFiles.push_back(
            {"a_pic.csv", GridPicture("a_pic", 2, 2, 2, [](int x, int) { return x; })});
        // The content is empty and the third value is the reason, so the id d_pic can only come
        // from the file's name.
        animals.pictureFiles.push_back({"animals/d_pic.csv", "", "The file does not exist."});
        game.categoryInfos = {animals};
    };
    s = std::make_unique<GameTestScene>(options);
    // Unlike a picture that is gone, one that cannot be read stays in the played list, in its
    // saved place.
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"d_pic", "custom_2", "a_pic"}));
    // Something to save: a cell of the readable picture.
    s->Open(Find("a_pic"));
    Game().ColorCell(0, 0, 0);
    s.reset();

    JSONNode stored = Stored();
    ASSERT_EQ(stored["picture_infos"].Count(), 3);
    std::vector<std::string> records;
    for (const JSONNode& record : stored["picture_infos"].AsArray()) {
        records.push_back(Utilities::ConvertToJsonString(*record.Value(), false));
    }
    // The whole text of the record is searched for, wherever it stands in the list: a lost
    // progress, a changed flag or another key order would each fail.
    EXPECT_NE(std::find(records.begin(), records.end(), builtIn), records.end()) << records[0];
    EXPECT_NE(std::find(records.begin(), records.end(), created), records.end()) << records[1];
}

TEST_F(GameControllerSaveTest, ARecordWithoutItsKeysReadsAsNothingPlayedAndNoCoins) {
    s.reset();
    Tovan::Testing::TempFolder::Write(SaveFile(), "{}");
    Start();
    EXPECT_TRUE(Game().PlayedPictureInfos().empty());
    // 0 and not the starting 100: a file that exists counts as a save, even an empty one, and a
    // missing amount reads as none.
    EXPECT_EQ(Game().CurrencyAmount(), 0);
}

TEST_F(GameControllerSaveTest, ARecordOfTheWrongShapeIsSetAsideAndTheBackupLoaded) {
    const std::string good =
        R"({"picture_infos":[{"has_progress":false,"id":"a_pic","completed":true,"unlocked":true}],"currency_amount":42})";
    // Valid JSON throughout, but either the top level is no object or a key holds the wrong kind
    // of value. The last one has no coins, which alone would be accepted; its text in place of the
    // list is what makes it fail.
    for (const char* bad :
         {"[]", R"("hello")", "null", R"({"picture_infos":{},"currency_amount":5})",
          R"({"picture_infos":[],"currency_amount":"5"})", R"({"picture_infos":"a_pic"})"}) {
        SCOPED_TRACE(bad);
        s.reset();
        // Clears the files of the previous round, so that the count of two names below holds for
        // each bad text.
        std::filesystem::remove_all(folder.path / "SaveFiles");
        Tovan::Testing::TempFolder::Write(SaveFile(), bad);
        Tovan::Testing::TempFolder::Write(SaveFile().string() + ".bak", good);
        LogCapture log;
        Start();
        EXPECT_EQ(Game().CurrencyAmount(), 42);
        EXPECT_EQ(PlayedIds(), std::vector<std::string>{"a_pic"});
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SaveManager] Loaded the backup"));
        std::vector<std::string> names = Tovan::Testing::TempFolder::Names(folder.path / "SaveFiles");
        // The backup and the set-aside file. There is no game.json yet: the bad one was moved away
        // under another name, and the next save writes a new one.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "game.json.bak");
        EXPECT_EQ(Tovan::Testing::TempFolder::Read(folder.path / "SaveFiles" / names[1]), bad);

        // The set-aside file never becomes the backup, and the first save does not replace it.
        SaveManager::Instance()->Save();
        EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile().string() + ".bak"), good);
        EXPECT_EQ(Stored()["currency_amount"].AsInt(), 42);
    }
}

TEST_F(GameControllerSaveTest, RepairsOnLoadAreWarnedKeepWhatTheyCanAndHoldTheBackup) {
    s.reset();
    const std::string backup = R"({"picture_infos":[],"currency_amount":1})";
    Tovan::Testing::TempFolder::Write(SaveFile().string() + ".bak", backup);
    // Three records claim a_pic. The one at index 2 is the first with progress, so it beats the
    // plain one before it and the one after it; its completed flag is true where the other two say
    // false, which shows which was taken.
    Tovan::Testing::TempFolder::Write(SaveFile(),
                                      R"({"picture_infos":[
              {"has_progress":false,"id":"a_pic","completed":false,"unlocked":false},
              7,
              {"has_progress":true,"progress":[[0,1],[0,1]],"colors_left":[2,2],"id":"a_pic","completed":true,"unlocked":false},
              {"has_progress":true,"progress":[[-1,-1],[-1,-1]],"colors_left":[0,0],"id":"a_pic","completed":false,"unlocked":true},
              {"id":null,"completed":true}],
            "currency_amount":99999999999})");
    LogCapture log;
    Start();
    // The largest 32-bit int: coins above the range are cut to its end instead of wrapping round.
    EXPECT_EQ(Game().CurrencyAmount(), 2147483647);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[GameController] LoadSaveData: The saved coins 99999999999 are "
                             "out of range; the player has 2147483647."));
    EXPECT_EQ(PlayedIds(), std::vector<std::string>{"a_pic"});
    // The first record with progress.
    EXPECT_TRUE(Find("a_pic").Completed());
    EXPECT_EQ(Find("a_pic").Progress(), (CellGrid{{0, 1}, {0, 1}}));
    EXPECT_TRUE(log.ContainsText("is saved more than once"));
    EXPECT_TRUE(log.ContainsText("Element 1 of picture_infos is no picture record"));

    SaveManager::Instance()->Save();
    // The file on disk had to be repaired, so this save must not turn it into the backup; the
    // older, undamaged backup stays.
    EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile().string() + ".bak"), backup);
    JSONNode stored = Stored();
    EXPECT_EQ(stored["picture_infos"].Count(), 1);
    // The 7 and the record without a usable id are kept, and the null id is dropped in writing.
    // The extra a_pic records are not kept here.
    EXPECT_EQ(Utilities::ConvertToJsonString(*stored["set_aside_picture_infos"].Value(), false),
              R"([7,{"completed":true}])");

    // Kept aside run after run, after the records and the coins.
    s.reset();
    Start();
    s.reset();
    EXPECT_TRUE(
        Tovan::Testing::TempFolder::Read(SaveFile())
            .ends_with(R"("currency_amount":2147483647,"set_aside_picture_infos":[7,{"completed":true}]})"));
}

// A value of the wrong type reads as its type's empty value (a text flag as false), which loses
// what the player had: such a file is warned about and never replaces the good backup.
TEST_F(GameControllerSaveTest, ValuesOfTheWrongTypeAreWarnedAndHoldTheBackup) {
    const std::string backup = R"({"picture_infos":[],"currency_amount":1})";
    // One wrong value in each record, with the rest well formed or absent, so that the warning can
    // be put down to that value.
    const char* records[] = {
        R"({"picture_infos":[{"has_progress":"yes","id":"a_pic","completed":false,"unlocked":false}]})",
        R"({"picture_infos":[{"has_progress":false,"id":"a_pic","completed":[true],"unlocked":false}]})",
        R"({"picture_infos":[{"has_progress":false,"id":"a_pic","completed":false,"unlocked":"no"}]})",
        R"({"picture_infos":[{"has_progress":false,"id":"a_pic","completed":true,"replay":{"a":1}}]})",
        R"({"picture_infos":[{"has_progress":false,"id":"a_pic","set_aside_progress":5}]})",
        R"({"picture_infos":[],"set_aside_picture_infos":7})",
    };
    for (const char* record : records) {
        s.reset();
        std::filesystem::remove_all(SaveFile().parent_path());
        std::filesystem::create_directories(SaveFile().parent_path());
        Tovan::Testing::TempFolder::Write(SaveFile().string() + ".bak", backup);
        Tovan::Testing::TempFolder::Write(SaveFile(), record);
        LogCapture log;
        Start();
        EXPECT_TRUE(log.ContainsText("wrong type") || log.ContainsText("is not a list")) << record;
        SaveManager::Instance()->Save();
        EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile().string() + ".bak"), backup) << record;
    }
}

TEST_F(GameControllerSaveTest, AProgressFoundNotToFitLaterStillKeepsTheBackup) {
    s.reset();
    const std::string backup = R"({"picture_infos":[],"currency_amount":1})";
    Tovan::Testing::TempFolder::Write(SaveFile().string() + ".bak", backup);
    Tovan::Testing::TempFolder::Write(
        SaveFile(),
        R"({"picture_infos":[{"has_progress":true,"progress":[[0]],"colors_left":[1,0],"id":"a_pic","completed":false,"unlocked":false}],"currency_amount":8})");
    Start();
    // Captured only after Start(), so the message found below must come from the call to
    // Progress(), not from loading.
    LogCapture log;
    // The check comes with the parse, when the card or the level shows the picture.
    EXPECT_EQ(Find("a_pic").Progress(), (CellGrid{{0, 1}, {0, 1}}));
    EXPECT_TRUE(log.ContainsText("does not fit the picture"));
    SaveManager::Instance()->Save();
    EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile().string() + ".bak"), backup);
    const std::string first = Tovan::Testing::TempFolder::Read(SaveFile());
    EXPECT_NE(first.find(R"("set_aside_progress":{"progress":[[0]],"colors_left":[1,0]})"),
              std::string::npos);
    SaveManager::Instance()->Save();
    // The backup is held for one save only. The first save kept the misfitting progress in the new
    // file, so the second may make that file the backup without losing anything.
    EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile().string() + ".bak"), first);
}

TEST_F(GameControllerSaveTest, NegativeSavedCoinsBecomeNone) {
    s.reset();
    Tovan::Testing::TempFolder::Write(SaveFile(), R"({"picture_infos":[],"currency_amount":-3})");
    LogCapture log;
    Start();
    EXPECT_EQ(Game().CurrencyAmount(), 0);
    EXPECT_TRUE(log.ContainsText("The saved coins -3 are out of range; the player has 0."));
}

TEST_F(GameControllerSaveTest, WithoutPicturesNothingIsSavedAndTheSaveStaysAsItIs) {
    Game().Catalogue().AddPlayedPicture(Find("a_pic"));
    s.reset();
    const std::string saved = Tovan::Testing::TempFolder::Read(SaveFile());
    GameTestOptions options;
    options.paths = &paths;
    // With no categories there is no catalogue, so the played records could not be matched to
    // pictures; a save from this state would wipe them.
    options.configure = [](GameController& game) { game.categoryInfos = {}; };
    LogCapture log;
    s = std::make_unique<GameTestScene>(options);
    EXPECT_FALSE(Game().HasCatalogue());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameController] LoadSaveData: There are no pictures"));
    SaveManager::Instance()->Save();
    s.reset();
    EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile()), saved);
    // Just the one name: the run without pictures neither set the file aside nor made a backup of
    // it.
    EXPECT_EQ(Tovan::Testing::TempFolder::Names(folder.path / "SaveFiles"),
              std::vector<std::string>{"game.json"});

    // The next run with its pictures finds everything.
    Start();
    EXPECT_EQ(PlayedIds(), std::vector<std::string>{"a_pic"});
}

TEST_F(GameControllerSaveTest, TheRecordIsLoadedOnce) {
    Game().Catalogue().AddPlayedPicture(Find("a_pic"));
    LogCapture log;
    // The game already loaded its record in Start(), so this call must change nothing. The played
    // list is the telling check, as 100 coins are also what a first run gives.
    Game().LoadSaveData(false, JSONNode{});
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"a_pic"}));
    EXPECT_EQ(Game().CurrencyAmount(), 100);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back().level, LogLevel::Warning);
}

} // namespace
} // namespace Tovan::Hueset
