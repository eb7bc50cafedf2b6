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
    backup += ".bak";
    return backup;
}

std::string SaveFile::CorruptSuffix(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(".corrupt-") + text;
}

std::string SaveFile::ObjectShape(const JSONNode& record) {
    return record.IsObject() ? std::string() : std::string("it is not an object");
}

void SaveFile::Write(const fs::path& path, std::string_view text, const FileWriteFunction& write) {
    AtomicWriteOptions options;
    options.keepBackup = true;
    options.write = write;
    if (!FileSystem::WriteTextAtomically(path, text, options)) {
        throw std::runtime_error(
            fmt::format("Could not write {}; the previous file is unchanged", path.string()));
    }
}

std::optional<JSONNode> SaveFile::TryRead(const fs::path& path, const SaveFileReadOptions& options,
                                          std::string& error) {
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
    try {
        std::string decoded = options.decode ? options.decode(*stored) : std::move(*stored);
        if (decoded.size() > options.maxBytes) {
            error = fmt::format("its text holds {} bytes, more than the limit of {}", decoded.size(),
                                options.maxBytes);
            return std::nullopt;
        }
        // The limit holds for the text as stored; quoting its bare words may lengthen it.
        std::optional<std::string> standard = LenientJSON::Normalize(decoded);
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

std::optional<JSONNode> SaveFile::Read(const fs::path& path, const SaveFileReadOptions& options) {
    // No file is the first run. A backup without its file is not brought back: the file only goes
    // missing when the save was deleted.
    if (!FileSystem::Exists(path)) {
        return std::nullopt;
    }
    std::string error;
    if (std::optional<JSONNode> node = TryRead(path, options, error)) {
        return node;
    }
    Log::Warning("{} The save file {} is unreadable: {}", options.logTag, path.string(), error);
    SetAside(path, options);

    fs::path backup = BackupPath(path);
    if (!FileSystem::Exists(backup)) {
        Log::Warning("{} There is no backup of {}; starting without it", options.logTag, path.string());
        return std::nullopt;
    }
    if (std::optional<JSONNode> node = TryRead(backup, options, error)) {
        Log::Warning("{} Loaded the backup {} instead", options.logTag, backup.string());
        return node;
    }
    Log::Warning("{} The backup {} is unreadable too: {}; starting without it", options.logTag,
                 backup.string(), error);
    SetAside(backup, options);
    return std::nullopt;
}

} // namespace Tovan
