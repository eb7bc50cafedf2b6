// The top-level screen "game" that holds the colouring view: the picture area, the palette bar
// and the power-ups, which the game controller fills when a level starts.
#pragma once

#include "ui/Screen.h"

namespace Tovan::Hueset {

// Everything on it belongs to the game controller and its views; the screen only comes and goes,
// with the transitions it is given, when a level starts and when the player goes back.
class GameScreen : public Cloneable<GameScreen, Screen> {
public:
    // The id the level flow shows this screen by.
    static constexpr const char* GameScreenId = "game";

    GameScreen() { id = GameScreenId; }
};

} // namespace Tovan::Hueset
