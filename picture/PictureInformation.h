// The record of one picture: its identity, unlock and award terms, grid of colour numbers, palette
// and the player's painting progress, parsed lazily from the picture file's text.
//
// Sections: construction and loading; picture properties (parse on first use); progress; paint
// order and replay; save record.
//
// Reading never needs a mutable record: what the file says is a cache behind the getters, filled
// by the first read that needs it, so a `const PictureInformation&` parses on demand. Only the
// player's state (progress, the finished and unlocked flags) changes through non-const calls.
//
// Threads: main thread only. Even a const read may parse and fill the cache, so two threads must
// not read one record at the same time, const or not; nothing here locks.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/JSONNode.h"
#include "platform/core/SaveRecord.h"
#include "platform/core/SaveRecordWriter.h"

#include <cstdint>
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

    // A picture whose file could not be read: there is no text to take an id from, so the id is
    // the one the caller knows (the file's name without its extension), and `reason` says why the
    // file was not read.
    struct UnreadableFile {
        std::string id;
        std::string reason;
    };
    // The record of such a file: it keeps its id and takes a saved record like any other, but never
    // parses, so it is refused (RefusalReason gives `reason`) and no level can start on it.
    explicit PictureInformation(UnreadableFile file);

    // Runs the full parse unless it has already succeeded. Returns whether the record is parsed; a
    // malformed file logs why and leaves the values read so far in place, and the next call
    // parses (and logs) again. The parse is also when a progress restored from the save is checked
    // against the grid (see LoadSaveData).
    bool LoadPictureFile() const;
    // Reads only the id from the first lines of the file, without touching the grid.
    void LoadIdFromPictureFile() const;
    // Runs the full parse unless it has already succeeded, as LoadPictureFile does. Empty when the
    // record is parsed; otherwise why the file is refused, in the parse's own words (the parse
    // logs them too, as it always does), or why the file could not be read.
    std::string RefusalReason() const;
    // Whether the file's text was read at all (false for an UnreadableFile record).
    bool IsFileRead() const { return !unreadable; }
    // Where the text came from, for log lines ("animals/cat.csv"); empty when nobody said.
    const std::string& SourceFile() const { return sourceFile; }
    void SetSourceFile(std::string name) { sourceFile = std::move(name); }
    // Whether the full parse has succeeded.
    bool IsFileLoaded() const { return isFileLoaded; }
    // Whether the id is known, from either read.
    bool IsIdLoaded() const { return isIdLoaded; }
    // The picture file's text without carriage returns.
    const std::string& FileContents() const { return fileContents; }

    // ---- Picture properties; all but Id run the full parse first ----

    // The picture's identity, unique within the catalogue. Never parses the grid.
    const std::string& Id() const;
    // Number of columns.
    int XCells() const;
    // Number of rows.
    int YCells() const;
    // The colour number of every cell: an index into Colors(), or -1 for a blank cell. After a
    // successful parse the grid is exactly XCells() by YCells() and every number fits the palette.
    const CellGrid& ColorNumbers() const;
    // The palette in file order; alpha is always 1.
    const std::vector<Color>& Colors() const;
    // Whether at least one cell is blank (-1).
    bool HasBlankCells() const;
    // The cells that carry a colour number (every cell but the blank ones); 0 when the file is
    // refused. Counted once, when the file is read.
    int64_t NumberedCellCount() const;
    // The numbered cells not yet painted right: all of them without progress. 0 when the file is
    // refused. Sums the per-colour counts, so it costs nothing like a pass over the grid.
    int64_t CellsLeft() const;
    // Locked in the file and not yet bought by the player.
    bool IsLocked() const;
    // Coin price of unlocking.
    int UnlockAmount() const;
    // Whether completing the picture earns coins.
    bool AwardOnComplete() const;
    // Coins earned on completion.
    int AwardAmount() const;

    // ---- Progress ----

    // Whether painting progress exists (never parses). A progress restored from the save counts
    // until the parse finds that it does not fit (see LoadSaveData).
    bool HasProgress() const { return hasProgress; }
    // The painting state of every cell: its own number while unpainted, -1 once painted correctly
    // (and for blank cells), another colour index when painted wrongly. Creates fresh progress
    // first when there is none. Painting writes single cells in place.
    CellGrid& Progress();
    // The same grid read from a const record: the progress when there is one, otherwise the
    // grid a fresh start would make (every cell its own number), without starting the picture.
    const CellGrid& Progress() const;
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

    // ---- Paint order and replay ----

    // The cells painted correctly in the current progress, as indexes x + y × XCells() in the
    // order they turned correct. Empty without progress; emptied with the progress (restart,
    // delete, completion) and by a fresh start. Cells painted before the order was kept (saves
    // of older versions) are missing from it.
    const std::vector<int>& PaintOrder() const { return paintOrder; }
    // Notes that cell (x, y) of the current progress has just been painted correctly. Does
    // nothing without progress or for a cell off the grid.
    void RecordPaintedCell(int x, int y);
    // The paint order of the last completion, kept after completion clears the progress so that
    // the finished picture can be replayed. Replaced by the next completion only: restarting or
    // deleting the progress of a finished picture leaves its replay, as it leaves it finished.
    const std::vector<int>& ReplayOrder() const { return replayOrder; }
    // Keeps the current paint order as the replay; called on completion, before the progress
    // (and with it the paint order) is cleared.
    void KeepReplay();

    // Whether the player has finished the picture at least once.
    bool Completed() const { return completed; }
    void SetCompleted(bool isComplete) { completed = isComplete; }
    // Records that the player bought the picture.
    void SetUnlocked() { unlocked = true; }

    // Whether the cached grey thumbnail is stale; set when progress changes, cleared by the
    // thumbnail cache when it rebuilds the thumbnail.
    bool ReloadGrayscale() const { return reloadGrayscale; }
    void SetReloadGrayscale(bool value) { reloadGrayscale = value; }
    // Clears the flag once the thumbnail is rebuilt. The flag is the thumbnail cache's note on
    // this record rather than part of the picture, so the cache clears it on a record it only reads.
    void MarkGrayscaleRebuilt() const { reloadGrayscale = false; }

    // ---- Save record (one element of the game record's "picture_infos") ----

    // "has_progress", then "progress" and "colors_left" when there is progress, then "id",
    // "completed" and "unlocked", then "paint_order" (with progress) and "replay" when they are
    // not empty, as PaintOrderText. Never parses the grid for a picture without progress.
    SaveRecord GetSaveData() const;
    // The same record written into `writer`, without building it: the text is the one
    // GetSaveData()'s record converts to. Never parses the grid for a picture without progress.
    void WriteSaveData(SaveRecordWriter& writer) const;
    // Restores progress and the completed and unlocked flags, without parsing the file. The
    // progress is checked against the grid when the file is parsed: one whose shape or values do
    // not fit is taken off the picture with a warning (the picture starts fresh) and kept aside,
    // written back under "set_aside_progress" after the other keys, and restored by a later run
    // whose picture file it fits while the picture has no progress of its own.
    void LoadSaveData(const JSONNode& saveData);
    // A "paint_order" or "replay" that does not read back is dropped with a warning; its progress
    // and flags are kept.
    // Whether a saved progress that did not fit the picture is kept aside.
    bool HasSetAsideProgress() const { return hasSetAsideProgress; }

