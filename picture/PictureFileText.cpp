// Line splitting and cell reading for picture files, on std::from_chars and FromChars so that the locale
// never changes how a number reads.
#include "picture/PictureFileText.h"

#include "platform/core/FromChars.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tovan::Hueset {

namespace {

// Cuts picture-file text into lines, cells and typed values without copying it. SplitLines gives
// trimmed views, Cell or ReadInts cuts a line at its commas, and the Parse methods trim one cell
// and accept it whole or return nothing. No state is kept between calls, so the text must outlive
// the views taken from it. The character tests compare fixed ASCII values, which keeps the process
// locale out of them.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsControl(char c) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // fall below 0x20 and pass for a control character.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Folds only `text`, and only A to Z; `lowerCase` must already be in lower case or nothing with
// capitals in it can match.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

// from_chars takes a leading '-' but not '+'; accept '+' as long as a digit (or a decimal point,
// for decimals) follows, so that "+-1" and a lone "+" stay failures.
std::string_view StripPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::string_view PictureFileText::Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> PictureFileText::SplitLines(std::string_view text, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // A blank line is skipped without using up `maxLines`. Text ending in a line feed leaves start
    // equal to the size for one more round, which yields an empty line and is dropped.
    while (start <= text.size() && lines.size() < maxLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = Trim(text.substr(start, end - start));
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// Empty cells count: in "a,,b" cell 1 is an empty view and cell 3 is nothing. The scan restarts at
// the line's beginning on each call, so a long row is cheaper to read through ReadInts.
std::optional<std::string_view> PictureFileText::Cell(std::string_view line, int index) {
    if (index < 0) {
        return std::nullopt;
    }
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        start = comma + 1;
    }
    std::size_t end = line.find(',', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<bool> PictureFileText::ParseBool(std::string_view cell) {
    cell = Trim(cell);
    if (EqualsIgnoringCase(cell, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(cell, "false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<int> PictureFileText::ParseInt(std::string_view cell) {
    cell = StripPlus(Trim(cell));
    if (cell.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = cell.data() + cell.size();
    auto [next, error] = std::from_chars(cell.data(), end, value);
    // Both tests are needed: the error covers a missing number or one too big for int, while the
    // end check refuses leftovers, as in "12x" or "3.5", where from_chars stops early but reports
    // success.
    if (error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> PictureFileText::ParseDecimal(std::string_view cell) {
    cell = StripPlus(Trim(cell));
    // from_chars would also take "inf" and "nan"; a colour channel is always written in digits.
    std::size_t first = (!cell.empty() && cell.front() == '-') ? 1 : 0;
    // Looks at the first character after a minus: "-.5" goes on to FromChars, while "-inf" and a
    // lone "-" stop here.
    if (first >= cell.size() || !(IsDigit(cell[first]) || cell[first] == '.')) {
        return std::nullopt;
    }
    float value = 0;
    const char* end = cell.data() + cell.size();
    auto [next, error] = FromChars(cell.data(), end, value);
    if (error != std::errc() || next != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool PictureFileText::ReadInts(std::string_view line, int count, std::vector<int>& values) {
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        // With count 3, "1,2" leaves start at 4, past the size of 3, and fails here. "1,2," leaves
        // start equal to the size, so an empty third cell is read and ParseInt refuses it. Cells
        // after `count` are never looked at.
        if (start > line.size()) {
            return false;
        }
        std::size_t comma = line.find(',', start);
        std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        std::optional<int> value = ParseInt(line.substr(start, end - start));
        if (!value) {
            return false;
        }
        values.push_back(*value);
        // Past the end once the last cell is used, so the next read reports a missing cell.
        start = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
    }
    return true;
}

bool PictureFileText::IsValidId(std::string_view id) {
    if (id.empty() || IsSpace(id.front()) || IsSpace(id.back())) {
        return false;
    }
    // White space inside an id is allowed if it is a plain space; tabs and line breaks are caught
    // here as control characters.
    if (std::any_of(id.begin(), id.end(), [](char c) { return c == ',' || IsControl(c); })) {
        return false;
    }
    return Utf8::IsValid(id);
}

} // namespace Tovan::Hueset
