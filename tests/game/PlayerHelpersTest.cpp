// The helpers' switches and the painting speed over real save files: defaults on a first run,
// switches and speed restored after a restart, a damaged record, the rolling average's pauses and
// samples, and the colours' patterns.
#include "game/PlayerHelpers.h"

#include "persistence/SaveManager.h"
#include "platform/files/DataPaths.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Testing::TempFolder;

class PlayerHelpersTest : public ::testing::Test {
protected:
    PlayerHelpersTest() : paths(folder.path, {}) {}

    // A run of the app: a save manager, then the helpers' manager, which loads its record.
    void Start() {
        scene = std::make_unique<Scene>();
        scene->SetService<DataPaths>(&paths);
        scene->CreateObject("save_manager").AddComponent<SaveManager>()->saveInterval = 0;
        helpers = scene->CreateObject("player_helpers").AddComponent<PlayerHelpers>();
        scene->RunFrame(0.1f);
    }
    // Quitting saves every registered manager.
    void Quit() {
        scene.reset();
        helpers = nullptr;
    }
    void WriteRecord(const std::string& text) {
        std::filesystem::create_directories(folder.path / "SaveFiles");
        std::ofstream(folder.path / "SaveFiles" / "player_helpers.json") << text;
    }

    TempFolder folder;
    DataPaths paths;
    std::unique_ptr<Scene> scene;
    PlayerHelpers* helpers = nullptr;
};

TEST_F(PlayerHelpersTest, AFirstRunHasEveryHelperButTheColourBlindAidOn) {
    Start();
    EXPECT_TRUE(helpers->IsOn(Helper::FindNextCell));
    EXPECT_TRUE(helpers->IsOn(Helper::AutoAdvance));
    EXPECT_FALSE(helpers->IsOn(Helper::ColorBlindAid));
    EXPECT_TRUE(helpers->IsOn(Helper::WrongCellMarks));
    EXPECT_DOUBLE_EQ(helpers->CellsPerMinute(), PlayerHelpers::kDefaultCellsPerMinute);
}

TEST_F(PlayerHelpersTest, SwitchesAndTheSpeedAreRestoredAfterARestart) {
    Start();
    int changes = 0;
    helpers->OnChanged.Connect([&changes](Helper) { ++changes; });
    helpers->SetOn(Helper::AutoAdvance, false);
    helpers->SetOn(Helper::ColorBlindAid, true);
    helpers->SetOn(Helper::ColorBlindAid, true);
    EXPECT_EQ(changes, 2) << "switching to what a helper already is raises nothing";
    // A minute of steady painting, one cell every two seconds: 30 a minute folds in.
    for (int i = 0; i <= 30; ++i) {
        helpers->RecordPaintedCell(100 + 2.0 * i);
    }
    double speed = helpers->CellsPerMinute();
    EXPECT_GT(speed, PlayerHelpers::kDefaultCellsPerMinute);
    Quit();

    Start();
    EXPECT_TRUE(helpers->IsOn(Helper::FindNextCell));
    EXPECT_FALSE(helpers->IsOn(Helper::AutoAdvance));
    EXPECT_TRUE(helpers->IsOn(Helper::ColorBlindAid));
    EXPECT_TRUE(helpers->IsOn(Helper::WrongCellMarks));
    EXPECT_NEAR(helpers->CellsPerMinute(), speed, 0.01);
}

TEST_F(PlayerHelpersTest, ARecordWithMissingOrStrangeValuesKeepsTheDefaults) {
    WriteRecord(R"({"auto_advance":false,"color_blind_aid":"yes","cells_per_minute_x100":-5})");
    Start();
    EXPECT_FALSE(helpers->IsOn(Helper::AutoAdvance));
    EXPECT_FALSE(helpers->IsOn(Helper::ColorBlindAid)) << "a text is no switch";
    EXPECT_TRUE(helpers->IsOn(Helper::FindNextCell)) << "an absent key keeps its default";
    EXPECT_DOUBLE_EQ(helpers->CellsPerMinute(), PlayerHelpers::kDefaultCellsPerMinute);
}

TEST_F(PlayerHelpersTest, PausesAreNotPaintingTime) {
    Start();
    // Ten cells a second apart, a long pause, then ten more: no run reaches a sample's length.
    for (int i = 0; i < 10; ++i) {
        helpers->RecordPaintedCell(i);
    }
    for (int i = 0; i < 10; ++i) {
        helpers->RecordPaintedCell(500 + i);
    }
    EXPECT_DOUBLE_EQ(helpers->CellsPerMinute(), PlayerHelpers::kDefaultCellsPerMinute);
    // A run of 60 cells a minute for a whole sample moves the average a quarter of the way there.
    for (int i = 0; i <= 30; ++i) {
        helpers->RecordPaintedCell(1000 + i);
    }
    double expected = PlayerHelpers::kDefaultCellsPerMinute +
                      PlayerHelpers::kSampleWeight * (60 - PlayerHelpers::kDefaultCellsPerMinute);
    EXPECT_NEAR(helpers->CellsPerMinute(), expected, 1e-9);
    EXPECT_EQ(helpers->MinutesFor(0), 0);
    EXPECT_EQ(helpers->MinutesFor(1), 1) << "any work takes at least a minute";
    EXPECT_EQ(helpers->MinutesFor(300), static_cast<int>(std::ceil(300 / expected)));
}

TEST(PlayerHelpersPatterns, EveryColourGetsItsOwnPattern) {
    std::vector<std::string> glyphs = {"a", "b", "c"};
    struct Case {
        int index;
        const char* expected;
    };
    const Case cases[] = {{0, "a"}, {2, "c"}, {3, "aa"}, {5, "cc"}, {7, "bbb"}, {-1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerHelpers::PatternFor(c.index, glyphs), c.expected) << c.index;
    }
    EXPECT_EQ(PlayerHelpers::PatternFor(4, {}), "");
}

} // namespace
} // namespace Tovan::Hueset
