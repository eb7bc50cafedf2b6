// The colouring game's controller: owns the catalogue, the coins and the active level's textures,
// turns taps and drags on the picture into painted cells, pays the completion award once, runs the
// power-ups, lays out the picture area with its grid lines and numbers, drives the magnifying
// glass, and is saved as the record "game".
//
// Sections: scene settings; lists and state; level flow; painting and completion; input handlers;
// power-ups; the player's helpers; picture area and grid lines; magnifying glass; save record; level
// set-up hooks.
//
// The work is spread over one file per concern: GameController.cpp (creation, state, level
// set-up hooks), GameControllerLevelFlow.cpp, GameControllerPainting.cpp,
// GameControllerPowerUps.cpp, GameControllerHelpers.cpp, GameControllerPictureArea.cpp,
// GameControllerMagnifier.cpp and GameControllerSave.cpp.
#pragma once

#include "game/LevelPopupData.h"
#include "persistence/SaveableManager.h"
#include "picture/CategoryInfo.h"
#include "picture/PictureCatalogue.h"
#include "picture/Pos.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Signal.h"
#include "render/SelectionOverlays.h"
#include "ui/Popup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tovan {
class GroupAlpha;
class ObjectPool;
class UIImage;
class UIMask;
} // namespace Tovan

namespace Tovan::Hueset {

class CellGlyphMarks;
class CellHighlightPulse;
class ColorNumbersText;
class ColorPaletteList;
class GridLines;
class PictureScrollArea;
class PowerUpButton;

// The armed power-up; stored as an int32.
enum class PowerUp : int32_t { None = 0, Bomb = 1, Wand = 2 };

// Painting writes texels and marks what changed; the coloured texture is uploaded and the numbers
// rebuilt once at the end of the frame, so a fill of thousands of cells costs one upload. Every
// call is on the main thread and runs to completion within the event that makes it.
class GameController : public Cloneable<GameController, SaveableManager<GameController>> {
public:
    // ---- Scene settings ----

    // Level starts between two interstitial ads.
    int32_t numLevelsTillAd = 3;
    // The categories and their picture files; read once, when the save record is loaded.
    std::vector<CategoryInfo> categoryInfos;
    // Coins of a player without a save file.
    int32_t startingCurrency = 100;
    // Coins per bomb and per magic wand.
    int32_t bombCost = 10;
    int32_t magicWandCost = 10;
    // Half-size of the bomb's patch: it paints the cells within bombRadius - 0.5 of the tap.
    int32_t bombRadius = 5;
    // Cell size, in layout units, at the maximum zoom.
    float maxCellSize = 120;
    // Largest cell size when a level opens.
    float maxStartingCellSize = 40;
    // Numbers are drawn only when a cell is at least this large on screen.
    float minCellSizeForNumbers = 40;
    // Margin kept around the picture when a level opens.
    float edgePadding = 25;
    // Handed to the texture builder for the level's textures.
    float grayscaleColorAlpha = 0.4f;
    float selectionColorAlpha = 0.15f;
    // Alpha of a wrongly painted cell.
    float incorrectColorAlpha = 0.3f;
    // Pan, zoom and tap input over the picture.
    PictureScrollArea* pictureScrollArea = nullptr;
    // Parent of the picture content; lies inside the content the scroll area scales and moves.
    SceneObject* pictureContainer = nullptr;
    // The palette bar.
    ColorPaletteList* colorPaletteList = nullptr;
    // The power-up buttons; their presses are bound to OnBombSelected and OnMagicWandSelected.
    PowerUpButton* bombPowerUpButton = nullptr;
    PowerUpButton* wandPowerUpButton = nullptr;
    // Font of the cell numbers, as the font library names it; empty is the default font.
    std::string numbersTextFont;
    int32_t numbersTextFontSize = 65;
    int32_t numbersTextLetterSpacing = 0;
    Color numbersTextColor = Color::Black();
    // Width and colour of a grid line, in the picture's layout units.
    float gridLineWidth = 6;
    Color gridLineColor = Color::Black();
    // Seconds over which a finished picture is revealed before "level_complete_popup" opens: the
    // grid fades out and the view returns to the whole picture. 0 opens the popup at once.
    float completionRevealDuration = 0;
    // Whether the magnifying glass exists at all; read at creation.
    bool enableMagnifyingGlass = true;
    // How far above the finger the magnifying glass sits, in its own layout units.
    float magnifyingGlassYOffset = 100;
    // The magnifying glass frame, and the node inside it that the magnified content is built under.
    SceneObject* magnifyingGlass = nullptr;
    SceneObject* magnifyingGlassContainer = nullptr;
    // Sound catalogue ids played through the sound manager, at most one per frame, the strongest
    // event winning: a right cell, a finished colour, a finished picture. Empty plays nothing.
    std::string paintSoundId;
    std::string colorCompleteSoundId;
    std::string levelCompleteSoundId;
    // The player's helpers' controls and look. A control left null is simply not there.
    struct HelperSettings {
        // Shown while finding the next cell is switched on; its press is bound to FindNextCell.
        SceneObject* findNextCellButton = nullptr;
        // Shown while the level has wrong cells and their marks are on; bound to ClearWrongCells.
        SceneObject* clearWrongCellsButton = nullptr;
        // The pulse over a found cell; moved into the picture content at creation.
        CellHighlightPulse* cellHighlight = nullptr;
        // The font of the marks over cells, the cross on a wrong cell and the colours' patterns
        // (one per colour, repeated past the end of the list; see PlayerHelpers::PatternFor).
        std::string glyphFont;
        std::string wrongCellGlyph;
        Color wrongCellMarkColor = Color::Black();
        Color patternMarkColor = Color::Black();
        std::vector<std::string> colorPatternGlyphs;
    };
    HelperSettings helpers;

