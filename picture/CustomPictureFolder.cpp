// Listing the texts of the pictures the player created.
#include "picture/CustomPictureFolder.h"

#include "picture/PictureCatalogue.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace Tovan::Hueset {

std::filesystem::path CustomPictureFolder::FolderIn(const std::filesystem::path& dataFolder) {
    return dataFolder / FolderName;
}

std::vector<std::string>
CustomPictureFolder::GetUserCreatedPictureContents(const std::filesystem::path& folder) {
    std::vector<std::string> contents;
    // A player who never created a picture has no folder; that is no failure.
    if (!FileSystem::IsDirectory(folder)) {
        return contents;
    }
    std::vector<std::filesystem::path> files = FileSystem::ListFiles(folder, PicturePattern);
    if (files.size() > MaxPictures) {
        Log::Warning(
            "[CustomPictureFolder] GetUserCreatedPictureContents: \"{}\" holds {} pictures; only the "
            "first {} are read.",
            folder.string(), files.size(), MaxPictures);
        files.resize(MaxPictures);
    }
    contents.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        std::optional<std::string> text = FileSystem::ReadText(file, PictureCatalogue::MaxPictureFileBytes);
        if (!text) {
            Log::Warning("[CustomPictureFolder] GetUserCreatedPictureContents: \"{}\" cannot be read; it is "
                         "left out.",
                         file.string());
            continue;
        }
        contents.push_back(std::move(*text));
    }
    return contents;
}

} // namespace Tovan::Hueset
