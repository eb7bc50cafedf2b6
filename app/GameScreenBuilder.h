// Builds the top-level screen "game" in code: the picture area that pans, zooms and takes the
// painting, a top bar with the back control and the coins, a bottom panel with the two power-ups
// and the palette bar, and the magnifying glass above everything. Its places are fixed in design
// units of the 1080 x 1920 portrait design, so scripts and tests can find them.
#pragma once

#include "platform/core/Vector2.h"

namespace Tovan {
class SceneObject;
class Screen;
class UIButton;
} // namespace Tovan

namespace Tovan::Hueset {

class ColorPaletteList;
class GameSceneWidgets;
class PictureScrollArea;
class PowerUpButton;

// What the game controller and the scene's bindings need from the screen.
struct GameScreenParts {
    Screen* screen = nullptr;
    PictureScrollArea* pictureScrollArea = nullptr;
    // The content the scroll area moves and scales; the controller builds the picture in it.
    SceneObject* pictureContainer = nullptr;
    ColorPaletteList* colorPaletteList = nullptr;
    PowerUpButton* bombPowerUpButton = nullptr;
    PowerUpButton* wandPowerUpButton = nullptr;
    UIButton* bombButton = nullptr;
    UIButton* wandButton = nullptr;
    UIButton* backButton = nullptr;
    SceneObject* magnifyingGlass = nullptr;
    SceneObject* magnifyingGlassContainer = nullptr;
};

class GameScreenBuilder {
public:
    // Heights of the bar over the picture and the panel under it; the picture area is the rest.
    static constexpr float kTopBarHeight = 170;
    static constexpr float kPanelHeight = 440;
    // Centres measured from the screen's top-left (back button) and top-right (coin chip) corners.
    static constexpr Vector2 kBackButton{96, 88};
    static constexpr float kBackButtonSize = 112;
    static constexpr Vector2 kCoinChipFromTopRight{186, 88};
    static constexpr Vector2 kCoinChipSize{260, 100};
    // The power-up buttons: centres from the panel's top middle.
    static constexpr Vector2 kBombFromPanelTop{-170, 92};
    static constexpr Vector2 kWandFromPanelTop{170, 92};
    static constexpr Vector2 kPowerUpSize{300, 108};
    // The palette bar: where its row starts below the panel's top, its height, and the swatches.
    static constexpr float kPaletteTop = 176;
    static constexpr float kPaletteHeight = 228;
    static constexpr float kPalettePadding = 36;
    static constexpr float kSwatchSize = 172;
    static constexpr float kSwatchSpacing = 12;
    // Side of the magnifying glass and how far above the finger its centre sits.
    static constexpr float kGlassSize = 380;
    static constexpr float kGlassOffset = 270;

    // The centre of swatch `index`, from the screen's bottom-left corner in design units, while the
    // palette bar shows its start.
    static Vector2 SwatchCentre(int index);

    // Builds the screen under `parent`, covering it, with the id "game".
    static GameScreenParts Build(SceneObject& parent, const GameSceneWidgets& widgets);
};

} // namespace Tovan::Hueset
