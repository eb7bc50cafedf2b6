// A game controller wired to a built game screen as the game scene wires it, with the scene's
// picture settings, for tests of the screen with a level.
#pragma once

#include "app/GameScene.h"
#include "app/GameScreenBuilder.h"
#include "game/GameController.h"
#include "game/ZoomHint.h"
#include "platform/scene/Scene.h"

namespace Tovan::Hueset::Testing {

inline GameController& AddGameController(Scene& scene, const GameScreenParts& parts) {
    SceneObject& object = scene.CreateObject("game_controller");
    object.SetActive(false);
    auto* game = object.AddComponent<GameController>();
    game->pictureScrollArea = parts.pictureScrollArea;
    game->pictureContainer = parts.pictureContainer;
    game->colorPaletteList = parts.colorPaletteList;
    game->bombPowerUpButton = parts.bombPowerUpButton;
    game->wandPowerUpButton = parts.wandPowerUpButton;
    game->magnifyingGlass = parts.magnifyingGlass;
    game->magnifyingGlassContainer = parts.magnifyingGlassContainer;
    game->magnifyingGlassYOffset = GameScreenBuilder::kGlassOffset;
    GameScene::ConfigurePicture(*game);
    game->helpers = GameScene::HelperSettingsFor(parts);
    object.SetActive(true);
    parts.zoomHint->Watch(*game, *parts.pictureScrollArea);
    return *game;
}

// Makes `picture` the level on screen; it is laid out at the end of the next frame.
inline void OpenLevel(GameController& game, PictureInformation& picture) {
    game.SetActivePictureInfo(&picture);
    game.SetupLevel(picture);
}

} // namespace Tovan::Hueset::Testing
