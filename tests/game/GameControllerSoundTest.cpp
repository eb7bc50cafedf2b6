// The sounds of painting, through real taps: a right cell ticks, a wrong one is silent, the last
// cell of a colour and of the picture play their own sounds, and a power-up that paints many cells
// in one frame plays one sound.
#include "game/GameController.h"
#include "persistence/SoundManager.h"
#include "platform/audio/NullAudio.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Kind = NullAudio::CallKind;
using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::PictureText;

// Bottom row first: colour 0 has seven cells, colour 1 the one at (3, 0), colour 2 the top row.
std::string Picture() {
    return PictureText("chimes", {"0001", "0000", "2222"}, 3);
}

class GameControllerSoundTest : public ::testing::Test {
protected:
    GameControllerSoundTest() {
        s.ui.scene.SetService<IAudio>(&audio);
        SceneObject& object = s.ui.scene.CreateObject("sound_manager");
        object.SetActive(false);
        sounds = object.AddComponent<SoundManager>();
        for (const char* id : {"paint", "color_complete", "picture_complete"}) {
            sounds->soundInfos.push_back({id, audio.MakeClip(id), SoundType::SoundEffect, false, 1});
        }
        object.SetActive(true);
        s.Open(picture);
    }

    static GameTestOptions Options(DataPaths* paths) {
        GameTestOptions options;
        options.paths = paths;
        options.configure = [](GameController& game) {
            game.paintSoundId = "paint";
            game.colorCompleteSoundId = "color_complete";
            game.levelCompleteSoundId = "picture_complete";
        };
        return options;
    }

    // The clips started since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (size_t i = seen; i < audio.Calls().size(); ++i) {
            if (audio.Calls()[i].kind == Kind::Play) {
                clips.push_back(audio.Calls()[i].clip);
            }
        }
        seen = audio.Calls().size();
        return clips;
    }

    // Declared in the order they are needed: the folder and audio outlive the scene using them.
    Tovan::Testing::TempFolder folder;
    DataPaths paths{folder.path, {}};
    NullAudio audio;
    PictureInformation picture{Picture()};
    GameTestScene s{Options(&paths)};
    GameController& game = *s.game;
    SoundManager* sounds = nullptr;
    size_t seen = 0;
};

TEST_F(GameControllerSoundTest, EachPaintingEventPlaysItsOwnSoundOnce) {
    struct Step {
        const char* what;
        int colour;
        int x;
        int y;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {"a right cell ticks", 0, 0, 0, {"paint"}},
        {"a wrong cell is silent", 1, 1, 0, {}},
        {"the only cell of colour 1 finishes it", 1, 3, 0, {"color_complete"}},
        {"a cell already right is silent", 0, 0, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        game.SelectColor(step.colour);
        s.TapCell(step.x, step.y);
        EXPECT_EQ(Played(), step.expected);
    }
}

TEST_F(GameControllerSoundTest, APowerUpOverManyCellsPlaysOneSoundAndTheLastCellThePicturesSound) {
    // The wand over colour 2's whole row finishes that colour in one frame: one sound for four.
    game.SelectColor(2);
    s.Press(s.wand->Object());
    s.TapCell(0, 2);
    EXPECT_EQ(Played(), std::vector<std::string>{"color_complete"});

    // The rest: colour 0 but one cell, then colour 1's cell, then the last one finishes it all.
    game.SelectColor(0);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}) {
        s.TapCell(x, y);
    }
    game.SelectColor(1);
    s.TapCell(3, 0);
    Played();
    game.SelectColor(0);
    s.TapCell(3, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"picture_complete"}) << "the picture's sound wins";
}

TEST_F(GameControllerSoundTest, WithEffectsOffOrNoIdsNothingPlays) {
    sounds->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    game.SelectColor(0);
    s.TapCell(0, 0);
    EXPECT_TRUE(Played().empty());

    sounds->SetSoundTypeOnOff(SoundType::SoundEffect, true);
    game.paintSoundId.clear();
    s.TapCell(1, 0);
    EXPECT_TRUE(Played().empty());
}

} // namespace
} // namespace Tovan::Hueset
