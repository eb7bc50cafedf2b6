// Building the catalogue from the category files, the saved per-picture records and the pictures
// the player created, and the two changes the lists see during play.
#include "picture/PictureCatalogue.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace Tovan::Hueset {

namespace {

void DropNulls(SaveRecord& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                it = value.erase(it);
            } else {
                DropNulls(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (SaveRecord& child : value) {
            if (child.is_null()) {
                child = 0;
            } else {
                DropNulls(child);
            }
        }
    }
}

// The keys of a picture record whose values are not of the type the record's reader takes, in
// the record's own words: flags are booleans, orders are texts and a kept-aside progress is an
// object. An absent key is no fault; the progress grids are checked against their picture later.
std::string MistypedKeys(const JSONNode& record) {
    std::string keys;
    auto check = [&](const char* key, bool fits) {
        if (!record[key].IsAbsent() && !fits) {
            keys += keys.empty() ? key : std::string(", ") + key;
        }
    };
    for (const char* flag : {"has_progress", "completed", "unlocked"}) {
        check(flag, record[flag].IsBool());
    }
    for (const char* order : {"paint_order", "replay"}) {
        check(order, record[order].IsString());
    }
    check("set_aside_progress", record["set_aside_progress"].IsObject());
    return keys;
}

} // namespace

std::optional<SaveRecord> PictureCatalogue::WritableCopy(const JSONNode& node) {
    if (node.IsNull()) {
        return std::nullopt;
    }
    SaveRecord copy = *node.Value();
    DropNulls(copy);
    return copy;
}

PictureCatalogue::SavedRecords
PictureCatalogue::SavedRecords::FromPictureInfos(const JSONNode& pictureInfos) {
    SavedRecords saved;
    int index = 0;
    for (const JSONNode& element : pictureInfos.AsArray()) {
        const int position = index++;
        if (!element.IsObject() || !element["id"].IsString() || element["id"].AsString().empty()) {
            std::optional<SaveRecord> kept = WritableCopy(element);
            Log::Warning("[PictureCatalogue] SavedRecords: Element {} of picture_infos is no picture record "
                         "(an object with a text id); {}.",
                         position, kept ? "it is kept aside in the save" : "it holds nothing to keep");
            if (kept) {
                saved.setAside.push_back(std::move(*kept));
            }
            continue;
        }
        std::string id = element["id"].AsString();
        if (std::string mistyped = MistypedKeys(element); !mistyped.empty()) {
            ++saved.mistypedRecords;
            Log::Warning("[PictureCatalogue] SavedRecords: The record of \"{}\" (element {}) holds values of "
                         "the wrong type in {}; they read as empty.",
                         id, position, mistyped);
        }
        auto [known, added] = saved.records.try_emplace(id, element);
        if (added) {
            saved.ids.push_back(std::move(id));
            continue;
        }
        // The painting is what a player would miss; of the records of one id keep the first that
        // has some.
        bool replaces = !known->second["has_progress"].AsBool() && element["has_progress"].AsBool();
        if (replaces) {
            known->second = element;
        }
        ++saved.duplicatesDropped;
        Log::Warning(
            "[PictureCatalogue] SavedRecords: The picture \"{}\" is saved more than once; element {} "
            "is {}.",
            id, position, replaces ? "kept, being the first with progress" : "left out");
    }
    return saved;
}

std::unique_ptr<PictureInformation> PictureCatalogue::RecordOf(const TextAsset& file) {
    std::unique_ptr<PictureInformation> picture =
        file.IsRead() ? std::make_unique<PictureInformation>(file.text)
                      : std::make_unique<PictureInformation>(PictureInformation::UnreadableFile{
                            std::filesystem::path(file.name).stem().string(), file.readError});
    picture->SetSourceFile(file.name);
    return picture;
}

void PictureCatalogue::Build(std::vector<CategoryInfo> configured, const SavedRecords& saved,
                             const std::vector<TextAsset>& userCreatedPictureFiles) {
    records.clear();
    pictureInfos.clear();
    playedPictureInfos.clear();
    catalogueById.clear();
    absentPictureRecords.clear();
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
            std::unique_ptr<PictureInformation> picture = RecordOf(file);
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
    for (const TextAsset& file : userCreatedPictureFiles) {
        std::unique_ptr<PictureInformation> picture = RecordOf(file);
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

    for (std::size_t i = 0; i < saved.ids.size(); ++i) {
        if (played[i] == nullptr) {
            if (auto record = saved.records.find(saved.ids[i]); record != saved.records.end()) {
                if (std::optional<SaveRecord> kept = WritableCopy(record->second)) {
                    absentPictureRecords.push_back(std::move(*kept));
                }
            }
        }
    }
    if (!absentPictureRecords.empty()) {
        Log::Info("[PictureCatalogue] Build: {} saved pictures are not in the catalogue; their records are "
                  "kept for when they come back.",
                  absentPictureRecords.size());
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
