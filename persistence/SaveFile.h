// How one save file reaches the disk and comes back: replaced crash-safely with the previous good
// file kept beside it, and read with limits, with unreadable files set aside rather than lost.
#pragma once

#include "platform/core/JSONNode.h"
#include "platform/files/FileSystem.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tovan {

// Says whether a parsed record has the shape its reader takes: empty when it has, otherwise why
// not ("picture_infos is not a list"). The reader knows its shape; the file's owner only asks.
using SaveShapeCheck = std::function<std::string(const JSONNode&)>;

// What SaveFile::Read needs besides the path.
struct SaveFileReadOptions {
    // Files larger than this are refused as unreadable.
    std::uintmax_t maxBytes = 32u * 1024u * 1024u;
    // Turns the stored text into JSON text (unscrambling); empty means the text is JSON as stored.
    // May throw for text it cannot decode, which then counts as unreadable.
    std::function<std::string(std::string_view)> decode;
    // Names the set-aside copies of unreadable files.
    std::chrono::system_clock::time_point now;
    // Begins every log line, "[SaveManager]" say.
    std::string logTag;
    // A record that parses but fails this check is unreadable too; empty takes any JSON.
    SaveShapeCheck shapeCheck;
};

// What SaveFile::Load found.
struct SaveFileLoad {
    // The parsed record; nothing when there was none or nothing readable.
    std::optional<JSONNode> node;
    // True when the file was read as it is, or there was none: nothing was moved aside and the
    // backup was not needed. Only then may the file on disk become the next backup.
    bool clean = true;
};

class SaveFile {
public:
    // Where the previous good content of `path` is kept: `path` followed by ".bak".
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    // The suffix an unreadable file is moved aside with: ".corrupt-" and the UTC time, such as
    // ".corrupt-20250301T101500Z".
    static std::string CorruptSuffix(std::chrono::system_clock::time_point now);
    // The shape check of a record that must be a JSON object, as every saveable's record is.
    static std::string ObjectShape(const JSONNode& record);

    // Replaces the file with `text`: a temporary file in the same folder is written, flushed to
    // disk and renamed over the old one, the folder is flushed, and the old file is kept as the
    // backup. The folder must exist. Throws std::runtime_error when the file could not be
    // replaced; the old file and the backup are then as they were and no temporary file is left.
    // `write` replaces POSIX write() (tests simulate a full disk with it). With `backUpOldFile`
    // false the old file is replaced without becoming the backup, which stays as it was.
    static void Write(const std::filesystem::path& path, std::string_view text,
                      const FileWriteFunction& write = {}, bool backUpOldFile = true);

    // The parsed file, or nothing when there is no file. The text is read the forgiving way of
    // LenientJSON (bare true, FALSE, null, numbers and words). A file that cannot be read, decoded or
    // parsed (too large or too deeply nested included), or whose record fails the shape check, is
    // first moved aside under CorruptSuffix,
    // so that the next save cannot destroy it, and the backup is read instead; when the backup is
    // unreadable too it is moved aside the same way and the result is nothing, as on a first run.
    // Every such step is logged as a warning. Never throws.
    static std::optional<JSONNode> Read(const std::filesystem::path& path,
                                        const SaveFileReadOptions& options) {
        return Load(path, options).node;
    }
    // As Read, also saying whether the file was read cleanly. First removes the temporary files
    // of `path` that a save killed before its rename left behind (see Write).
    static SaveFileLoad Load(const std::filesystem::path& path, const SaveFileReadOptions& options);

private:
    // The parsed file, or nothing with the reason in `error`.
    static std::optional<JSONNode> TryRead(const std::filesystem::path& path,
                                           const SaveFileReadOptions& options, std::string& error);
    static void SetAside(const std::filesystem::path& path, const SaveFileReadOptions& options);
    static void RemoveLeftoverTemporaries(const std::filesystem::path& path,
                                          const SaveFileReadOptions& options);
};

} // namespace Tovan