private:
    bool ParsePictureFile() const;
    // Logs why the parse refuses the file, keeps it for RefusalReason and returns false.
    bool Refuse(std::string reason) const;
    bool ColorNumbersFitPalette() const;
    // Empty when `savedProgress` and `savedColorsLeft` fit the parsed picture, else the reason.
    std::string FindProgressMisfit(const CellGrid& savedProgress,
                                   const std::vector<int>& savedColorsLeft) const;
    // Right after a successful parse: sets aside a restored progress that does not fit and brings
    // back a set-aside one that now does.
    void CheckSavedProgress() const;

    std::string fileContents;
    std::string sourceFile;
    bool unreadable = false;
    // Why the last parse refused the file, or why it could not be read.
    mutable std::string refusalReason;
    // What the file says, read lazily: a cache of `fileContents`, so filling it from a const read
    // changes nothing a caller can tell apart, except that the reads after it are cheap.
    mutable bool isFileLoaded = false;
    mutable bool isIdLoaded = false;
    mutable std::string id;
    mutable int xCells = 0;
    mutable int yCells = 0;
    mutable CellGrid colorNumbers;
    mutable std::vector<Color> colors;
    mutable bool hasBlankCells = false;
    mutable int64_t blankCellCount = 0;
    mutable bool isLocked = false;
    mutable int unlockAmount = 0;
    mutable bool awardOnComplete = false;
    mutable int awardAmount = 0;
    // `progress` and `colorsLeft` are meaningful only while `hasProgress` is true. A progress
    // restored from the save is settled by the first parse, const read or not (set aside when it
    // does not fit the grid, so that nothing reads a grid of the wrong shape), which is why these
    // are mutable too; otherwise only painting and InitProgress change them.
    mutable bool hasProgress = false;
    mutable CellGrid progress;
    mutable std::vector<int> colorsLeft;
    bool unlocked = false;
    bool completed = false;
    mutable bool reloadGrayscale = false;
    // The progress came from the save and the grid has not been parsed to check it yet.
    mutable bool progressUnchecked = false;
    mutable bool hasSetAsideProgress = false;
    // Mutable because setting a misfit progress aside drops its order with it. Each order keeps
    // its save text beside it, grown cell by cell, so a save copies text instead of encoding
    // every cell again.
    mutable std::vector<int> paintOrder;
    mutable std::string paintOrderText;
    std::vector<int> replayOrder;
    std::string replayText;
    mutable CellGrid setAsideProgress;
    mutable std::vector<int> setAsideColorsLeft;
};

} // namespace Tovan::Hueset
