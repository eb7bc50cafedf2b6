// Finding the desktop's pictures folder, and saving copies into it under names no earlier picture has.
#include "device/DesktopPicturesFolder.h"

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fmt/format.h>
#include <sstream>
#include <unistd.h>

namespace Tovan::Hueset {

namespace fs = std::filesystem;

namespace {

// The user-dirs file is a few lines; anything much larger is not one.
constexpr std::uintmax_t kMaxUserDirsBytes = 64 * 1024;

// An unset, empty or relative value gives nothing, so each caller falls through to its next
// source; a folder setting of "Pictures", for instance, is ignored, not resolved against the
// working directory.
std::optional<fs::path> AbsoluteFromEnvironment(const DataPathsSources& sources, const char* name) {
    std::optional<std::string> value = DataPaths::Environment(sources, name);
    if (!value || value->empty() || !fs::path(*value).is_absolute()) {
        return std::nullopt;
    }
    return fs::path(*value);
}

// Writes all of `bytes` to a file that must not exist yet. False when the name is taken (errno
// EEXIST) or the write failed; a partly written file is removed.
bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // O_EXCL makes the existence check and the creation one atomic step, so of two saves racing
    // for a name just one gets it and the other sees EEXIST. Checking first and opening afterwards
    // would leave a gap between the two.
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    std::size_t written = 0;
    // One write may take fewer bytes than asked. With 10 bytes and a first step of 4, the next
    // call starts at offset 4 and asks for 6. An empty vector skips the loop and leaves an empty
    // file.
    while (written < bytes.size()) {
        ssize_t step = ::write(file, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (step < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (step <= 0) {
            // The cleanup calls below can overwrite errno, which SaveCopy reads to tell a taken
            // name from a real failure, so the write's own value is kept and put back.
            int writeError = errno;
            ::close(file);
            ::unlink(path.c_str());
            errno = writeError;
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    // Some file systems report a failed write only at close, so the file counts as saved only once
    // this succeeds.
    if (::close(file) != 0) {
        int closeError = errno;
        ::unlink(path.c_str());
        errno = closeError;
        return false;
    }
    return true;
}

} // namespace

DesktopPicturesFolder::DesktopPicturesFolder(fs::path folder, fs::path homeFolder)
    : folder(std::move(folder)), homeFolder(std::move(homeFolder)) {}

DesktopPicturesFolder DesktopPicturesFolder::Resolve(const DataPathsSources& sources) {
    fs::path home = DataPaths::HomeFolder(sources);
    // Normalising here drops "." and ".." parts, which PlaceForPlayer depends on because it
    // compares paths purely as text.
    return DesktopPicturesFolder((PlayersPicturesFolder(sources, home) / GameFolderName).lexically_normal(),
                                 home);
}

fs::path DesktopPicturesFolder::PlayersPicturesFolder(const DataPathsSources& sources, const fs::path& home) {
    if (std::optional<fs::path> pictures = AbsoluteFromEnvironment(sources, "XDG_PICTURES_DIR")) {
        return *pictures;
    }
    std::optional<fs::path> config = AbsoluteFromEnvironment(sources, "XDG_CONFIG_HOME");
    fs::path userDirs = (config ? *config : home / ".config") / "user-dirs.dirs";
    // A missing or unreadable file, or one without a usable entry, falls through to the default
    // below.
    if (!home.empty() && FileSystem::IsFile(userDirs)) {
        if (std::optional<std::string> text = FileSystem::ReadText(userDirs, kMaxUserDirsBytes)) {
            if (std::optional<fs::path> pictures = PicturesFolderInUserDirs(*text, home)) {
                return *pictures;
            }
        }
    }
    return home / "Pictures";
}

std::optional<fs::path> DesktopPicturesFolder::PicturesFolderInUserDirs(const std::string& userDirsText,
                                                                        const fs::path& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    std::optional<fs::path> found;
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    // The loop reads to the end and later lines override earlier ones, so the last usable entry
    // decides.
    while (std::getline(lines, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        // Comment lines fail this test because their first non-blank character is "#", not the
        // start of the key.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(start + key.size());
        // Trailing blanks, and the carriage return that getline leaves from a CRLF file, must go
        // first, or the closing quote would not be the last character in the test below.
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) {
            value.pop_back();
        }
        // The length check stops a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The file's own format allows only "$HOME/..." or an absolute path.
        fs::path path;
        if (value == "$HOME" || value == "$HOME/") {
            path = home;
        } else if (value.rfind("$HOME/", 0) == 0) {
            // Six is the length of "$HOME/", so with home /home/ana the value "$HOME/Art" becomes
            // /home/ana/Art.
            path = home / value.substr(6);
        } else if (!value.empty() && value.front() == '/') {
            path = value;
        } else {
            // An unusable value is skipped and leaves an earlier result standing, unlike the home
            // folder case below, which clears it.
            continue;
        }
        // Set to the home folder itself, the entry is switched off.
        if (path.lexically_normal() == home.lexically_normal() ||
            path.lexically_normal() == (home / "").lexically_normal()) {
            // The second comparison catches a trailing slash, which normalising keeps:
            // "/home/ana/" differs from "/home/ana". An entry switched off here also cancels one
            // found on an earlier line.
            found.reset();
            continue;
        }
        found = path;
    }
    return found;
}

std::string DesktopPicturesFolder::PlaceForPlayer() const {
    if (!homeFolder.empty()) {
        fs::path relative = folder.lexically_relative(homeFolder.lexically_normal());
        // A path outside home starts by climbing: /mnt/art relative to /home/ana is ../../mnt/art,
        // so the full path is shown instead.
        if (!relative.empty() && *relative.begin() != "..") {
            return (fs::path("~") / relative).string();
        }
    }
    return folder.string();
}

bool DesktopPicturesFolder::IsWritable() const {
    std::error_code error;
    // An existing folder is not an error here, so repeated calls are harmless.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        return false;
    }
    // Creating an entry in a directory takes search permission as well as write permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string DesktopPicturesFolder::FileNameFor(const std::string& title, const std::tm& when,
                                               const std::string& extension) {
    std::string name = title.empty() ? std::string(GameFolderName) : title;
    std::replace(name.begin(), name.end(), '/', '-');
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 print as 2025-03. "Cat/Dog" at
    // 09:05:03 on the 7th becomes "Cat-Dog 2025-03-07 09.05.03.png".
    return fmt::format("{} {:04}-{:02}-{:02} {:02}.{:02}.{:02}{}", name, when.tm_year + 1900, when.tm_mon + 1,
                       when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, extension);
}

std::tm DesktopPicturesFolder::LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills the caller's own struct, not a static one shared between threads.
    localtime_r(&now, &local);
    return local;
}

std::optional<fs::path> DesktopPicturesFolder::SaveCopy(const fs::path& source, const std::string& title,
                                                        const std::tm& when) const {
    std::optional<std::vector<std::uint8_t>> bytes = FileSystem::ReadBytes(source);
    if (!bytes) {
        Log::Error("[DesktopPicturesFolder] SaveCopy: the image {} cannot be read", source.string());
        return std::nullopt;
    }
    std::string extension = source.has_extension() ? source.extension().string() : std::string(".png");
    fs::path first = folder / FileNameFor(title, when, extension);
    // Names carry whole seconds, so two saves of one title within a second collide and the second
    // moves on to " (2)".
    for (int number = 1; number <= MaxNumberedNames; ++number) {
        // stem() removes only the last extension, so the dots in the time survive: "Cat 2025-03-07
        // 09.05.03.png" is followed by "Cat 2025-03-07 09.05.03 (2).png".
        fs::path candidate = number == 1 ? first
                                         : folder / fmt::format("{} ({}){}", first.stem().string(), number,
                                                                first.extension().string());
        if (WriteNewFile(candidate, *bytes)) {
            return candidate;
        }
        // Only a taken name is worth another number; other errors, such as a full disk, end the
        // search at once.
        if (errno != EEXIST) {
            Log::Error("[DesktopPicturesFolder] SaveCopy: {} cannot be written: {}", candidate.string(),
                       std::strerror(errno));
            return std::nullopt;
        }
    }
    Log::Error("[DesktopPicturesFolder] SaveCopy: every name up to \"{} ({})\" is taken in {}",
               first.stem().string(), MaxNumberedNames, folder.string());
    return std::nullopt;
}

} // namespace Tovan::Hueset
