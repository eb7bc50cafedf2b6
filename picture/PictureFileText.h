// The lexical rules of picture files: non-blank trimmed lines, comma-separated cells, and cell
// values read the same way in every locale.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace Tovan::Hueset {

class PictureFileText {
public:
    // The non-blank lines of `text`, each trimmed of surrounding white space, in order; at most
    // `maxLines` of them. Carriage returns count as white space, so CR LF text splits the same as LF.
    // The views point into `text`.
    static std::vector<std::string_view>
    SplitLines(std::string_view text, std::size_t maxLines = std::numeric_limits<std::size_t>::max());

    // Cell `index` (from 0) of a line split at every comma, untrimmed; nothing when the line has
    // fewer cells. There is no quoting.
    static std::optional<std::string_view> Cell(std::string_view line, int index);

    // "True" or "False" in any letter case, with optional surrounding white space.
    static std::optional<bool> ParseBool(std::string_view cell);
    // A decimal integer with an optional sign and surrounding white space that fits in 32 bits.
    static std::optional<int> ParseInt(std::string_view cell);
    // A finite number with an optional sign, a "." decimal point and an optional exponent, and
    // surrounding white space; no thousands separators, whatever the process locale.
    static std::optional<float> ParseDecimal(std::string_view cell);

    // Reads the first `count` cells of `line` as integers, appending each to `values` as soon as
    // it is read. Returns false at the first cell that is missing or is no integer; the values read
    // before it stay appended.
    static bool ReadInts(std::string_view line, int count, std::vector<int>& values);

    // Whether `id` can be a picture id: non-empty UTF-8 text with no comma, no control character
    // and no white space at either end. Such an id reads back unchanged from a picture file and
    // survives a save record byte for byte, so saved progress finds its picture again.
    static bool IsValidId(std::string_view id);

    // Removes white space from both ends.
    static std::string_view Trim(std::string_view text);
};

} // namespace Tovan::Hueset
