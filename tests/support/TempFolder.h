// A fresh folder per test under the system's temporary folder, removed when the test ends, with the
// few file helpers the tests that read and write files share.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Tovan::Testing {

class TempFolder {
public:
    // Makes "hueset-<name>-XXXXXX" with a unique ending, so tests that CTest runs side by side never
    // share a folder; a test failure when it cannot be made.
    explicit TempFolder(const std::string& name = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("hueset-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "could not make a temporary folder from " << pattern;
        }
        path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // `relative` inside the folder.
    std::filesystem::path Join(const std::filesystem::path& relative) const { return path / relative; }

    // Writes `content` to `relative` inside the folder, making its parent folders; returns the file.
    std::filesystem::path Put(const std::filesystem::path& relative, const std::string& content) const {
        std::filesystem::path file = Join(relative);
        Write(file, content);
        return file;
    }

    // Writes `content` to `file` wherever it is, making its parent folders.
    static void Write(const std::filesystem::path& file, const std::string& content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // The whole file, or empty when it cannot be read.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Takes every permission off `file`. Returns whether that made it unreadable: it does not for
    // a user who may read anything (root), and a test that needs the file unreadable skips then.
    static bool MakeUnreadable(const std::filesystem::path& file) {
        std::filesystem::permissions(file, std::filesystem::perms::none);
        return !std::ifstream(file, std::ios::binary).is_open();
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

} // namespace Tovan::Testing
