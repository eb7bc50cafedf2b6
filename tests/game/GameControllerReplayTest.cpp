// The paint order of a picture: recorded through real taps and the bomb, kept across a restart of
// the game, kept as the finished picture's replay on completion, and reset by a fresh start.
#include "game/GameController.h"
#include "game/PowerUpFills.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

class GameControllerReplayTest : public ::testing::Test {
protected:
    static constexpr int kSide = 6;
    Tovan::Testing::TempFolder folder;
    DataPaths paths{folder.path, {}};
    std::unique_ptr<GameTestScene> s;

    void SetUp() override { Start(); }
    // Starts the game on the data folder, as after a launch; a running game is shut down (and saved).
    void Start() {
        s.reset();
        GameTestOptions options;
        options.paths = &paths;
        options.configure = [](GameController& game) {
            game.bombRadius = 2; // the 3 x 3 square around the tapped cell
            CategoryInfo animals{"animals", "Animals", {}, {}};
            // Columns alternate colours 0 and 1; the top-right cell is blank.
            animals.pictureFiles.push_back(
                {"stripes.csv", GridPicture("stripes", kSide, kSide, 2, [](int x, int y) {
                     return x == kSide - 1 && y == kSide - 1 ? -1 : x % 2;
                 })});
            game.categoryInfos = {animals};
        };
        s = std::make_unique<GameTestScene>(options);
    }
    PictureInformation& Picture() { return *s->game->Catalogue().FindPicture("stripes"); }
    void Open() {
        s->game->Catalogue().AddPlayedPicture(Picture());
        s->Open(Picture());
    }
    static int Index(int x, int y) { return x + y * kSide; }
};

TEST_F(GameControllerReplayTest, TapsAndTheBombAreRecordedInPaintingOrderAndSurviveARestart) {
    Open();
    s->game->SelectColor(0);
    s->TapCell(2, 0);
    s->TapCell(0, 0);
    s->TapCell(1, 0); // wrong colour: not painted correctly, so not recorded
    s->TapCell(0, 0); // already correct: nothing new
    std::vector<int> expected{Index(2, 0), Index(0, 0)};
    ASSERT_EQ(Picture().PaintOrder(), expected);

    // The bomb paints its square in its own order; the cells it finds already correct are skipped.
    s->Press(s->bomb->Object());
    s->TapCell(1, 1);
    for (const Pos& cell : PowerUpFills::BombCells(Picture(), 1, 1, 2)) {
        int index = Index(cell.x, cell.y);
        if (std::find(expected.begin(), expected.end(), index) == expected.end()) {
            expected.push_back(index);
        }
    }
    ASSERT_EQ(expected.size(), 2u + 7u);
    EXPECT_EQ(Picture().PaintOrder(), expected);

    Start();
    ASSERT_TRUE(Picture().HasProgress());
    EXPECT_EQ(Picture().PaintOrder(), expected);
    EXPECT_TRUE(Picture().ReplayOrder().empty());
}

TEST_F(GameControllerReplayTest, CompletionKeepsTheOrderAsTheReplayAndARestartOfTheLevelLeavesIt) {
    Open();
    s->game->SelectColor(1);
    s->TapCell(3, 2);
    s->game->CompleteActiveLevel();
    s->CloseCompletionPopup();
    ASSERT_TRUE(Picture().Completed());
    EXPECT_FALSE(Picture().HasProgress());
    EXPECT_TRUE(Picture().PaintOrder().empty());
    // Every numbered cell exactly once: the tap first, then the rest in the order they were painted.
    const std::vector<int>& replay = Picture().ReplayOrder();
    ASSERT_EQ(replay.size(), static_cast<std::size_t>(kSide * kSide - 1));
    EXPECT_EQ(replay.front(), Index(3, 2));
    std::vector<int> sorted = replay;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(sorted.back(), Index(kSide - 2, kSide - 1));
    const std::vector<int> finished = replay;

    Start();
    EXPECT_EQ(Picture().ReplayOrder(), finished);

    // Painting the finished picture again starts a new order and leaves the replay until the next
    // completion; deleting that progress empties only the new order.
    Open();
    s->game->SelectColor(0);
    s->TapCell(0, 5);
    EXPECT_EQ(Picture().PaintOrder(), std::vector<int>{Index(0, 5)});
    s->game->DeleteLevelProgress(Picture());
    EXPECT_TRUE(Picture().PaintOrder().empty());
    EXPECT_EQ(Picture().ReplayOrder(), finished);
}

TEST_F(GameControllerReplayTest, ADamagedSavedOrderIsDroppedAndTheProgressKept) {
    Open();
    s->game->SelectColor(0);
    s->TapCell(0, 0);
    SaveRecord record = Picture().GetSaveData();
    ASSERT_TRUE(record.contains("paint_order"));
    record["paint_order"] = "A*";
    record["replay"] = "gggggggggggg";
    PictureInformation restored(Picture().FileContents());
    LogCapture capture;
    restored.LoadSaveData(JSONNode::Parse(record.dump()));
    EXPECT_TRUE(restored.HasProgress());
    EXPECT_TRUE(restored.PaintOrder().empty());
    EXPECT_TRUE(restored.ReplayOrder().empty());
    EXPECT_EQ(capture.Messages().size(), 2u);
}

} // namespace
} // namespace Tovan::Hueset
