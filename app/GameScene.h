// The game itself, built in code top to bottom like a scene file: the save, texture and sound
// managers and the device bridge, the screens' canvas with the home screen group "main" (its
// fourth tab the create tab) and the screen "game", the popup
// canvas with the level, settings and rate popups, the screen and popup managers, the rate prompt,
// and the game controller with every link and setting it is given.
#pragma once

#include "app/GameScreenBuilder.h"
#include "game/GameController.h"
#include "game/PictureAreaLayout.h"

#include <string>

namespace Tovan {
class Scene;
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class GameController;

struct GameSceneOptions {
    // Opens this built-in picture once the home screen is up, as a tap on its card would; empty
    // starts on the home screen. An id the catalogue lacks is logged; the game then starts on the
    // home screen, unless `headless` is set.
    std::string pictureId;
    // A headless run plays a script written for the picture it names, so an unknown id there makes
    // the built game not ready (see BuiltGame) instead of leaving the script to tap the home screen.
    bool headless = false;
    // Switches the testers' debug console on (F12 shows and hides it).
    bool debug = false;
    // Seconds between timed saves.
    float saveInterval = 10;
    // One server that answers the ads layer's start-up checks in place of the configured ones;
    // empty keeps the configured addresses.
    std::string adsServer;
};

// What GameScene::Build made.
struct BuiltGame {
    // The screens' canvas.
    SceneObject& canvas;
    // False when a headless game was asked for a picture that no built-in picture has: the run
    // must end, with a failure, before its first frame.
    bool ready = true;
};

class GameScene {
public:
    // How the picture area sizes cells: 100 units at the largest zoom; a level opens with cells of
    // at most 80 units, fitted 40 units inside the area; numbers appear on 44-unit cells, where
    // their digits are already some 12 pixels high in the smallest window, and are fully dark
    // from 89-unit cells on. Small pictures open large enough to read, large ones whole, numbers
    // appearing as the player zooms.
    static constexpr PictureAreaSettings kPictureArea{100, 80, 44, 40};
    // The unpainted picture's grey: a cell of any colour shows at least 75 % white, so that the
    // dark numbers read on it (8 : 1 and more) while the picture's shapes still show.
    static constexpr float kGrayscaleColorAlpha = 0.25f;
    // The shade over the chosen colour's unpainted cells: clearly darker than their neighbours,
    // and still light enough for the numbers on them (5 : 1 and more on the darkest grey).
    static constexpr float kSelectionColorAlpha = 0.22f;
    // The numbers' font size in the picture's units: digits a little over half a cell high.
    static constexpr int kNumbersFontSize = 56;
    // Seconds a finished picture is shown whole, its grid fading, before its popup comes.
    static constexpr float kCompletionRevealSeconds = 1;

    // Gives the game controller the scene's picture settings: the cell sizes above, the textures'
    // alphas, the numbers' font, size and colour, the grid lines and the finished picture's reveal.
    static void ConfigurePicture(GameController& game);

    // What the home screen says when no picture could be read.
    // The title of pictures saved to the pictures folder, before their date and time.
    static constexpr const char* kSavedPictureTitle = "Hueset picture";
    static constexpr const char* kNoPicturesMessage =
        "No pictures could be read. The game's files may be damaged or missing: reinstall it. Your saved "
        "pictures are kept.";

    // Builds the game into `scene`, which must have the DataPaths service (the save folder and the
    // assets) and may have an IAudio service (without one the game is silent).
    // Without a readable picture catalogue the game shows kNoPicturesMessage and saves nothing.
    static BuiltGame Build(Scene& scene, const GameSceneOptions& options = {});
    // The player's helpers' controls and look on a built game screen, for the game controller.
    static GameController::HelperSettings HelperSettingsFor(const GameScreenParts& parts);
    // Whether the game built last found pictures to play.
    static bool HasPictures();
};

} // namespace Tovan::Hueset
