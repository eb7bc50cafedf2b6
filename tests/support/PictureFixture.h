// The picture files in the tests' fixtures folder, named after what they hold (size, colours,
// blank cells), for tests that need an ordinary well-formed picture rather than a particular text.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace Tovan::Testing {

// The fixture file `name` in the fixtures folder.
inline std::filesystem::path PictureFixturePath(const std::string& name) {
    return std::filesystem::path(HUESET_TEST_FIXTURES) / name;
}

// The text of the fixture file `name`; empty, with a test failure, when it cannot be read.
inline std::string PictureFixture(const std::string& name) {
    std::ifstream in(PictureFixturePath(name), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no picture fixture " << PictureFixturePath(name);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Tovan::Testing