    GameController();
    // A copy keeps the settings; it builds its own objects and loads its own record when created.
    GameController(const GameController& other);
    ~GameController() override;

    // ---- Lists and state ----

    // The categories with their pictures, as built from the save record.
    const std::vector<CategoryInfo>& CategoryInfos() const { return catalogue.CategoryInfos(); }
    // Every catalogue picture.
    const std::vector<PictureInformation*>& PictureInfos() const { return catalogue.PictureInfos(); }
    // Pictures the player has started, newest first.
    const std::vector<PictureInformation*>& PlayedPictureInfos() const {
        return catalogue.PlayedPictureInfos();
    }
    // The catalogue behind the lists; the level flow adds played and created pictures through it.
    PictureCatalogue& Catalogue() { return catalogue; }
    // The level on screen, or null before the first level.
    PictureInformation* ActivePictureInfo() const { return activePictureInfo; }
    // The player's coins.
    int32_t CurrencyAmount() const { return currencyAmount; }
    // Level starts since the last interstitial ad; not saved.
    int32_t NumLevelsPlayed() const { return numLevelsPlayed; }
    // The selected palette colour, -1 for none.
    int32_t SelectedColorIndex() const { return selectedColorIndex; }
    PowerUp SelectedPowerUp() const { return selectedPowerUp; }

    // The active level's textures; each is null when there is none (the mask also when the
    // picture has no blank cells).
    const std::vector<TexturePtr>& GameTextures() const { return gameTextures; }
    TexturePtr MaskTexture() const;
    TexturePtr GrayscaleTexture() const;
    TexturePtr ColoredTexture() const;
    // The selection overlay of the selected colour, built when the colour was selected.
    TexturePtr SelectionTexture() const { return selectionTexture; }
    // The overlays of the level's colours, for a builder with a pattern of its own; select the
    // colour again after giving one, to show the selected colour the new way.
    SelectionOverlays& LevelSelectionOverlays() { return selectionOverlays; }

    // ---- Level flow ----

