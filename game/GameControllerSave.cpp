// The save record "game": every played picture's own record in played order and the coins. Loading
// it is also when the catalogue is built, since saved records are matched to pictures by id.
#include "game/GameController.h"
#include "picture/CustomPictureFolder.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/scene/Scene.h"

namespace Tovan::Hueset {

SaveRecord GameController::Save() {
    SaveRecord pictureInfos = SaveRecord::array();
    pictureInfos.get_ref<SaveRecord::array_t&>().reserve(catalogue.PlayedPictureInfos().size());
    for (PictureInformation* picture : catalogue.PlayedPictureInfos()) {
        pictureInfos.push_back(picture->GetSaveData());
    }
    SaveRecord record = SaveRecord::object();
    // Room for both keys first: the record's keys live in a vector whose entries are copied, not
    // moved, when it grows, and a copy of "picture_infos" is a copy of every played picture's grid.
    record.get_ref<SaveRecord::object_t&>().reserve(2);
    record["picture_infos"] = std::move(pictureInfos);
    record["currency_amount"] = currencyAmount;
    return record;
}

bool GameController::WriteSave(SaveRecordWriter& writer) {
    writer.BeginObject();
    writer.Key("picture_infos");
    writer.BeginArray();
    for (PictureInformation* picture : catalogue.PlayedPictureInfos()) {
        picture->WriteSaveData(writer);
    }
    writer.EndArray();
    writer.Key("currency_amount");
    writer.Int(currencyAmount);
    writer.EndObject();
    return true;
}

void GameController::LoadSaveData(bool exists, const JSONNode& saveData) {
    if (saveDataLoaded) {
        Log::Warning("[GameController] LoadSaveData: the record was loaded already; ignored");
        return;
    }
    saveDataLoaded = true;
    PictureCatalogue::SavedRecords saved;
    if (exists) {
        saved = PictureCatalogue::SavedRecords::FromPictureInfos(saveData["picture_infos"]);
        currencyAmount = saveData["currency_amount"].AsInt();
    } else {
        currencyAmount = startingCurrency;
    }
    // Created pictures live in the player's data folder; a scene without one has none.
    std::vector<std::string> createdPictures;
    if (const auto* paths = GetScene().Service<DataPaths>();
        paths != nullptr && !paths->DataFolder().empty()) {
        createdPictures = CustomPictureFolder::GetUserCreatedPictureContents(
            CustomPictureFolder::FolderIn(paths->DataFolder()));
    }
    catalogue.Build(categoryInfos, saved, createdPictures);
}

} // namespace Tovan::Hueset
