// A text file shipped with the game or found on disk, held whole in memory with the name it came by.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Tovan::Hueset {

// A plain value record. `name` is for log lines, for telling two files apart and, for a file that
// could not be read, for naming its picture; the catalogue never opens it again.
struct TextAsset {
    // Where the text came from, relative to its folder (for instance "animals/cat.csv").
    std::string name;
    // The whole text of the file; empty when it could not be read.
    std::string text;
    // Why the file could not be read, as a sentence ("The file does not exist."); empty when
    // `text` holds the whole file.
    std::string readError;

    bool IsRead() const { return readError.empty(); }

    // Reads the file at `path` under the name `name`. A file that is missing, is a folder, is
    // larger than `maxBytes` or cannot be opened gives no text and says which in `readError`.
    static TextAsset Read(const std::filesystem::path& path, std::string name, std::uintmax_t maxBytes);
};

} // namespace Tovan::Hueset