    // A picture chosen in a list. A completed picture opens "completed_level_popup" (even when its
    // file locks it), a locked one "level_locked_popup" with its price, a started one
    // "continue_level_popup", each with the picture's thumbnail; the answer is acted on when the
    // popup closes. Any other picture starts at once. A picture whose file does not parse is
    // logged and left alone, so it never becomes an empty level.
    void PictureSelected(PictureInformation& pictureInfo);
    // The same for a picture a list shows read-only: the controller goes on with its own record of
    // it, a catalogue or played picture. A record it does not hold is logged and left alone.
    void PictureSelected(const PictureInformation& pictureInfo);
    // Counts a level start and starts the level. Every numLevelsTillAd-th start of an app run asks
    // the ads manager for an interstitial ad and starts the level when the ad has closed; without
    // a manager, or when it has no ad to show, the level starts at once. Either way the count
    // starts again from 0.
    void OnPictureItemClicked(PictureInformation& pictureInfo);
    // Puts the picture at the front of the played list unless it is there already, makes it the
    // active level, sets it up and shows the screen "game". The picture area is laid out one frame
    // later. A picture whose file does not parse is logged and not started.
    void StartLevel(PictureInformation& pictureInfo);
    // Clears the level on screen, then builds the picture's textures, fills the palette bar,
    // selects colour 0 and starts the deferred picture-area layout.
    void SetupLevel(PictureInformation& pictureInfo);
    // Resets the picture area and its grid lines, empties the palette bar, disarms the power-up and
    // releases the level's textures (the grey picture stays with the thumbnail cache).
    void Clear();
    // Opens "not_enough_coins" with how many coins `price` lacks.
    void ShowNotEnoughCoins(int price) const;
    // Pays UnlockAmount coins and unlocks the picture; nothing when the coins do not cover it.
    void UnlockLevel(PictureInformation& pictureInfo);
    // The "delete" answer: clears the picture's progress. It stays in the played list, and stays
    // completed when it was.
    void OnPictureItemDeleted(PictureInformation& pictureInfo);
    // Clears the picture's progress, as OnPictureItemDeleted does; for controls that offer it.
    void DeleteLevelProgress(PictureInformation& pictureInfo);

    // ---- Painting and completion ----

    // Selects a palette colour (-1 for none) and shows its overlay in the picture and the
    // magnifying glass. An index outside the palette is logged and ignored.
    void SelectColor(int colorIndex);
    // Paints one cell. Already-correct and blank cells are left alone; the cell's own colour makes
    // it correct, any other colour shows at incorrectColorAlpha and can be painted over. Cells off
    // the picture or colours outside the palette are logged and ignored. Shown at the end of the
    // frame.
    void ColorCell(int x, int y, int colorIndex);
    // When the active picture is complete: ends the gesture, disables the scroll area and numbers,
    // pays the award unless the picture was completed before, marks it completed, clears its
    // progress and shows "level_complete_popup" with [coloured texture, award paid], after
    // revealing the picture for completionRevealDuration seconds. A level left during the reveal
    // shows no popup.
    void CheckCompleted();
    // CurrencyAmount += amount, held within the int32 range.
    void AddCurrency(int amount);
    // Paints every remaining cell with its own colour, then runs the completion test.
    void CompleteActiveLevel();
    // Maps a screen position to a cell and paints it with the selected colour or the armed
    // power-up. Positions off the picture and blank cells do nothing and keep a power-up armed.
    void ColorPixel(Vector2 screenPos);
    // The cell under a point given from the picture's bottom-left corner in a picture of `size`:
    // floor of the proportional position, clamped into the grid.
    static Pos CalculateCellFromPosition(Vector2 position, Vector2 size, int xCells, int yCells);

    // ---- Input handlers (bound to the scroll area at creation; screen positions) ----

    // A tap paints the cell under it, when a colour is selected.
    void OnPictureAreaClicked(Vector2 pos);
    // Numbers follow the zoom; the grey picture fades out and the grid in as the zoom grows.
    void OnPictureAreaZoomed(Vector2 pos);
    // Numbers follow the pan.
    void OnPictureAreaMoved(Vector2 pos);
    // Paints under the finger and shows the magnifying glass there, unless that finished the picture.
    void OnPictureAreaDragStart(Vector2 pos);
    // Paints under the finger and moves the magnifying glass with it.
    void OnPictureAreaDragged(Vector2 pos);
    // Hides the magnifying glass.
    void OnPictureAreaDragEnd();

    // ---- Power-ups ----

    // Bound to the bomb button: arms the bomb, or disarms it when armed.
    void OnBombSelected();
    // Bound to the wand button: arms the wand, or disarms it when armed.
    void OnMagicWandSelected();
    // Arms a power-up (None disarms). Arming one the player cannot pay for arms nothing and shows
    // "not_enough_coins" with the coins missing; the scroll area's one-shot tap and the buttons
    // follow the choice.
    void SetSelectedPowerUp(PowerUp powerUp);
    // Paints the cells of the bomb's disc around (x, y) with their own colours.
    void FillArea(int x, int y);
    // Paints the side-connected region of (x, y)'s number with that number's colour.
    void FillCluster(int x, int y);

