// Building the catalogue from the category files, the saved per-picture records and the pictures
// the player created, and the two changes the lists see during play.
#include "picture/PictureCatalogue.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Tovan::Hueset {

PictureCatalogue::SavedRecords
PictureCatalogue::SavedRecords::FromPictureInfos(const JSONNode& pictureInfos) {
    SavedRecords saved;
    for (const JSONNode& element : pictureInfos.AsArray()) {
        std::string id = element["id"].AsString();
        saved.records.insert_or_assign(id, element);
        saved.ids.push_back(std::move(id));
    }
    return saved;
}

void PictureCatalogue::Build(std::vector<CategoryInfo> configured, const SavedRecords& saved,
                             const std::vector<std::string>& userCreatedPictureContents) {
    records.clear();
    pictureInfos.clear();
    playedPictureInfos.clear();
    catalogueById.clear();
    categoryInfos = std::move(configured);

    std::unordered_map<std::string, std::size_t> firstSavedIndex;
    firstSavedIndex.reserve(saved.ids.size());
    for (std::size_t i = 0; i < saved.ids.size(); ++i) {
        firstSavedIndex.emplace(saved.ids[i], i);
    }
    std::vector<PictureInformation*> played(saved.ids.size(), nullptr);
    // Applies the picture's saved record, if it has one, and gives it its place in the played list.
    auto restore = [&](PictureInformation& picture, const std::string& id) {
        auto record = saved.records.find(id);
        if (record == saved.records.end()) {
            return false;
        }
        picture.LoadSaveData(record->second);
        // A record map filled without its id list has no place for the picture; it keeps its record.
        if (auto index = firstSavedIndex.find(id); index != firstSavedIndex.end()) {
            played[index->second] = &picture;
        }
        return true;
    };

    // Which file each catalogue id came from, to tell a picture listed twice from two files that
    // clash by id.
    std::unordered_map<std::string, const std::string*> fileOfId;
    for (CategoryInfo& category : categoryInfos) {
        category.PictureInfos.clear();
        category.PictureInfos.reserve(category.pictureFiles.size());
        for (const TextAsset& file : category.pictureFiles) {
            auto picture = std::make_unique<PictureInformation>(file.text);
            std::string id = picture->Id();
            if (auto known = catalogueById.find(id); known != catalogueById.end()) {
                const std::string& firstFile = *fileOfId.at(id);
                if (firstFile != file.name) {
                    Log::Warning("[PictureCatalogue] Build: {} has the id \"{}\" of {}; the category \"{}\" "
                                 "shows the picture of {}.",
                                 file.name, id, firstFile, category.id, firstFile);
                }
                category.PictureInfos.push_back(known->second);
                continue;
            }
            PictureInformation* kept = Keep(std::move(picture));
            restore(*kept, id);
            pictureInfos.push_back(kept);
            category.PictureInfos.push_back(kept);
            fileOfId.emplace(id, &file.name);
            catalogueById.emplace(std::move(id), kept);
        }
    }

    int createdRestored = 0;
    for (const std::string& contents : userCreatedPictureContents) {
        auto picture = std::make_unique<PictureInformation>(contents);
        std::string id = picture->Id();
        if (catalogueById.contains(id)) {
            Log::Warning("[PictureCatalogue] Build: The created picture \"{}\" has the id of a catalogue "
                         "picture; both share its saved record and the created one takes its place in the "
                         "played list.",
                         id);
        }
        // Only a created picture that was saved can be listed anywhere; the others are not kept.
        if (restore(*picture, id)) {
            Keep(std::move(picture));
            ++createdRestored;
        }
    }

    std::size_t missing = 0;
    for (const auto& [id, index] : firstSavedIndex) {
        missing += played[index] == nullptr ? 1 : 0;
    }
    if (missing > 0) {
        Log::Info("[PictureCatalogue] Build: {} saved pictures no longer exist; their records are dropped.",
                  missing);
    }
    // Saved ids whose pictures are gone leave empty slots; dropping them keeps the saved order.
    playedPictureInfos.reserve(played.size());
    for (PictureInformation* picture : played) {
        if (picture != nullptr) {
            playedPictureInfos.push_back(picture);
        }
    }
    Log::Info("[PictureCatalogue] Build: {} categories, {} pictures, {} played of which {} created.",
              categoryInfos.size(), pictureInfos.size(), playedPictureInfos.size(), createdRestored);
}

PictureInformation* PictureCatalogue::FindPicture(const std::string& id) const {
    auto found = catalogueById.find(id);
    return found == catalogueById.end() ? nullptr : found->second;
}

bool PictureCatalogue::AddPlayedPicture(PictureInformation& picture) {
    // A picture from elsewhere could die while the list still points to it.
    bool owned =
        std::any_of(records.begin(), records.end(), [&](const std::unique_ptr<PictureInformation>& record) {
            return record.get() == &picture;
        });
    if (!owned) {
        Log::Error(
            "[PictureCatalogue] AddPlayedPicture: The picture \"{}\" does not belong to the catalogue; "
            "it is not added.",
            picture.Id());
        return false;
    }
    if (std::find(playedPictureInfos.begin(), playedPictureInfos.end(), &picture) !=
        playedPictureInfos.end()) {
        return false;
    }
    playedPictureInfos.insert(playedPictureInfos.begin(), &picture);
    return true;
}

PictureInformation& PictureCatalogue::AddCreatedPicture(std::string_view contents) {
    PictureInformation* picture = Keep(std::make_unique<PictureInformation>(contents));
    if (catalogueById.contains(picture->Id())) {
        Log::Warning(
            "[PictureCatalogue] AddCreatedPicture: The created picture \"{}\" has the id of a catalogue "
            "picture; their saved records will clash.",
            picture->Id());
    }
    return *picture;
}

PictureInformation* PictureCatalogue::Keep(std::unique_ptr<PictureInformation> picture) {
    records.push_back(std::move(picture));
    return records.back().get();
}

} // namespace Tovan::Hueset
