// What the image picker shows of one folder: the folders to enter and the PNG and JPEG files to
// pick, read straight from the file system. Hidden entries (names starting with a dot) are left
// out; an image is known by its extension, whatever its case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Hueset {

// One tile of the picker's grid.
struct ImageFolderEntry {
    enum class Kind { Folder, Image };

    Kind kind = Kind::Image;
    // The full path of the folder or file.
    std::filesystem::path path;
    // The name shown under the tile: the last part of the path.
    std::string name;

    bool operator==(const ImageFolderEntry&) const = default;
};

// A folder's entries, or why it could not be read: exactly one of the two says something.
struct ImageFolderListing {
    std::filesystem::path folder;
    // Folders first, then images, each sorted by name without regard to case.
    std::vector<ImageFolderEntry> entries;
    // Empty when the folder was read; otherwise a sentence for the player and the log.
    std::string error;

    explicit operator bool() const { return error.empty(); }

    // Reads `folder`. Entries that vanish or cannot be looked at while it is read are skipped;
    // a folder that cannot be opened at all gives an error and no entries.
    static ImageFolderListing Read(const std::filesystem::path& folder);
    // Whether the name ends in .png, .jpg or .jpeg, in any case.
    static bool IsImageName(std::string_view name);
    // The folder one level up, or nothing when `folder` is the file system's root (or has no
    // parent to go to).
    static std::filesystem::path ParentOf(const std::filesystem::path& folder);
};

} // namespace Tovan::Hueset
