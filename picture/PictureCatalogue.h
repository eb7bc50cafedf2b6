// The pictures the game offers: categories of built-in pictures, the flat list of every catalogue
// picture, and the player's played list, which also holds the pictures the player created.
//
// Sections: saved records; building; the lists; changes during play.
#pragma once

#include "picture/CategoryInfo.h"
#include "picture/PictureInformation.h"
#include "platform/core/JSONNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tovan::Hueset {

// A plain class with no scene behind it. The game controller owns one and builds it exactly once,
// from its LoadSaveData, because the saved per-picture records are attached while the ids are
// read:
//
//     PictureCatalogue::SavedRecords saved;
//     if (exists) saved = PictureCatalogue::SavedRecords::FromPictureInfos(saveData["picture_infos"]);
//     catalogue.Build(categoryInfos, saved, CustomPictureFolder::GetUserCreatedPictureFiles(folder));
//
// where `categoryInfos` comes from CatalogueManifest::LoadCategoryInfos and the created files from
// the custom-picture folder. The controller then reads the lists
// through this object (its CategoryInfos, PictureInfos and PlayedPictureInfos forward here), calls
// AddPlayedPicture from StartLevel, and AddCreatedPicture for a picture the player has just made.
// The active picture is the controller's own state and is not kept here.
//
// Every list holds pointers to records this catalogue owns; they stay valid until the catalogue is
// destroyed or built again.
class PictureCatalogue {
public:
    // Largest picture file the loaders read; far above the text of the largest picture the reader
    // accepts, so only a damaged or hostile file is refused.
    static constexpr std::uintmax_t MaxPictureFileBytes = 16u * 1024u * 1024u;

    // ---- Saved records ----

    // The per-picture records of a game save, as the build takes them.
    struct SavedRecords {
        // The id of every saved record, in saved order, each once.
        std::vector<std::string> ids;
        // The record of each id: of records repeating an id, the first with progress, or the first
        // when none has progress.
        std::unordered_map<std::string, JSONNode> records;
        // Elements that are no picture record (not an object, or without a text id), as they
        // were (see WritableCopy), to be kept in the save rather than lost.
        std::vector<SaveRecord> setAside;
        // Records left out because another record of their id was kept.
        std::size_t duplicatesDropped = 0;
        // Records kept although a key the game reads holds a value of the wrong type (a text for a
        // flag, say), which then reads as its type's empty value. The file was damaged or edited
        // by hand, so it must not become the backup.
        std::size_t mistypedRecords = 0;

        // Reads the game record's "picture_infos" array: each element's "id" read as text. A node
        // that is no array gives no records. Every element set aside, dropped or mistyped is
        // logged as a warning.
        static SavedRecords FromPictureInfos(const JSONNode& pictureInfos);
    };

    // A loaded record as a record the save can write back: the same, except that nulls, which a
    // save cannot hold, are left out of objects and read as 0 in lists, as they would read anyway.
    // Nothing for a null itself.
    static std::optional<SaveRecord> WritableCopy(const JSONNode& node);

    // ---- Building ----

    // Replaces the whole catalogue. Each category's files become records in order, reading only
    // their ids; a file whose id was already read (in any category) adds the existing record
    // instead, so a picture listed twice shares its progress and flags. Catalogue pictures and
    // created pictures (`userCreatedPictureFiles`, whole picture files) that have a saved
    // record get it applied and join the played list at the place of their id's first occurrence in
    // `saved.ids`; a created picture without a record is dropped. Saved ids that match no picture
    // leave no gap in the played list, and their records are kept as they are
    // (AbsentPictureRecords) so that the picture finds its record when it comes back. Only ids are read: a
    // saved progress is checked against its picture when the picture is first parsed
    // (PictureInformation::LoadSaveData).
    //
    // A file that could not be read (TextAsset::readError) still becomes a record, refused with
    // that reason (PictureInformation::UnreadableFile): its id is its file name without the
    // extension, which is the id every built-in and created picture file carries, so its saved
    // record finds it and is written back as it was. Every record knows its file (SourceFile).
    void Build(std::vector<CategoryInfo> categoryInfos, const SavedRecords& saved,
               const std::vector<TextAsset>& userCreatedPictureFiles);

    // ---- The lists ----

    // The categories in configuration order, each with its pictures.
    const std::vector<CategoryInfo>& CategoryInfos() const { return categoryInfos; }
    // Every distinct catalogue picture: categories in order, files in order, first occurrence of
    // each id. Created pictures are never here.
    const std::vector<PictureInformation*>& PictureInfos() const { return pictureInfos; }
    // Every picture the player has started, built-in or created, most recently first-started first.
    const std::vector<PictureInformation*>& PlayedPictureInfos() const { return playedPictureInfos; }
    // The saved records of pictures that are in neither the catalogue nor the created pictures,
    // in saved order, as WritableCopy keeps them; the game writes them back after its played
    // pictures.
    const std::vector<SaveRecord>& AbsentPictureRecords() const { return absentPictureRecords; }
    // The catalogue picture with this id, or null; created pictures are not searched.
    PictureInformation* FindPicture(const std::string& id) const;

    // ---- Changes during play ----

    // Puts a picture at the front of the played list unless it is already in it; returns whether it
    // was added. The picture must belong to this catalogue.
    bool AddPlayedPicture(PictureInformation& picture);
    // Takes a picture the player has just created and keeps it for as long as the catalogue lives.
    // It joins no list: starting its level puts it in the played list.
    PictureInformation& AddCreatedPicture(std::string_view contents);

private:
    // The record of a file, refused when the file could not be read.
    static std::unique_ptr<PictureInformation> RecordOf(const TextAsset& file);
    // Owns `picture` and returns it.
    PictureInformation* Keep(std::unique_ptr<PictureInformation> picture);

    std::vector<std::unique_ptr<PictureInformation>> records;
    std::vector<CategoryInfo> categoryInfos;
    std::vector<PictureInformation*> pictureInfos;
    std::vector<PictureInformation*> playedPictureInfos;
    std::unordered_map<std::string, PictureInformation*> catalogueById;
    std::vector<SaveRecord> absentPictureRecords;
};

} // namespace Tovan::Hueset