    // ---- The player's helpers (each only while PlayerHelpers has it on) ----

    // Pans and zooms to the unpainted cell of the selected colour nearest to the view's centre,
    // close enough for its number to read, and pulses over it. A finished colour gives way to the
    // next unfinished one first, selected as a tap on its swatch would. Nothing on a finished
    // level or when no cell is left.
    void FindNextCell();
    // The cell FindNextCell went to last, for tests and scripts.
    std::optional<Pos> LastFoundCell() const { return lastFoundCell; }
    // Makes every wrongly painted cell unpainted again; the level's wrong-cell count drops to 0.
    void ClearWrongCells();
    // Cells of the active level painted with a wrong colour.
    int WrongCellCount() const { return wrongCellCount; }
    // Selects a colour and shows it selected in the palette bar, scrolled into view.
    void SelectColorAndSwatch(int colorIndex);
    // When the selected colour has just been finished and moving on is on: selects the next
    // colour, going round the palette, that has cells left.
    void AdvanceIfColorFinished();
    // Shows the helpers as switched now: the controls, the swatches' patterns and the cell marks.
    void RefreshHelpers();
    // The crosses on wrong cells and the selected colour's patterns, over the visible cells while
    // cells are large enough for numbers.
    void UpdateHelperMarks();
    CellGlyphMarks* WrongCellMarks() const { return wrongCellMarks; }
    CellGlyphMarks* PatternMarks() const { return patternMarks; }

    // ---- Picture area and grid lines ----

    // Lays the picture out after the end of the current frame: start scale, zoom range, numbers,
    // grid lines and the magnifying glass. Run as a routine of this component (see
    // StartPictureAreaSetup).
    Routine SetupPictureArea(const PictureInformation* pictureInfo);
    // Gives the grid a line on every cell boundary (XCells + YCells + 2), drawn as one mesh for
    // the cells in view.
    void SetupGridLines(const PictureInformation& pictureInfo, float cellSize);
    // Lays a pooled line of the magnifying glass out as a strip gridLineWidth wide starting at
    // `pos`, spanning the picture.
    void SetupGridLine(SceneObject& gridLine, float pos, bool vertical) const;
    // Sets the visible range and fade of the numbers, and the grid lines drawn, from the current
    // zoom and pan.
    void UpdateNumbers();
    // The side of a cell on screen, in the scroll area's units, at the current zoom; 0 without a
    // laid-out level. Numbers show from minCellSizeForNumbers on.
    float CellSizeOnScreen() const;
    // Raised when a level's picture area has been laid out at its opening zoom.
    Signal<> OnPictureAreaLaidOut;
    // Raised with the coins a completion has just paid, after they were added.
    Signal<int> OnAwardPaid;
    // Gives a numbers element a cell range and places it at the centre of the range's top-left cell.
    void UpdateNumbers(ColorNumbersText& numbersText, int startX, int startY, int endX, int endY) const;

    // The picture objects, for the level flow and tests; null before creation. The grid lines'
    // group alpha is 0 from a level's clear until its first zoom.
    SceneObject* PictureContentArea() const { return pictureContentArea; }
    UIImage* GrayscaleImage() const { return grayscaleImage; }
    UIImage* SelectionImage() const { return selectionImage; }
    UIImage* ColoredImage() const { return coloredImage; }
    UIMask* PictureContentMask() const { return pictureContentMask; }
    GroupAlpha* GridLineContainer() const { return gridLineContainer; }
    // The picture's grid lines, on the grid container's object.
    GridLines* GridLineMesh() const { return gridLines; }
    ColorNumbersText* NumbersText() const { return colorNumbersText; }
    // The pool of the magnifying glass's lines.
    ObjectPool* GridLinePool() const { return gridLinePool.get(); }

    // ---- Magnifying glass ----

    // Sizes the magnified content to the picture at maxCellSize per cell and shows the level's
    // coloured texture and mask in it.
    void SetupMagnifyingGlass(float contentWidth, float contentHeight);
    // Moves the glass above the finger and shows the cells under it, with numbers and grid lines.
    void UpdateMagnifyingGlass(Vector2 screenPosition);
    // One line on the left boundary of each column and the bottom boundary of each row shown.
    void UpdateMagnifyingGlassGridLines(int startX, int startY, int endX, int endY);
    // Lays out the glass's line `index`, taking a new one from the pool when it has fewer.
    void SetupMagnifyingGlassGridLine(float pos, bool vertical, size_t index);

