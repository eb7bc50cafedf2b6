// The helpers a player can switch on and off in the settings popup (find the next cell, move on to
// the next colour, patterns for telling colours apart without hue, marks on wrong cells), and the
// player's own painting speed that the picture cards' time estimates come from. Saved as
// "player_helpers" at the save manager's moments, never at the moment something changes.
#pragma once

#include "persistence/SaveFile.h"
#include "persistence/SaveableManager.h"
#include "platform/scene/Signal.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Tovan::Hueset {

// One switchable helper; the values index the switches and never change.
enum class Helper : int32_t { FindNextCell = 0, AutoAdvance = 1, ColorBlindAid = 2, WrongCellMarks = 3 };

class PlayerHelpers : public Cloneable<PlayerHelpers, SaveableManager<PlayerHelpers>> {
public:
    static constexpr int kHelperCount = 4;
    // A painting pause longer than this ends a run of painting: the time between is not painting.
    static constexpr double kPauseSeconds = 10;
    // A run of painting is folded into the average once it holds this much painting time.
    static constexpr double kSampleSeconds = 30;
    // Weight of a new sample in the rolling average.
    static constexpr double kSampleWeight = 0.25;
    // The speed assumed before the player has painted a whole sample.
    static constexpr double kDefaultCellsPerMinute = 20;

    PlayerHelpers() = default;
    // A copy keeps the switches and the speed; it registers and loads its own record when created.
    PlayerHelpers(const PlayerHelpers& other);

    // ---- The switches ----

    // Whether a helper is on: as saved, or on a first run its default (the colour-blind aid off,
    // every other helper on).
    bool IsOn(Helper helper) const;
    // Switches a helper; raises OnChanged when that changed anything. A helper outside the list is
    // logged and ignored.
    void SetOn(Helper helper, bool isOn);
    // The default of a helper, also what a scene without this manager plays with.
    static bool DefaultOn(Helper helper);
    // Whether a helper is on in the current scene: the manager's switch when there is one, else the
    // default. Never creates the manager or logs.
    static bool IsHelperOn(Helper helper);
    // The pattern of colour `colorIndex` from a list of distinct glyphs: glyph i of the list, and
    // past its end the list again with the glyph repeated once more per round (colour 12 of a list
    // of 12 is the first glyph twice), so every colour's pattern differs. Empty for an empty list
    // or a negative index.
    static std::string PatternFor(int colorIndex, const std::vector<std::string>& glyphs);
    // Raised with the helper after a switch changed.
    Signal<Helper> OnChanged;

    // ---- Painting speed ----

    // Counts one correctly painted cell at `time` seconds of the scene's clock. Runs of painting
    // without a pause longer than kPauseSeconds are timed; each kSampleSeconds of them is folded
    // into the rolling average.
    void RecordPaintedCell(double time);
    // The rolling average of cells painted per minute; kDefaultCellsPerMinute until the first
    // sample.
    double CellsPerMinute() const { return cellsPerMinute; }
    // Minutes to paint `cells` cells at the player's speed, rounded up; 0 for no cells.
    int MinutesFor(int64_t cells) const;
    // The same from the current scene's manager, or at the default speed without one.
    static int EstimateMinutes(int64_t cells);

    // ---- Save record "player_helpers" ----

    std::string SaveId() const override { return "player_helpers"; }
    // {"find_next_cell", "auto_advance", "color_blind_aid", "wrong_cell_marks": booleans,
    //  "cells_per_minute_x100": the average in hundredths of a cell}, built fresh.
    SaveRecord Save() override;
    // With a record each switch is read from it, an absent key keeping its default; a speed that
    // is absent, zero or negative keeps the default speed. Without a record, the defaults.
    void LoadSaveData(bool exists, const JSONNode& saveData) override;
    std::string CheckSaveShape(const JSONNode& saveData) const override {
        return SaveFile::ObjectShape(saveData);
    }

protected:
    // Registers with the save manager and loads the switches.
    void OnInitialize() override;

private:
    static bool Valid(Helper helper);

    std::array<bool, kHelperCount> switches{true, true, false, true};
    double cellsPerMinute = kDefaultCellsPerMinute;
    // The run of painting being timed: when it started and its last cell, and its cells.
    double runStart = -1;
    double lastCellTime = -1;
    int64_t runCells = 0;
};

} // namespace Tovan::Hueset
