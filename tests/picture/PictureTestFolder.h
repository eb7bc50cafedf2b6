// A fresh folder per test under the system's temporary folder, removed afterwards, for the tests
// of the picture loaders and the picture tool.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Tovan::Testing {

class PictureTestFolder {
public:
    PictureTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hueset-picture-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "could not make a temporary folder";
        }
        path = pattern;
    }
    ~PictureTestFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    PictureTestFolder(const PictureTestFolder&) = delete;
    PictureTestFolder& operator=(const PictureTestFolder&) = delete;

    // Writes `content` to `relative` inside the folder, making its parent folders.
    std::filesystem::path Put(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    // The whole file, or empty when it cannot be read.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path;
};

} // namespace Tovan::Testing