    // The glass's objects; null when it is switched off. Its lines come from the shared pool.
    SceneObject* MagnifyingPictureContent() const { return magnifyingPictureContent; }
    ColorNumbersText* MagnifyingNumbersText() const { return magnifyingColorNumbersText; }
    const std::vector<SceneObject*>& MagnifyingGlassGridLines() const { return magnifyingGlassGridLines; }

    // ---- Save record "game" ----

    std::string SaveId() const override { return "game"; }
    // "picture_infos" (every played picture's record, in played order), then "currency_amount".
    // A saved progress found not to fit its picture since the last save (the check waits for the
    // picture's parse) counts as a repair of the file on disk, which then does not become the
    // backup.
    SaveRecord Save() override;
    // The same record written straight to text, which is how the save manager saves it: a
    // long-played game's grids are megabytes, too many to copy into a tree at every save.
    bool WriteSave(SaveRecordWriter& writer) override;
    // Takes the stored record (or, without one, startingCurrency coins) and builds the catalogue
    // and the played list from it. Runs once, at creation; a later call is logged and ignored,
    // since the lists' pictures must outlive every view that shows them. Nothing saved is lost:
    // coins outside 0 to 2,147,483,647 are clamped, of records repeating an id the first with
    // progress is kept, elements that are no picture record are kept aside under
    // "set_aside_picture_infos", and records of pictures not in the catalogue are written back
    // after the played ones; each repair is a warning, and the file they came from does not
    // become the backup.
    void LoadSaveData(bool exists, const JSONNode& saveData) override;
    // The record must be an object whose "picture_infos", when present, is a list and whose
    // "currency_amount", when present, is a number; the save manager sets any other aside as
    // unreadable and reads the backup.
    std::string CheckSaveShape(const JSONNode& saveData) const override;
    // Whether the load found pictures to play. Without any (the assets folder is missing, empty or
    // unreadable) the game is not saved at all, so that the player's records and the backup stay
    // as they are for a run that can read them.
    bool HasCatalogue() const { return hasCatalogue; }
    bool ShouldSave() const override { return hasCatalogue; }

    // ---- Level set-up hooks (the level flow composes SetupLevel and Clear from these) ----

    // Makes a picture the level on screen (it must outlive its time there: catalogue pictures do).
    void SetActivePictureInfo(PictureInformation* pictureInfo) { activePictureInfo = pictureInfo; }
    // Builds the level's textures and shows them: the mask (switched off when there is none), the
    // grey picture at full opacity and the coloured picture. No texture controller logs an error
    // and leaves the level without textures.
    void LoadLevelTextures(const PictureInformation& pictureInfo);
    // Starts SetupPictureArea, stopping a set-up still waiting for its frame.
    void StartPictureAreaSetup(const PictureInformation& pictureInfo);
    // Resets the scroll area's content, returns every grid line to the pool (the glass's too) and
    // hides the grid until the next zoom.
    void ClearPictureArea();
    // Releases the level's textures except the grey picture and empties the list; the images stop
    // showing them.
    void ReleaseGameTextures();

    void RemapReferences(const CloneMap& map) override;

protected:
    // Builds the picture layers, the magnifying glass and the grid-line pool, binds the scroll
    // area and palette bar, prices the buttons, then loads the save record.
    void OnInitialize() override;
    // Shows the cells painted during the frame, and keeps an armed power-up's one-shot tap armed.
    void OnEndOfFrame() override;

private:
    // Shows a texture in an image, switching the image off while there is none: an image without
    // a texture would draw a plain white quad over the picture.
    static void ShowTexture(UIImage* image, const TexturePtr& texture);
    // An image for a picture layer: no texture yet, and no touches (the scroll area takes them).
    static UIImage* AddLayerImage(SceneObject& object);

    // Creation
    void CreatePictureContentObjects();
    SceneObject& CreateContainerObj(const std::string& containerName, SceneObject& parent);
    ColorNumbersText* CreateColorNumbersText(SceneObject& parent);
    void CreateGridLinePool();
    void CreateMagnifyingGlass();
    void BindInput();
    void CreateHelperObjects();

