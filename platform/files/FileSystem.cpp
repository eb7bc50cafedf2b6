// Whole-file reads and writes over POSIX descriptors, so that every short write, sync and close is
// checked, and folder operations over std::filesystem's non-throwing overloads.
//
// Sections: error texts, whole writes and folder syncs; name patterns and backups; reads; plain and
// crash-safe writes; tests, folders and deletion; listing; moving aside.
#include "platform/files/FileSystem.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace Tovan {

namespace fs = std::filesystem;

namespace {

// A page keeps its files in the browser's database only when told of each change.
void Changed([[maybe_unused]] const fs::path& path) {
#ifdef __EMSCRIPTEN__
    WebStorage::Changed(path);
#endif
}

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Closes a descriptor on every path out of a function unless it was handed on.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Closes now and reports the result; close() is where some file systems report a failed write.
    int Close() {
        int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd = -1;
};

// Writes everything, retrying short writes and interruptions. Returns 0 or the errno value.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, const FileWriteFunction& write) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write ? write(fd, bytes.data() + done, bytes.size() - done)
                                : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno != 0 ? errno : EIO;
        }
        if (written == 0) {
            // A write that makes no progress would loop for ever; treat it as the disk being full.
            return ENOSPC;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Makes a rename inside the folder durable. Not every file system can sync a folder; a failure is
// reported to the caller, which decides how much it matters.
int SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.IsOpen()) {
        return errno;
    }
    if (::fsync(dir.Get()) != 0) {
        return errno;
    }
    return dir.Close();
}

bool MatchFrom(std::string_view name, std::string_view pattern) {
    // Iterative glob with backtracking to the last star: linear enough for file names.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Keeps the file about to be replaced as a backup: a hard link where the file system has them
// (cheap, and the old bytes stay exactly as they were), otherwise a copy.
bool MakeBackup(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    std::error_code error;
    if (!fs::exists(path, error)) {
        return true;
    }
    fs::remove(backup, error);
    if (::link(path.c_str(), backup.c_str()) == 0) {
        return true;
    }
    fs::copy_file(path, backup, fs::copy_options::overwrite_existing, error);
    if (error) {
        Log::Warning("[FileSystem] Could not keep a backup of {}: {}", path.string(), error.message());
        return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const fs::path& path,
                                                               std::uintmax_t maxBytes) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        Log::Warning("[FileSystem] Could not open {}: {}", path.string(), ErrorText(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        Log::Warning("[FileSystem] Could not inspect {}: {}", path.string(), ErrorText(errno));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        Log::Warning("[FileSystem] {} is a folder, not a file", path.string());
        return std::nullopt;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        Log::Warning("[FileSystem] {} holds {} bytes, more than the limit of {}", path.string(), info.st_size,
                     maxBytes);
        return std::nullopt;
    }

    // The size from fstat is only a hint (the file may grow, or be a pipe that reports 0), so
    // the cap is enforced on what is actually read.
    std::vector<std::uint8_t> bytes;
    std::size_t hint = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    bytes.reserve(hint);
    std::uint8_t chunk[64 * 1024];
    while (true) {
        ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Warning("[FileSystem] Could not read {}: {}", path.string(), ErrorText(errno));
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            Log::Warning("[FileSystem] {} holds more than the limit of {} bytes", path.string(), maxBytes);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

std::optional<std::string> FileSystem::ReadText(const fs::path& path, std::uintmax_t maxBytes) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    std::size_t start = 0;
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) {
        start = 3;
    }
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

bool FileSystem::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        Log::Error("[FileSystem] Could not create {}: {}", path.string(), ErrorText(errno));
        return false;
    }
    if (int error = WriteAll(file.Get(), bytes, {}); error != 0) {
        Log::Error("[FileSystem] Could not write {}: {}", path.string(), ErrorText(error));
        return false;
    }
    if (int error = file.Close(); error != 0) {
        Log::Error("[FileSystem] Could not finish writing {}: {}", path.string(), ErrorText(error));
        return false;
    }
    Changed(path);
    return true;
}

bool FileSystem::WriteText(const fs::path& path, std::string_view text) {
    return WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool FileSystem::WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                     const AtomicWriteOptions& options) {
    if (path.filename().empty()) {
        Log::Error("[FileSystem] Cannot write to {}: it names no file", path.string());
        return false;
    }
    fs::path folder = path.parent_path();
    // A hidden name in the same folder, so the rename never crosses file systems and a listing
    // by pattern never sees a half-written file.
    std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen()) {
        Log::Error("[FileSystem] Could not create a temporary file for {}: {}", path.string(),
                   ErrorText(errno));
        return false;
    }

    auto fail = [&](std::string_view step, int error) {
        ::unlink(temporary.c_str());
        Log::Error("[FileSystem] Could not {} {}: {}; the old file is unchanged", step, path.string(),
                   ErrorText(error));
        return false;
    };

    // mkostemp makes the file private; a replaced file keeps its own permissions.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(file.Get(), mode) != 0) {
        return fail("set the permissions for", errno);
    }
    if (int error = WriteAll(file.Get(), bytes, options.write); error != 0) {
        return fail("write", error);
    }
    if (::fsync(file.Get()) != 0) {
        return fail("sync", errno);
    }
    if (int error = file.Close(); error != 0) {
        return fail("finish writing", error);
    }
    // A missing backup is worth a warning but not worth losing the new content for.
    if (options.keepBackup) {
        MakeBackup(path);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("replace", errno);
    }
    if (int error = SyncFolder(folder); error != 0) {
        // The new file is in place; only its durability across a power loss is in doubt.
        Log::Warning("[FileSystem] Could not sync the folder of {}: {}", path.string(), ErrorText(error));
    }
    Changed(path);
    return true;
}

