// The game screen's objects, the same in both arrangements: the picture area, the panel with the
// power-ups and the palette, the top bar with the back button and the coins, and the magnifying
// glass. Each is built in place, unarranged; the links the game needs go into the screen's parts,
// the objects that move when it turns into its movers.
#pragma once

namespace Tovan {
class SceneObject;
} // namespace Tovan

namespace Tovan::Hueset {

class GameSceneWidgets;
struct GameScreenMovers;
struct GameScreenParts;

class GameScreenObjects {
public:
    // A backdrop that takes the touches, clips the zoomed picture to itself and holds the content
    // the scroll area moves. Wheel turns over it zoom about the cursor; a new size refits the
    // picture.
    static void BuildPictureArea(SceneObject& screen, GameScreenParts& parts, GameScreenMovers& movers);
    // The hints over the top of the picture area: how to zoom in, and what an armed power-up
    // waits for. Built after the bars so that they lie over the picture but not over a popup.
    static void BuildHints(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts);
    // A white card with a soft shadow, rounded where it faces the picture, holding the power-ups,
    // the palette and the hairline over the landscape palette.
    static void BuildPanel(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts,
                           GameScreenMovers& movers);
    // The back button and the coins across the top, over the panel's head in landscape: built
    // after the panel, so that they draw on it.
    static void BuildTopBar(SceneObject& screen, const GameSceneWidgets& widgets, GameScreenParts& parts,
                            GameScreenMovers& movers);
    // The helpers' round buttons, white like the back button, in the picture area's bottom-right
    // corner over the picture, and the ring that pulses over a found cell (the game controller
    // moves it into the picture). The clear-wrong-cells button starts hidden.
    static void BuildHelperControls(SceneObject& pictureArea, const GameSceneWidgets& widgets,
                                    GameScreenParts& parts);
    // A white lens in a ring with a soft shadow, clipping the magnified picture to its disc. It
    // never takes a touch: the finger under it is painting.
    static void BuildMagnifyingGlass(SceneObject& screen, const GameSceneWidgets& widgets,
                                     GameScreenParts& parts);
};

} // namespace Tovan::Hueset
