// Listing the texts of the pictures the player created.
#include "picture/CustomPictureFolder.h"

#include "picture/PictureCatalogue.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace Tovan::Hueset {

// Finds the player's picture files in a folder and reads them into memory.
// GetUserCreatedPictureFiles lists, caps and reads them, keeping an entry for a file that failed;
// GetUserCreatedPictureContents builds on it and passes on only the texts that were read.
std::filesystem::path CustomPictureFolder::FolderIn(const std::filesystem::path& dataFolder) {
    return dataFolder / FolderName;
}

std::vector<TextAsset> CustomPictureFolder::GetUserCreatedPictureFiles(const std::filesystem::path& folder) {
    std::vector<TextAsset> pictures;
    // A player who never created a picture has no folder; that is no failure.
    if (!FileSystem::IsDirectory(folder)) {
        return pictures;
    }
    std::vector<std::filesystem::path> files = FileSystem::ListFiles(folder, PicturePattern);
    if (files.size() > MaxPictures) {
        Log::Warning(
            "[CustomPictureFolder] GetUserCreatedPictureFiles: \"{}\" holds {} pictures; only the first {} "
            "are read.",
            folder.string(), files.size(), MaxPictures);
        // Cutting the list before the loop means the files past the cap are never opened.
        files.resize(MaxPictures);
    }
    pictures.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        // The name is joined with "/" on every platform and leaves out the data folder: cat.csv
        // becomes "CustomPictures/cat.csv".
        TextAsset& picture = pictures.emplace_back(
            TextAsset::Read(file, std::string(FolderName) + "/" + file.filename().string(),
                            PictureCatalogue::MaxPictureFileBytes));
        if (!picture.IsRead()) {
            Log::Warning("[CustomPictureFolder] GetUserCreatedPictureFiles: \"{}\" cannot be read: {}",
                         file.string(), picture.readError);
        }
    }
    return pictures;
}

std::vector<std::string>
CustomPictureFolder::GetUserCreatedPictureContents(const std::filesystem::path& folder) {
    std::vector<std::string> contents;
    for (TextAsset& file : GetUserCreatedPictureFiles(folder)) {
        if (file.IsRead()) {
            // The listing is a temporary that ends with this loop, so its texts can be moved out
            // instead of copied. Skipped files leave no gap, so positions here need not match
            // those of the listing.
            contents.push_back(std::move(file.text));
        }
    }
    return contents;
}

} // namespace Tovan::Hueset