    // Helpers
    void CountWrongCells();
    void UpdateClearWrongCellsButton();
    // Forgets the cleared level's marks, pulse and pending colour change.
    void ClearHelpers();

    // Level flow: the closing handlers of the level popups. No answer, an answer of another type
    // than LevelPopupAnswer (logged) and an action that asks for nothing (logged) do nothing.
    void OnItemPopupClosed(PictureInformation& pictureInfo, bool cancelled, const PopupData& outData);
    void OnLockedPopupClosed(PictureInformation& pictureInfo, bool cancelled);

    // Painting
    // Whether there is an active picture and its file parses.
    bool ActivePictureLoaded();
    // Whether the active picture is loaded and (x, y) lies on it.
    bool IsOnActivePicture(int x, int y);
    // Uploads the coloured texture and rebuilds the numbers if cells were painted since last time,
    // and plays the frame's painting sound.
    void FlushPaintedCells();
    void PlayPendingSound();
    // Fraction of the zoom range reached, 0 at MinZoom and 1 at MaxZoom.
    float ZoomFraction() const;
    void ShowMagnifyingGlass(bool visible);

    // Level textures: mask, grey and coloured, and the overlays of the colours selected last
    std::vector<TexturePtr> gameTextures;
    SelectionOverlays selectionOverlays;
    TexturePtr selectionTexture;
    int32_t selectedColorIndex = -1;
    PowerUp selectedPowerUp = PowerUp::None;
    // Set by painting, cleared when the frame's paint is shown.
    bool coloredTextureDirty = false;
    bool numbersDirty = false;
    // What painting achieved this frame, strongest last; a bomb of a hundred cells is one sound.
    enum class PaintSound { None, RightCell, ColorComplete, LevelComplete };
    PaintSound pendingSound = PaintSound::None;
    // Cells of the level painted wrongly, counted at set-up and kept by painting.
    int wrongCellCount = 0;
    // The selected colour was finished during a drag: the next one is selected when it ends.
    bool advancePending = false;
    std::optional<Pos> lastFoundCell;
    CellGlyphMarks* wrongCellMarks = nullptr;
    CellGlyphMarks* patternMarks = nullptr;

    // Picture area objects
    SceneObject* pictureContentArea = nullptr;
    UIMask* pictureContentMask = nullptr;
    UIImage* pictureMaskImage = nullptr;
    UIImage* grayscaleImage = nullptr;
    UIImage* selectionImage = nullptr;
    GroupAlpha* gridLineContainer = nullptr;
    GridLines* gridLines = nullptr;
    UIImage* coloredImage = nullptr;
    ColorNumbersText* colorNumbersText = nullptr;
    SceneObject* gridLineTemplate = nullptr;
    std::unique_ptr<ObjectPool> gridLinePool;
    RoutineHandle pictureAreaSetup;
    // The finished picture's reveal, ending in its popup; stopped when the level is cleared.
    RoutineHandle completionReveal;
    Routine RevealCompletedPicture(LevelCompletePopupData data);

    // Magnifying glass objects
    SceneObject* magnifyingPictureContent = nullptr;
    UIImage* magnifyingPictureMaskImage = nullptr;
    UIMask* magnifyingPictureMask = nullptr;
    UIImage* magnifyingSelectionImage = nullptr;
    SceneObject* magnifyingGlassGridLineContainer = nullptr;
    UIImage* magnifyingColoredImage = nullptr;
    ColorNumbersText* magnifyingColorNumbersText = nullptr;
    std::vector<SceneObject*> magnifyingGlassGridLines;

    // Catalogue, coins and the level on screen
    PictureCatalogue catalogue;
    bool saveDataLoaded = false;
    bool hasCatalogue = false;
    // Elements of a saved "picture_infos" that are no picture record, kept to be written back.
    std::vector<SaveRecord> setAsidePictureInfos;
    // Played pictures with a progress kept aside, at the last save or the load.
    std::size_t progressSetAsideBefore = 0;
    // Holds the backup when more played pictures have a progress kept aside than before.
    void HoldBackupForProgressSetAside();
    PictureInformation* activePictureInfo = nullptr;
    int32_t currencyAmount = 0;
    int32_t numLevelsPlayed = 0;
};

} // namespace Tovan::Hueset
