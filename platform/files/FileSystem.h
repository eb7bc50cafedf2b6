// Whole-file reads and writes, crash-safe replacement of files, and the few folder operations the
// game needs. Nothing here throws: every failure is logged with "[FileSystem]" and reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Tovan {

// Writes up to `size` bytes to an open descriptor, with the contract of POSIX write(): the number
// of bytes written, or -1 with errno set.
using FileWriteFunction = std::function<ssize_t(int descriptor, const void* data, std::size_t size)>;

struct AtomicWriteOptions {
    // Keep the file being replaced as `path + ".bak"` (the previous backup is dropped).
    bool keepBackup = false;
    // How the bytes reach the temporary file; empty means POSIX write(). Tests put a failing
    // writer here to show what a full disk does.
    FileWriteFunction write;
};

class FileSystem {
public:
    // Reads larger than this are refused unless the caller asks for another cap.
    static constexpr std::uintmax_t kDefaultMaxReadBytes = 64u * 1024u * 1024u;

    // The whole file as bytes. Nothing (with a log line) when it cannot be read, is a folder, or
    // holds more than `maxBytes` bytes.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                              std::uintmax_t maxBytes = kDefaultMaxReadBytes);
    // The whole file as UTF-8 text, without a leading byte-order mark. Fails as ReadBytes does.
    static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                               std::uintmax_t maxBytes = kDefaultMaxReadBytes);

    // Creates or truncates the file and writes the bytes. False with a log line on any failure,
    // a full disk included; the file may then be left partly written (use WriteFileAtomically
    // when that matters).
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool WriteText(const std::filesystem::path& path, std::string_view text);

    // Replaces the file so that, whatever happens (a failed write, a full disk, a crash or power
    // loss), the path holds either the whole old content or the whole new one. The bytes go to a
    // temporary file in the same folder, which is synced and renamed over the target; the folder
    // is then synced. On failure the temporary file is removed, the old file is untouched and the
    // result is false with a log line. The folder must exist.
    static bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                    const AtomicWriteOptions& options = {});
    static bool WriteTextAtomically(const std::filesystem::path& path, std::string_view text,
                                    const AtomicWriteOptions& options = {});

    // Whether anything (file or folder) is at the path; false when it cannot be checked.
    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);
    // Creates the folder and any missing parents. True when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path);
    // Deletes a file (never a folder). True when nothing is at the path afterwards.
    static bool DeleteFile(const std::filesystem::path& path);

    // Names of the regular files directly in `folder` whose names match `pattern`, sorted by name
    // (byte order) and returned as full paths. The pattern knows `*` (any run of characters) and
    // `?` (one character); everything else matches itself. A pattern with a '/' matches nothing.
    // Empty (with a log line) when the folder cannot be read.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        std::string_view pattern = "*");
    // Whether a file name matches a pattern of the kind ListFiles takes.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // Renames a file out of the way (a save file that could not be read, say) to `path + suffix`,
    // or `path + suffix + ".N"` with the first free N when that is taken, so nothing is
    // overwritten. Returns the new path, or nothing with a log line.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view suffix = ".old");
};

} // namespace Tovan
