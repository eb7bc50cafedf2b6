// The save record "game": every played picture's own record in played order and the coins. Loading
// it is also when the catalogue is built, since saved records are matched to pictures by id.
#include "game/GameController.h"
#include "picture/CustomPictureFolder.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

namespace Tovan::Hueset {

namespace {

// Turns the running game into its "game" record and back. Save builds the record as a tree and
// WriteSave streams it, and both put out the same keys in the same order: played pictures followed
// by the absent records in one list, then the coins, then the set-aside elements if there are
// some. LoadSaveData has to run before either of them, because it supplies the coins, the
// set-aside list, the built catalogue and the count that later saves compare against.
constexpr const char* kSetAsideKey = "set_aside_picture_infos";

// Entries are dereferenced without a check, so the list must hold no null pointers.
std::size_t CountProgressSetAside(const std::vector<PictureInformation*>& pictures) {
    return static_cast<std::size_t>(
        std::count_if(pictures.begin(), pictures.end(),
                      [](PictureInformation* picture) { return picture->HasSetAsideProgress(); }));
}

} // namespace

// Asks for a hold only when more played pictures have set-aside progress than at the last check.
// Going from 2 to 3 asks once; the next save, still at 3, does not ask again.
void GameController::HoldBackupForProgressSetAside() {
    std::size_t count = CountProgressSetAside(catalogue.PlayedPictureInfos());
    if (count > progressSetAsideBefore) {
        HoldBackupAfterRepairs();
    }
    // Stored when the count falls as well: after a drop from 3 to 1, a rise to 2 counts as new.
    progressSetAsideBefore = count;
}

SaveRecord GameController::Save() {
    HoldBackupForProgressSetAside();
    const std::vector<SaveRecord>& absent = catalogue.AbsentPictureRecords();
    SaveRecord pictureInfos = SaveRecord::array();
    pictureInfos.get_ref<SaveRecord::array_t&>().reserve(catalogue.PlayedPictureInfos().size() +
                                                         absent.size());
    for (PictureInformation* picture : catalogue.PlayedPictureInfos()) {
        pictureInfos.push_back(picture->GetSaveData());
    }
    // These share the list with the played pictures and come after them, so the played order stays
    // intact and the next load finds both under one key.
    for (const SaveRecord& record : absent) {
        pictureInfos.push_back(record);
    }
    SaveRecord record = SaveRecord::object();
    // Room for every key first: the record's keys live in a vector whose entries are copied, not
    // moved, when it grows, and a copy of "picture_infos" is a copy of every played picture's grid.
    record.get_ref<SaveRecord::object_t&>().reserve(3);
    // The move hands over the whole array without copying its grids; pictureInfos must not be read
    // after this.
    record["picture_infos"] = std::move(pictureInfos);
    record["currency_amount"] = currencyAmount;
    // The key is left out when there is nothing to keep; loading accepts its absence without a
    // warning or a repair.
    if (!setAsidePictureInfos.empty()) {
        record[kSetAsideKey] = setAsidePictureInfos;
    }
    return record;
}

// Writes picture by picture into the writer, so no second copy of all the grids has to be held in
// a tree. A key added here must be added to Save too, where the reserved room for three keys has
// to grow with it.
bool GameController::WriteSave(SaveRecordWriter& writer) {
    HoldBackupForProgressSetAside();
    writer.BeginObject();
    writer.Key("picture_infos");
    writer.BeginArray();
    for (PictureInformation* picture : catalogue.PlayedPictureInfos()) {
        picture->WriteSaveData(writer);
    }
    for (const SaveRecord& record : catalogue.AbsentPictureRecords()) {
        writer.Record(record);
    }
    writer.EndArray();
    writer.Key("currency_amount");
    writer.Int(currencyAmount);
    if (!setAsidePictureInfos.empty()) {
        writer.Key(kSetAsideKey);
        writer.BeginArray();
        for (const SaveRecord& element : setAsidePictureInfos) {
            writer.Record(element);
        }
        writer.EndArray();
    }
    writer.EndObject();
    return true;
}

// Returns the first mismatch found, or an empty string when the shape is accepted. Absent keys
// pass, and only the outer types are looked at: list elements are sorted out by LoadSaveData,
// which also drops a mistyped set-aside list with a warning instead of having the record refused
// here.
std::string GameController::CheckSaveShape(const JSONNode& saveData) const {
    if (!saveData.IsObject()) {
        return "the record is not an object";
    }
    if (JSONNode pictureInfos = saveData["picture_infos"];
        !pictureInfos.IsAbsent() && !pictureInfos.IsArray()) {
        return "picture_infos is not a list";
    }
    if (JSONNode coins = saveData["currency_amount"]; !coins.IsAbsent() && !coins.IsNumber()) {
        return "currency_amount is not a number";
    }
    return {};
}

// Without an existing record the player gets the starting coins, and the catalogue is still built,
// from an empty set of saved records.
void GameController::LoadSaveData(bool exists, const JSONNode& saveData) {
    // One load per controller: a second pass would append the set-aside elements again and
    // overwrite coins earned or spent since the first.
    if (saveDataLoaded) {
        Log::Warning("[GameController] LoadSaveData: the record was loaded already; ignored");
        return;
    }
    saveDataLoaded = true;
    PictureCatalogue::SavedRecords saved;
    bool repaired = false;
    if (exists) {
        saved = PictureCatalogue::SavedRecords::FromPictureInfos(saveData["picture_infos"]);
        repaired = !saved.setAside.empty() || saved.duplicatesDropped > 0 || saved.mistypedRecords > 0;
        if (JSONNode aside = saveData[kSetAsideKey]; !aside.IsAbsent() && !aside.IsArray()) {
            Log::Warning("[GameController] LoadSaveData: The saved {} is not a list; it is dropped.",
                         kSetAsideKey);
            repaired = true;
        }
        for (const JSONNode& element : saveData[kSetAsideKey].AsArray()) {
            if (std::optional<SaveRecord> kept = PictureCatalogue::WritableCopy(element)) {
                setAsidePictureInfos.push_back(std::move(*kept));
            }
        }
        // Elements set aside by this load go after those kept from earlier ones, so the list grows
        // in order from run to run.
        std::move(saved.setAside.begin(), saved.setAside.end(), std::back_inserter(setAsidePictureInfos));
        std::int64_t coins = saveData["currency_amount"].AsLong();
        // Clamped in 64 bits before narrowing: 3000000000 becomes 2147483647, where a direct cast
        // would not keep the value, and -5 becomes 0.
        std::int64_t clamped = std::clamp<std::int64_t>(coins, 0, std::numeric_limits<int32_t>::max());
        if (clamped != coins) {
            Log::Warning(
                "[GameController] LoadSaveData: The saved coins {} are out of range; the player has {}.",
                saveData["currency_amount"].AsString(), clamped);
            repaired = true;
        }
        currencyAmount = static_cast<int32_t>(clamped);
    } else {
        currencyAmount = startingCurrency;
    }
    // Created pictures live in the player's data folder; a scene without one has none.
    std::vector<TextAsset> createdPictures;
    if (const auto* paths = GetScene().Service<DataPaths>();
        paths != nullptr && !paths->DataFolder().empty()) {
        createdPictures = CustomPictureFolder::GetUserCreatedPictureFiles(
            CustomPictureFolder::FolderIn(paths->DataFolder()));
    }
    catalogue.Build(categoryInfos, saved, createdPictures);
    // Counted after the build, so progress already set aside by then is the baseline and the first
    // save reacts only to what is added later.
    progressSetAsideBefore = CountProgressSetAside(catalogue.PlayedPictureInfos());
    // Pictures whose files could not be read are only cards that cannot be opened: a catalogue of
    // nothing else is as good as none (its pictures folder is gone, say).
    hasCatalogue = std::any_of(catalogue.PictureInfos().begin(), catalogue.PictureInfos().end(),
                               [](const PictureInformation* picture) { return picture->IsFileRead(); });
    if (!hasCatalogue) {
        Log::Error(
            "[GameController] LoadSaveData: There are no pictures: the picture catalogue is missing or "
            "unreadable. Nothing is saved this run, so the saved game stays as it is.");
    }
    if (repaired) {
        HoldBackupAfterRepairs();
    }
}

} // namespace Tovan::Hueset
