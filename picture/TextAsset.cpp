// Reading a text file whole, and saying in a sentence why one could not be read.
#include "picture/TextAsset.h"

#include "platform/files/FileSystem.h"

#include <fmt/format.h>
#include <system_error>

namespace Tovan::Hueset {

TextAsset TextAsset::Read(const std::filesystem::path& path, std::string name, std::uintmax_t maxBytes) {
    TextAsset asset{std::move(name), {}, {}};
    if (std::optional<std::string> text = FileSystem::ReadText(path, maxBytes)) {
        asset.text = std::move(*text);
        return asset;
    }
    // The read says only that it failed; the file's state says why, for the player's log.
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        asset.readError = "The file does not exist.";
    } else if (std::filesystem::is_directory(status)) {
        asset.readError = "It is a folder, not a file.";
    } else if (std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > maxBytes) {
        asset.readError =
            fmt::format("The file holds {} bytes, more than the {} a picture may.", size, maxBytes);
    } else {
        asset.readError = "The file cannot be opened or read.";
    }
    return asset;
}

} // namespace Tovan::Hueset
