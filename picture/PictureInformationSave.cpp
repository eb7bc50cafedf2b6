// The picture's own save record: written into the game record's "picture_infos" list and read
// back when the catalogue matches saved records to pictures by id.
#include "picture/PaintOrderText.h"
#include "picture/PictureInformation.h"
#include "picture/Pos.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Tovan::Hueset {

SaveRecord PictureInformation::GetSaveData() const {
    SaveRecord record = SaveRecord::object();
    // An ordered record copies (it cannot move) its entries when it grows, which would copy the
    // whole progress grid; room for every key up front avoids that.
    record.get_ref<SaveRecord::object_t&>().reserve(9);
    record["has_progress"] = hasProgress;
    if (hasProgress) {
        record["progress"] = progress;
        record["colors_left"] = colorsLeft;
    }
    record["id"] = Id();
    record["completed"] = completed;
    record["unlocked"] = unlocked;
    if (hasSetAsideProgress) {
        SaveRecord aside = SaveRecord::object();
        aside["progress"] = setAsideProgress;
        aside["colors_left"] = setAsideColorsLeft;
        record["set_aside_progress"] = std::move(aside);
    }
    if (hasProgress && !paintOrder.empty()) {
        record["paint_order"] = paintOrderText;
    }
    if (!replayOrder.empty()) {
        record["replay"] = replayText;
    }
    return record;
}

void PictureInformation::WriteSaveData(SaveRecordWriter& writer) const {
    writer.BeginObject();
    writer.Key("has_progress");
    writer.Bool(hasProgress);
    if (hasProgress) {
        writer.Key("progress");
        writer.BeginArray();
        for (const std::vector<int>& row : progress) {
            writer.Ints(row);
        }
        writer.EndArray();
        writer.Key("colors_left");
        writer.Ints(colorsLeft);
    }
    writer.Key("id");
    writer.String(Id());
    writer.Key("completed");
    writer.Bool(completed);
    writer.Key("unlocked");
    writer.Bool(unlocked);
    if (hasSetAsideProgress) {
        writer.Key("set_aside_progress");
        writer.BeginObject();
        writer.Key("progress");
        writer.BeginArray();
        for (const std::vector<int>& row : setAsideProgress) {
            writer.Ints(row);
        }
        writer.EndArray();
        writer.Key("colors_left");
        writer.Ints(setAsideColorsLeft);
        writer.EndObject();
    }
    if (hasProgress && !paintOrder.empty()) {
        writer.Key("paint_order");
        writer.String(paintOrderText);
    }
    if (!replayOrder.empty()) {
        writer.Key("replay");
        writer.String(replayText);
    }
    writer.EndObject();
}

namespace {

// A "progress" grid and its "colors_left" counts as saved, every value read as an integer.
void ReadProgress(const JSONNode& record, CellGrid& progress, std::vector<int>& colorsLeft) {
    progress.clear();
    colorsLeft.clear();
    for (const JSONNode& rowNode : record["progress"].AsArray()) {
        std::vector<int>& row = progress.emplace_back();
        row.reserve(static_cast<std::size_t>(rowNode.Count()));
        for (const JSONNode& cell : rowNode.AsArray()) {
            row.push_back(cell.AsInt());
        }
    }
    for (const JSONNode& count : record["colors_left"].AsArray()) {
        colorsLeft.push_back(count.AsInt());
    }
}

// The order saved under `key` and its text, or an empty pair (with a warning) when the text is
// damaged.
void ReadPaintOrder(const JSONNode& record, const char* key, const std::string& id, std::vector<int>& order,
                    std::string& text) {
    order.clear();
    text = record[key].AsString();
    if (text.empty()) {
        return;
    }
    std::optional<std::vector<int>> read = PaintOrderText::Decode(text);
    if (!read) {
        Log::Warning(
            "[PictureInformation] LoadSaveData: The saved \"{}\" of {} cannot be read; it is dropped.", key,
            id);
        text.clear();
        return;
    }
    order = std::move(*read);
}

} // namespace

