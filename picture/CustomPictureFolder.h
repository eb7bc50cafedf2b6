// The folder of pictures the player created, under the persistent data folder, and the listing of
// their texts that the catalogue is built from.
#pragma once

#include "picture/TextAsset.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Hueset {

// The create-picture controller writes into this folder and answers GetUserCreatedPictureContents
// through the listing here, so the catalogue can be built, and tested, without that controller.
class CustomPictureFolder {
public:
    // The folder's name inside the persistent data folder.
    static constexpr std::string_view FolderName = "CustomPictures";
    // Which files of the folder are pictures.
    static constexpr std::string_view PicturePattern = "*.csv";
    // Pictures read at most; a folder flooded with files must not stall the start of the game.
    static constexpr std::size_t MaxPictures = 10000;

    // `dataFolder`/CustomPictures.
    static std::filesystem::path FolderIn(const std::filesystem::path& dataFolder);

    // Every file directly in `folder` whose name matches "*.csv", in the order of the folder
    // listing (by name), each named "CustomPictures/<file name>" with its whole text. Empty when the
    // folder does not exist. A file that cannot be read, or is larger than any picture file, is
    // logged and kept without text, saying why (TextAsset::readError), so that its picture shows
    // as one that cannot be opened; everything past MaxPictures is left out.
    static std::vector<TextAsset> GetUserCreatedPictureFiles(const std::filesystem::path& folder);
    // The texts of the files GetUserCreatedPictureFiles reads, leaving out those it could not.
    static std::vector<std::string> GetUserCreatedPictureContents(const std::filesystem::path& folder);
};

} // namespace Tovan::Hueset
