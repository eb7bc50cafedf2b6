// A text file shipped with the game or found on disk, held whole in memory with the name it came by.
#pragma once

#include <string>

namespace Tovan::Hueset {

// A plain value record. `name` is only for log lines and for telling two files apart; the
// catalogue never opens it again.
struct TextAsset {
    // Where the text came from, relative to its folder (for instance "animals/cat.csv").
    std::string name;
    // The whole text of the file.
    std::string text;
};

} // namespace Tovan::Hueset
