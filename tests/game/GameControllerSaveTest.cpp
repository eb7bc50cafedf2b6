// The save record "game" through the save manager and real files: a first run, two played pictures
// kept across a restart in played order, and records whose pictures are gone.
#include "game/GameController.h"
#include "persistence/SaveManager.h"
#include "persistence/Utilities.h"
#include "platform/core/JSONNode.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

class GameControllerSaveTest : public ::testing::Test {
protected:
    // The folder outlives every scene: a scene's shutdown still writes into it.
    Tovan::Testing::TempFolder folder;
    DataPaths paths{folder.path, {}};
    std::unique_ptr<GameTestScene> s;
    int startingCurrency = 100;

    void SetUp() override { Start(); }
    // Starts the game on the data folder, as after a launch; a running game is shut down first.
    void Start() {
        s.reset();
        GameTestOptions options;
        options.paths = &paths;
        options.configure = [this](GameController& game) {
            game.startingCurrency = startingCurrency;
            // The catalogue lists b before a; only the played list decides the saved order.
            CategoryInfo animals{"animals", "Animals", {}, {}};
            for (const char* id : {"b_pic", "a_pic", "c_pic"}) {
                animals.pictureFiles.push_back(
                    {std::string(id) + ".csv", GridPicture(id, 2, 2, 2, [](int x, int) { return x; })});
            }
            game.categoryInfos = {animals};
        };
        s = std::make_unique<GameTestScene>(options);
    }
    GameController& Game() { return *s->game; }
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
    Game().Catalogue().AddPlayedPicture(b);
    s->Open(b);
    Game().CompleteActiveLevel(); // pays b's 5 coins
    s->CloseCompletionPopup();
    Game().Catalogue().AddPlayedPicture(a);
    s->Open(a);
    Game().SelectColor(1);
    s->TapCell(0, 1); // wrong: column 0 is colour 0
    s->TapCell(1, 1); // right
    a.SetUnlocked();
    Game().AddCurrency(-20);
    ASSERT_EQ(PlayedIds(), (std::vector<std::string>{"a_pic", "b_pic"}));

    Start();
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"a_pic", "b_pic"}));
    EXPECT_EQ(Game().CurrencyAmount(), 85);
    PictureInformation& loadedA = Find("a_pic");
    ASSERT_TRUE(loadedA.HasProgress());
    EXPECT_EQ(loadedA.Progress()[1][0], 1);
    EXPECT_EQ(loadedA.Progress()[1][1], -1);
    EXPECT_EQ(loadedA.Progress()[0][0], 0);
    EXPECT_EQ(loadedA.ColorsLeft(), (std::vector<int>{2, 1}));
    EXPECT_FALSE(loadedA.Completed());
    PictureInformation& loadedB = Find("b_pic");
    EXPECT_TRUE(loadedB.Completed());
    EXPECT_FALSE(loadedB.HasProgress());
    EXPECT_FALSE(Find("c_pic").HasProgress());

    // The file itself: the two keys in order, the pictures in played order.
    s.reset();
    JSONNode stored = Stored();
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
        EXPECT_TRUE(Game().WriteSave(writer));
        return writer.Take();
    };
    const std::function<void()> stages[] = {
        [] {},
        [this] {
            Game().Catalogue().AddPlayedPicture(Find("b_pic"));
            Game().AddCurrency(-150);
        },
        [this] {
            PictureInformation& a = Find("a_pic");
            Game().Catalogue().AddPlayedPicture(a);
            a.Progress()[1][1] = -1;
            a.ColorsLeft()[1] = 1;
            a.SetUnlocked();
            Find("b_pic").SetCompleted(true);
        },
    };
    for (std::size_t stage = 0; stage < std::size(stages); ++stage) {
        stages[stage]();
        std::string text = streamed();
        EXPECT_EQ(text, Utilities::ConvertToJsonString(Game().Save(), false)) << "stage " << stage;
        ASSERT_TRUE(SaveManager::Instance()->Save(Game()));
        EXPECT_EQ(Tovan::Testing::TempFolder::Read(SaveFile()), text) << "stage " << stage;
    }
}

TEST_F(GameControllerSaveTest, RecordsWithoutAPictureVanishAndCreatedPicturesComeBack) {
    s.reset();
    auto record = [](const std::string& id) {
        return R"({"has_progress":false,"id":")" + id + R"(","completed":false,"unlocked":true})";
    };
    Tovan::Testing::TempFolder::Write(SaveFile(), R"({"picture_infos":[)" + record("gone") + "," +
                                                      record("custom_1") + "," + record("c_pic") +
                                                      R"(],"currency_amount":7})");
    Tovan::Testing::TempFolder::Write(folder.path / "CustomPictures" / "custom_1.csv",
                                      GridPicture("custom_1", 3, 3, 1, [](int, int) { return 0; }));
    Start();
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"custom_1", "c_pic"}));
    EXPECT_EQ(Game().CurrencyAmount(), 7);

    s.reset();
    JSONNode stored = Stored();
    EXPECT_EQ(stored["picture_infos"].Count(), 2);
    EXPECT_EQ(stored["picture_infos"][0]["id"].AsString(), "custom_1");
}

TEST_F(GameControllerSaveTest, ARecordWithoutItsKeysReadsAsNothingPlayedAndNoCoins) {
    s.reset();
    Tovan::Testing::TempFolder::Write(SaveFile(), "{}");
    Start();
    EXPECT_TRUE(Game().PlayedPictureInfos().empty());
    EXPECT_EQ(Game().CurrencyAmount(), 0);
}

TEST_F(GameControllerSaveTest, TheRecordIsLoadedOnce) {
    Game().Catalogue().AddPlayedPicture(Find("a_pic"));
    LogCapture log;
    Game().LoadSaveData(false, JSONNode{});
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"a_pic"}));
    EXPECT_EQ(Game().CurrencyAmount(), 100);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back().level, LogLevel::Warning);
}

} // namespace
} // namespace Tovan::Hueset
