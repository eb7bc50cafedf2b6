// The write side leans on FileSystem's atomic replacement; the read side decides what counts as
// unreadable and keeps every such file for a person to recover.
#include "persistence/SaveFile.h"

#include "persistence/LenientJSON.h"
#include "platform/core/Log.h"

#include <ctime>
#include <fmt/format.h>
#include <stdexcept>

namespace Tovan {

namespace fs = std::filesystem;

fs::path SaveFile::BackupPath(const fs::path& path) {
    fs::path backup = path;
    // Path's += appends to the name as it stands, where replace_extension would drop ".json":
    // "game.json" becomes "game.json.bak".
    backup += ".bak";
    return backup;
}

std::string SaveFile::CorruptSuffix(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The longest text is 16 characters, as in "20250301T101500Z", plus the terminator. The format
    // has no colons or slashes, so it can stand in a file name.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(".corrupt-") + text;
}

// Refuses lists, bare numbers, texts and a top-level null, all of which parse as JSON.
std::string SaveFile::ObjectShape(const JSONNode& record) {
    return record.IsObject() ? std::string() : std::string("it is not an object");
}

void SaveFile::Write(const fs::path& path, std::string_view text, const FileWriteFunction& write,
                     bool backUpOldFile) {
    AtomicWriteOptions options;
    // SaveManager passes false after a load that was not clean, so the first save after it leaves
    // the existing .bak alone.
    options.keepBackup = backUpOldFile;
    options.write = write;
    if (!FileSystem::WriteTextAtomically(path, text, options)) {
        // Turns the false result into an exception, which SaveManager::Save catches; a held backup
        // then stays held, because its release comes after this call.
        throw std::runtime_error(
            fmt::format("Could not write {}; the previous file is unchanged", path.string()));
    }
}

std::optional<JSONNode> SaveFile::TryRead(const fs::path& path, const SaveFileReadOptions& options,
                                          std::string& error) {
    // Asking for the size first lets the error name it without reading the file. If the size
    // cannot be had, the read below decides and gives its own reason.
    std::error_code sizeError;
    std::uintmax_t size = fs::file_size(path, sizeError);
    if (!sizeError && size > options.maxBytes) {
        error = fmt::format("it holds {} bytes, more than the limit of {}", size, options.maxBytes);
        return std::nullopt;
    }
    std::optional<std::string> stored = FileSystem::ReadText(path, options.maxBytes);
    if (!stored) {
        error = "it could not be read";
        return std::nullopt;
    }
    // The decoder, the parser and the shape check may all throw; each failure becomes a reason in
    // `error`, so Load can go on to the backup.
    try {
        std::string decoded = options.decode ? options.decode(*stored) : std::move(*stored);
        // Checked again because a decoder may return more bytes than it was given.
        if (decoded.size() > options.maxBytes) {
            error = fmt::format("its text holds {} bytes, more than the limit of {}", decoded.size(),
                                options.maxBytes);
            return std::nullopt;
        }
        // The limit holds for the text as stored; quoting its bare words may lengthen it.
        std::optional<std::string> standard = LenientJSON::Normalize(decoded);
        // The rewritten text is parsed with its own size as the limit. With maxBytes at 5, {a:1}
        // passes the check above and becomes {"a":1}, 7 bytes, which options.maxBytes would
        // refuse.
        JSONNode node = standard ? JSONNode::Parse(*standard, standard->size())
                                 : JSONNode::Parse(decoded, options.maxBytes);
        if (options.shapeCheck) {
            if (std::string misfit = options.shapeCheck(node); !misfit.empty()) {
                error = fmt::format("its record does not have the shape of a save: {}", misfit);
                return std::nullopt;
            }
        }
        return node;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

void SaveFile::SetAside(const fs::path& path, const SaveFileReadOptions& options) {
    if (std::optional<fs::path> aside = FileSystem::MoveAside(path, CorruptSuffix(options.now))) {
        Log::Warning("{} Moved the unreadable file {} aside to {}", options.logTag, path.string(),
                     aside->string());
    }
}

void SaveFile::RemoveLeftoverTemporaries(const fs::path& path, const SaveFileReadOptions& options) {
    // Must match the names the atomic write gives its temporaries; for "game.json" the prefix is
    // ".game.json.tmp-", and at least one more character has to follow.
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    std::error_code error;
    // With the error code, a folder that does not exist yet gives an empty walk instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() && name.starts_with(prefix) && entry.is_regular_file(error)) {
            std::error_code removeError;
            if (fs::remove(entry.path(), removeError)) {
                Log::Info("{} Removed {}, left by a save that was interrupted", options.logTag,
                          entry.path().string());
            }
        }
    }
}

// Must not overlap a Write to the same path, whose temporary would be taken for a leftover and
// removed.
SaveFileLoad SaveFile::Load(const fs::path& path, const SaveFileReadOptions& options) {
    // The file itself is whole whatever the interrupted save did: the temporary is renamed over it
    // only once written.
    RemoveLeftoverTemporaries(path, options);
    // No file is the first run. A backup without its file is not brought back: the file only goes
    // missing when the save was deleted.
    if (!FileSystem::Exists(path)) {
        // The defaults, no node and clean true, leave the next save free to keep backups as usual.
        return {};
    }
    std::string error;
    if (std::optional<JSONNode> node = TryRead(path, options, error)) {
        return {std::move(node), true};
    }
    // Logged before the backup is tried, since that attempt reuses `error`.
    Log::Warning("{} The save file {} is unreadable: {}", options.logTag, path.string(), error);
    SetAside(path, options);

    fs::path backup = BackupPath(path);
    if (!FileSystem::Exists(backup)) {
        Log::Warning("{} There is no backup of {}; starting without it", options.logTag, path.string());
        return {std::nullopt, false};
    }
    // The backup goes through the same size limit, decoder and shape check as the file itself.
    if (std::optional<JSONNode> node = TryRead(backup, options, error)) {
        Log::Warning("{} Loaded the backup {} instead", options.logTag, backup.string());
        // Not clean even though a record was found: SaveManager then holds the backup, and this
        // good copy survives until a new file has been written.
        return {std::move(node), false};
    }
    Log::Warning("{} The backup {} is unreadable too: {}; starting without it", options.logTag,
                 backup.string(), error);
    SetAside(backup, options);
    return {std::nullopt, false};
}

} // namespace Tovan