bool FileSystem::WriteTextAtomically(const fs::path& path, std::string_view text,
                                     const AtomicWriteOptions& options) {
    return WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                               options);
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool FileSystem::IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FileSystem::IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool FileSystem::CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    std::error_code checkError;
    if (fs::is_directory(path, checkError)) {
        return true;
    }
    Log::Error("[FileSystem] Could not create the folder {}: {}", path.string(),
               error ? error.message() : "something else is in the way");
    return false;
}

bool FileSystem::DeleteFile(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    if (status.type() == fs::file_type::directory) {
        Log::Error("[FileSystem] Will not delete {}: it is a folder", path.string());
        return false;
    }
    if (!fs::remove(path, error) && error) {
        Log::Error("[FileSystem] Could not delete {}: {}", path.string(), error.message());
        return false;
    }
    Changed(path);
    return true;
}

std::vector<fs::path> FileSystem::ListFiles(const fs::path& folder, std::string_view pattern) {
    std::vector<fs::path> files;
    if (pattern.find('/') != std::string_view::npos) {
        Log::Warning("[FileSystem] A file pattern names no folder: {}", pattern);
        return files;
    }
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        Log::Warning("[FileSystem] Could not list {}: {}", folder.string(), error.message());
        return files;
    }
    for (const fs::directory_entry& entry : entries) {
        std::error_code entryError;
        if (entry.is_regular_file(entryError) && MatchesPattern(entry.path().filename().string(), pattern)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

bool FileSystem::MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern.find('/') != std::string_view::npos) {
        return false;
    }
    return MatchFrom(name, pattern);
}

std::optional<fs::path> FileSystem::MoveAside(const fs::path& path, std::string_view suffix) {
    std::error_code error;
    if (!fs::exists(path, error)) {
        Log::Warning("[FileSystem] Nothing to move aside at {}", path.string());
        return std::nullopt;
    }
    // link() refuses to replace an existing name, so two callers can never pick the same target;
    // the search is bounded because a folder with a thousand set-aside copies has a problem of
    // its own.
    for (int attempt = 0; attempt <= 1000; ++attempt) {
        fs::path target = path;
        target += std::string(suffix);
        if (attempt > 0) {
            target += "." + std::to_string(attempt);
        }
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            Changed(path);
            return target;
        }
        if (errno == EEXIST) {
            continue;
        }
        // No hard links here (or a folder): fall back to a rename to a name that is free now.
        if (fs::exists(target, error)) {
            continue;
        }
        fs::rename(path, target, error);
        if (error) {
            Log::Error("[FileSystem] Could not move {} aside: {}", path.string(), error.message());
            return std::nullopt;
        }
        Changed(path);
        return target;
    }
    Log::Error("[FileSystem] No free name to move {} aside", path.string());
    return std::nullopt;
}

} // namespace Tovan
