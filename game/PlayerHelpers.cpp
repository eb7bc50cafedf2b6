// The helpers' switches, the rolling painting speed and their record.
#include "game/PlayerHelpers.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Tovan::Hueset {

namespace {

// The record's key of each switch, in the order of Helper.
constexpr const char* kSwitchKeys[PlayerHelpers::kHelperCount] = {"find_next_cell", "auto_advance",
                                                                  "color_blind_aid", "wrong_cell_marks"};
// The average is kept as a whole number of hundredths, so a speed of 20 cells per minute is stored
// as 2000.
constexpr const char* kSpeedKey = "cells_per_minute_x100";

} // namespace

// Only the switches and the average are copied. The run being timed falls back to its initial
// values (runStart -1), so the copy's first painted cell starts a fresh run.
PlayerHelpers::PlayerHelpers(const PlayerHelpers& other)
    : Cloneable(other), switches(other.switches), cellsPerMinute(other.cellsPerMinute) {}

void PlayerHelpers::OnInitialize() {
    InitSave();
}

// Guards every use of a helper as an array index, since a Helper can be cast from any int32_t.
bool PlayerHelpers::Valid(Helper helper) {
    auto index = static_cast<int32_t>(helper);
    return index >= 0 && index < kHelperCount;
}

bool PlayerHelpers::DefaultOn(Helper helper) {
    return helper != Helper::ColorBlindAid;
}

bool PlayerHelpers::IsOn(Helper helper) const {
    return Valid(helper) && switches[static_cast<size_t>(helper)];
}

void PlayerHelpers::SetOn(Helper helper, bool isOn) {
    if (!Valid(helper)) {
        Log::Error("[PlayerHelpers] SetOn: there is no helper {}", static_cast<int32_t>(helper));
        return;
    }
    bool& current = switches[static_cast<size_t>(helper)];
    if (current == isOn) {
        return;
    }
    current = isOn;
    OnChanged.Emit(helper);
}

bool PlayerHelpers::IsHelperOn(Helper helper) {
    return Exists() ? Instance()->IsOn(helper) : DefaultOn(helper);
}

std::string PlayerHelpers::PatternFor(int colorIndex, const std::vector<std::string>& glyphs) {
    if (glyphs.empty() || colorIndex < 0) {
        return {};
    }
    size_t count = glyphs.size();
    const std::string& glyph = glyphs[static_cast<size_t>(colorIndex) % count];
    // With 12 glyphs, colour 25 takes glyph 25 % 12 = 1 and 25 / 12 + 1 = 3 rounds, so that glyph
    // is written three times.
    size_t rounds = static_cast<size_t>(colorIndex) / count + 1;
    std::string pattern;
    for (size_t i = 0; i < rounds; ++i) {
        pattern += glyph;
    }
    return pattern;
}

void PlayerHelpers::RecordPaintedCell(double time) {
    // A new run starts when none is being timed (runStart is -1), after too long a pause, or when
    // the clock has gone backwards, which would otherwise give a negative duration.
    if (runStart < 0 || time - lastCellTime > kPauseSeconds || time < lastCellTime) {
        runStart = time;
        runCells = 0;
    }
    lastCellTime = time;
    runCells += 1;
    double seconds = time - runStart;
    if (seconds < kSampleSeconds) {
        return;
    }
    // The first cell of a run only starts its clock, so a run of n cells timed over t seconds paints
    // n - 1 cells in t.
    double sample = static_cast<double>(runCells - 1) * 60.0 / seconds;
    // Moves the average a quarter of the way to the sample: 16 cells over 30 seconds give 15 * 60
    // / 30 = 30, which takes an average of 20 to 22.5.
    cellsPerMinute = cellsPerMinute + kSampleWeight * (sample - cellsPerMinute);
    // The cell that closes this run also opens the next one, so the time up to the following cell
    // is still counted.
    runStart = time;
    runCells = 1;
}

namespace {

int MinutesAt(int64_t cells, double cellsPerMinute) {
    if (cells <= 0) {
        return 0;
    }
    // A speed of zero or less would break the division, so the default stands in for it.
    double speed = cellsPerMinute > 0 ? cellsPerMinute : PlayerHelpers::kDefaultCellsPerMinute;
    double minutes = std::ceil(static_cast<double>(cells) / speed);
    // The upper bound keeps the value within int before the cast. At 20 cells per minute, 45 cells
    // take 2.25 minutes and are reported as 3.
    return static_cast<int>(std::clamp(minutes, 1.0, 1e9));
}

} // namespace

int PlayerHelpers::MinutesFor(int64_t cells) const {
    return MinutesAt(cells, cellsPerMinute);
}

int PlayerHelpers::EstimateMinutes(int64_t cells) {
    return MinutesAt(cells, Exists() ? Instance()->CellsPerMinute() : kDefaultCellsPerMinute);
}

SaveRecord PlayerHelpers::Save() {
    SaveRecord record = SaveRecord::object();
    for (int i = 0; i < kHelperCount; ++i) {
        record[kSwitchKeys[i]] = switches[static_cast<size_t>(i)];
    }
    record[kSpeedKey] = static_cast<int64_t>(std::llround(std::clamp(cellsPerMinute, 0.0, 1e7) * 100));
    return record;
}

// Writes the switches directly rather than through SetOn, so loading does not raise OnChanged.
void PlayerHelpers::LoadSaveData(bool exists, const JSONNode& saveData) {
    for (int i = 0; i < kHelperCount; ++i) {
        auto helper = static_cast<Helper>(i);
        JSONNode node = exists ? saveData[kSwitchKeys[i]] : JSONNode{};
        switches[static_cast<size_t>(i)] = node.IsBool() ? node.AsBool() : DefaultOn(helper);
    }
    // Reset first, so a record without a usable speed cannot leave an earlier average in place.
    cellsPerMinute = kDefaultCellsPerMinute;
    if (exists) {
        int64_t speed = saveData[kSpeedKey].AsLong();
        if (speed > 0) {
            cellsPerMinute = static_cast<double>(speed) / 100.0;
        }
    }
}

} // namespace Tovan::Hueset
