// A fresh folder per test under the system's temporary folder, removed afterwards, with the few
// file helpers the save tests share.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace Tovan::Testing {

class SaveTestFolder {
public:
    SaveTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hueset-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "could not make a temporary folder";
        }
        path = pattern;
    }
    ~SaveTestFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    SaveTestFolder(const SaveTestFolder&) = delete;
    SaveTestFolder& operator=(const SaveTestFolder&) = delete;

    static void Put(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The names in a folder, sorted; empty when it does not exist.
    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path path;
};

// A write() that lets `budget` bytes through and then reports a full disk, as a disk filling up in
// the middle of a save does. Each copy of it counts its own budget, so each file written gets it.
inline auto FullDiskAfter(std::size_t budget) {
    return [budget](int fd, const void* data, std::size_t size) mutable -> ssize_t {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        std::size_t now = std::min(size, budget);
        budget -= now;
        return ::write(fd, data, now);
    };
}

} // namespace Tovan::Testing