void PictureInformation::LoadSaveData(const JSONNode& saveData) {
    if (saveData["has_progress"].AsBool()) {
        ReadProgress(saveData, progress, colorsLeft);
        hasProgress = true;
        // Checking needs the grid; the catalogue loads records while it reads ids only, so the
        // check waits for the parse, which comes before any painting.
        progressUnchecked = true;
    }
    if (JSONNode aside = saveData["set_aside_progress"]; aside.IsObject()) {
        ReadProgress(aside, setAsideProgress, setAsideColorsLeft);
        hasSetAsideProgress = true;
    }
    completed = saveData["completed"].AsBool();
    unlocked = saveData["unlocked"].AsBool();
    ReadPaintOrder(saveData, "paint_order", Id(), paintOrder, paintOrderText);
    if (!hasProgress) {
        paintOrder.clear();
        paintOrderText.clear();
    }
    ReadPaintOrder(saveData, "replay", Id(), replayOrder, replayText);
    if (isFileLoaded) {
        CheckSavedProgress();
    }
}

void PictureInformation::CheckSavedProgress() const {
    if (progressUnchecked) {
        progressUnchecked = false;
        // Painting later writes into this grid by the picture's own coordinates, so a grid from an
        // older version of the file, or a damaged save, must not be taken as it is; kept aside, it
        // comes back with a picture file it fits.
        if (std::string misfit = FindProgressMisfit(progress, colorsLeft); !misfit.empty()) {
            Log::Warning("[PictureInformation] LoadPictureFile: The saved progress of {} does not fit the "
                         "picture ({}); it is kept aside in the save and the picture starts fresh.",
                         Id(), misfit);
            setAsideProgress = std::move(progress);
            setAsideColorsLeft = std::move(colorsLeft);
            hasSetAsideProgress = true;
            hasProgress = false;
            progress.clear();
            colorsLeft.clear();
            // Its indexes count cells of another grid.
            paintOrder.clear();
            paintOrderText.clear();
            return;
        }
    }
    if (hasSetAsideProgress && !hasProgress &&
        FindProgressMisfit(setAsideProgress, setAsideColorsLeft).empty()) {
        Log::Info(
            "[PictureInformation] LoadPictureFile: The progress of {} kept aside fits the picture again; "
            "it is restored.",
            Id());
        progress = std::move(setAsideProgress);
        colorsLeft = std::move(setAsideColorsLeft);
        hasProgress = true;
        hasSetAsideProgress = false;
        setAsideProgress.clear();
        setAsideColorsLeft.clear();
    }
}

std::string PictureInformation::FindProgressMisfit(const CellGrid& savedProgress,
                                                   const std::vector<int>& savedColorsLeft) const {
    if (!LoadPictureFile()) {
        return "the picture file is malformed";
    }
    if (savedProgress.size() != static_cast<std::size_t>(yCells)) {
        return fmt::format("{} rows instead of {}", savedProgress.size(), yCells);
    }
    const int paletteSize = static_cast<int>(colors.size());
    if (savedColorsLeft.size() != colors.size()) {
        return fmt::format("{} colour counts instead of {}", savedColorsLeft.size(), paletteSize);
    }
    std::vector<int> expectedLeft(colors.size(), 0);
    for (int y = 0; y < yCells; ++y) {
        const auto& savedRow = savedProgress[static_cast<std::size_t>(y)];
        if (savedRow.size() != static_cast<std::size_t>(xCells)) {
            return fmt::format("row {} has {} cells instead of {}", y, savedRow.size(), xCells);
        }
        for (int x = 0; x < xCells; ++x) {
            int number = colorNumbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            int state = savedRow[static_cast<std::size_t>(x)];
            if (state < -1 || state >= paletteSize || (number == -1 && state != -1)) {
                return fmt::format("cell {} holds {}", Pos(x, y).ToString(), state);
            }
            if (number != -1 && state != -1) {
                ++expectedLeft[static_cast<std::size_t>(number)];
            }
        }
    }
    if (expectedLeft != savedColorsLeft) {
        return "the colour counts do not match the cells";
    }
    return {};
}

} // namespace Tovan::Hueset
