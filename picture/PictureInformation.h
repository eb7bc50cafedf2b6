// The record of one picture: its identity, unlock and award terms, grid of colour numbers, palette
// and the player's painting progress, parsed lazily from the picture file's text.
//
// Sections: construction and loading; picture properties (parse on first use); progress; save record.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/JSONNode.h"
#include "platform/core/SaveRecord.h"
#include "platform/core/SaveRecordWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Hueset {

// Rows indexed by y (0 = bottom row, the first grid row of the file), each a list indexed by x.
using CellGrid = std::vector<std::vector<int>>;

class PictureInformation {
public:
    // Largest number of columns or rows a picture file may declare; larger files are malformed.
    // Far above any picture the game ships or creates, small enough that a hostile file cannot make
    // the reader or the textures allocate without bound.
    static constexpr int MaxCellsPerSide = 1024;

    // ---- Construction and loading ----

    // Keeps the file's text with every carriage return removed; parses nothing.
    explicit PictureInformation(std::string_view content);

    // Runs the full parse unless it has already succeeded. Returns whether the record is parsed; a
    // malformed file logs why and leaves the values read so far in place, and the next call
    // parses (and logs) again. The parse is also when a progress restored from the save is checked
    // against the grid (see LoadSaveData).
    bool LoadPictureFile();
    // Reads only the id from the first lines of the file, without touching the grid.
    void LoadIdFromPictureFile();
    // Whether the full parse has succeeded.
    bool IsFileLoaded() const { return isFileLoaded; }
    // Whether the id is known, from either read.
    bool IsIdLoaded() const { return isIdLoaded; }
    // The picture file's text without carriage returns.
    const std::string& FileContents() const { return fileContents; }

    // ---- Picture properties; all but Id run the full parse first ----

    // The picture's identity, unique within the catalogue. Never parses the grid.
    const std::string& Id();
    // Number of columns.
    int XCells();
    // Number of rows.
    int YCells();
    // The colour number of every cell: an index into Colors(), or -1 for a blank cell. After a
    // successful parse the grid is exactly XCells() by YCells() and every number fits the palette.
    const CellGrid& ColorNumbers();
    // The palette in file order; alpha is always 1.
    const std::vector<Color>& Colors();
    // Whether at least one cell is blank (-1).
    bool HasBlankCells();
    // Locked in the file and not yet bought by the player.
    bool IsLocked();
    // Coin price of unlocking.
    int UnlockAmount();
    // Whether completing the picture earns coins.
    bool AwardOnComplete();
    // Coins earned on completion.
    int AwardAmount();

    // ---- Progress ----

    // Whether painting progress exists (never parses). A progress restored from the save counts
    // until the parse finds that it does not fit (see LoadSaveData).
    bool HasProgress() const { return hasProgress; }
    // The painting state of every cell: its own number while unpainted, -1 once painted correctly
    // (and for blank cells), another colour index when painted wrongly. Creates fresh progress
    // first when there is none. Painting writes single cells in place.
    CellGrid& Progress();
    // Per palette colour, the cells of that number not yet painted correctly. Creates fresh
    // progress first when there is none. Painting updates entries in place.
    std::vector<int>& ColorsLeft();
    // Builds fresh progress from the grid: every numbered cell unpainted. Does nothing (the parse
    // having logged why) when the file is malformed.
    void InitProgress();
    // Makes the progress absent and marks the grey thumbnail stale.
    void ClearProgress();
    // False without progress or for an index outside the palette; otherwise whether no cell of
    // that colour is left.
    bool IsColorComplete(int colorIndex) const;
    // False without progress; otherwise whether every colour is complete.
    bool IsLevelComplete() const;

    // Whether the player has finished the picture at least once.
    bool Completed() const { return completed; }
    void SetCompleted(bool isComplete) { completed = isComplete; }
    // Records that the player bought the picture.
    void SetUnlocked() { unlocked = true; }

    // Whether the cached grey thumbnail is stale; set when progress changes, cleared by the
    // thumbnail cache when it rebuilds the thumbnail.
    bool ReloadGrayscale() const { return reloadGrayscale; }
    void SetReloadGrayscale(bool value) { reloadGrayscale = value; }

    // ---- Save record (one element of the game record's "picture_infos") ----

    // "has_progress", then "progress" and "colors_left" when there is progress, then "id",
    // "completed" and "unlocked". Never parses the grid for a picture without progress.
    SaveRecord GetSaveData();
    // The same record written into `writer`, without building it: the text is the one
    // GetSaveData()'s record converts to. Never parses the grid for a picture without progress.
    void WriteSaveData(SaveRecordWriter& writer);
    // Restores progress and the completed and unlocked flags, without parsing the file. The
    // progress is checked against the grid when the file is parsed: one whose shape or values do
    // not fit is taken off the picture with a warning (the picture starts fresh) and kept aside,
    // written back under "set_aside_progress" after the other keys, and restored by a later run
    // whose picture file it fits while the picture has no progress of its own.
    void LoadSaveData(const JSONNode& saveData);
    // Whether a saved progress that did not fit the picture is kept aside.
    bool HasSetAsideProgress() const { return hasSetAsideProgress; }

private:
    bool ParsePictureFile();
    bool ColorNumbersFitPalette();
    // Empty when `savedProgress` and `savedColorsLeft` fit the parsed picture, else the reason.
    std::string FindProgressMisfit(const CellGrid& savedProgress, const std::vector<int>& savedColorsLeft);
    // Right after a successful parse: sets aside a restored progress that does not fit and brings
    // back a set-aside one that now does.
    void CheckSavedProgress();

    std::string fileContents;
    bool isFileLoaded = false;
    bool isIdLoaded = false;
    std::string id;
    int xCells = 0;
    int yCells = 0;
    CellGrid colorNumbers;
    std::vector<Color> colors;
    bool hasBlankCells = false;
    bool isLocked = false;
    int unlockAmount = 0;
    bool awardOnComplete = false;
    int awardAmount = 0;
    // `progress` and `colorsLeft` are meaningful only while `hasProgress` is true.
    bool hasProgress = false;
    CellGrid progress;
    std::vector<int> colorsLeft;
    bool unlocked = false;
    bool completed = false;
    bool reloadGrayscale = false;
    // The progress came from the save and the grid has not been parsed to check it yet.
    bool progressUnchecked = false;
    bool hasSetAsideProgress = false;
    CellGrid setAsideProgress;
    std::vector<int> setAsideColorsLeft;
};

} // namespace Tovan::Hueset
