// Builds the top-level screen "game" in code: the picture area that pans, zooms and takes the
// painting, a top bar with the back control and the coins, a panel with the two power-ups and the
// palette, and the magnifying glass above everything. It is made for a canvas whose shorter side
// is 1080 design units (Canvas::ScaleMode::ShorterSide with the 1080 x 1920 reference) and follows
// the screen's shape: a portrait screen (1080 x 1920, or taller) has the panel under the picture
// with the palette as a scrolling row; a screen wider than tall (1920 x 1080, or wider) turns to
// landscape, the panel standing at the right, full height, with the palette as a grid that scrolls
// vertically. Its places are fixed in design units from the screen's edges, so scripts and tests
// can find them.
#pragma once

#include "platform/core/Affine2D.h"
#include "platform/core/Vector2.h"

namespace Tovan {
class OrientationLayout;
class SceneObject;
class Screen;
class UIButton;
class UIRect;
} // namespace Tovan

namespace Tovan::Hueset {

class CellHighlightPulse;
class ColorPaletteList;
class GameSceneWidgets;
class PictureScrollArea;
class PowerUpButton;
class ZoomHint;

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
    // The helpers' round buttons in the picture area's bottom-right corner, and the ring that
    // pulses over a found cell.
    UIButton* findNextCellButton = nullptr;
    UIButton* clearWrongCellsButton = nullptr;
    CellHighlightPulse* cellHighlight = nullptr;
    SceneObject* magnifyingGlass = nullptr;
    SceneObject* magnifyingGlassContainer = nullptr;
    // Tells how to zoom in while a picture opens too small for its numbers.
    ZoomHint* zoomHint = nullptr;
    // The coin counter's chip, where the coins of an award fly to.
    UIRect* coinChip = nullptr;
    // Turns the screen between its portrait and landscape arrangements as its shape changes.
    OrientationLayout* orientationLayout = nullptr;
};

class GameScreenBuilder {
public:
    // ---- Portrait ----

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

    // ---- Landscape ----
    // The panel stands at the right, full height, and holds every control; the picture area takes
    // the rest of the width at full height, with nothing over it. The coins keep their place in
    // the screen's top-right corner, heading the panel; the back button heads it on the left.

    static constexpr float kSidePanelWidth = 600;
    // The back button's centre from the panel's top-left corner: near as far in as the coins, with
    // the square that takes its presses meeting the reward button's, not overlapping it.
    static constexpr Vector2 kSideBackButton{106, 88};
    // The power-ups side by side under the coins, their outer edges in line with the coins' right
    // edge: centres from the panel's top middle.
    static constexpr Vector2 kBombFromSidePanelTop{-126, 222};
    static constexpr Vector2 kWandFromSidePanelTop{126, 222};
    static constexpr Vector2 kSidePowerUpSize{236, 108};
    // The palette grid fills the panel below this line, a hairline marking where it scrolls out of
    // sight; kSidePaletteColumns swatches across, centred, with room above the first row and below
    // the last.
    static constexpr float kSidePaletteTop = 300;
    static constexpr int kSidePaletteColumns = 3;
    static constexpr float kSidePalettePaddingTop = 16;
    static constexpr float kSidePalettePaddingBottom = 40;

    // The helpers' round buttons: their size, and the centres from the picture area's bottom-right
    // corner (x left, y up) of the find-next button and of the clear-wrong-cells button above it.
    static constexpr float kHelperButtonSize = 112;
    static constexpr Vector2 kFindNextFromCorner{96, 96};
    static constexpr Vector2 kClearWrongFromCorner{96, 232};

    // The hints' pills: their centres in from the picture area's top middle (how to zoom) and
    // bottom middle (what an armed power-up waits for), and their size.
    static constexpr float kHintFromAreaEdge = 84;
    static constexpr Vector2 kHintSize{820, 96};
    static constexpr const char* kZoomHintText = "Pinch or turn the wheel to zoom in";
    static constexpr const char* kPowerUpHintText = "Tap a cell";

    // Seconds from a completion's award to the coins' count starting (the picture's reveal, the
    // popup's zoom with its "+N", then the first coin's flight to the counter), and the count's
    // length.
    static constexpr float kAwardCountDelay = 2.1f;
    static constexpr float kAwardCountDuration = 0.8f;

    // Zoom added per notch of the mouse wheel: a picture's whole zoom range is 1 to 10 notches.
    static constexpr float kWheelZoomPerNotch = 0.3f;

    // Side of the magnifying glass and how far above the finger its centre sits.
    static constexpr float kGlassSize = 380;
    static constexpr float kGlassOffset = 270;

    // The centre of swatch `index`, from the screen's bottom-left corner in design units, while the
    // palette bar shows its start: the same for every portrait screen.
    static Vector2 SwatchCentre(int index);

    // ---- Places on a screen of any shape ----
    // For a screen of `screenSize` design units, in design units from its TOP-LEFT corner (x right,
    // y down, as scripts and screenshots read).

    // Whether such a screen takes the landscape arrangement: wider than tall.
    static bool IsLandscape(Vector2 screenSize);
    // The picture area's rectangle, its top-left corner first.
    static Rectangle PictureAreaOnScreen(Vector2 screenSize);
    // The centre of swatch `index` while the palette shows its start.
    static Vector2 SwatchCentreOnScreen(int index, Vector2 screenSize);
    static Vector2 BackButtonCentreOnScreen(Vector2 screenSize);
    static Vector2 BombCentreOnScreen(Vector2 screenSize);
    static Vector2 WandCentreOnScreen(Vector2 screenSize);
    static Vector2 FindNextCentreOnScreen(Vector2 screenSize);

    // Builds the screen under `parent`, covering it, with the id "game", arranged for the shape it
    // has now and again whenever that turns. The picture area refits the active level's picture to
    // every new size of its own.
    static GameScreenParts Build(SceneObject& parent, const GameSceneWidgets& widgets);
};

} // namespace Tovan::Hueset
