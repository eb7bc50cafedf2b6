// Writing goes through nlohmann/json, so that escaping is always right; the scramble works on
// UTF-16 code units because that is the unit stored files have always been scrambled in.
#include "persistence/Utilities.h"

#include "platform/text/Utf8.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Tovan {

namespace {

// The old writer refused nulls outright, and the JSON library writes a NaN or an infinity as
// null; either would come back as something other than what was saved. The path to the culprit
// is only built while the search unwinds, so a sound record costs no text at all.
bool IsWritable(const SaveRecord& value, std::string& where, const char*& problem) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
        problem = "a null value";
        return false;
    case nlohmann::json::value_t::number_float:
        if (!std::isfinite(value.get<double>())) {
            problem = "a number that is not finite";
            return false;
        }
        return true;
    case nlohmann::json::value_t::object:
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!IsWritable(it.value(), where, problem)) {
                where.insert(0, "/" + it.key());
                return false;
            }
        }
        return true;
    case nlohmann::json::value_t::array: {
        std::size_t index = 0;
        for (const SaveRecord& child : value) {
            if (!IsWritable(child, where, problem)) {
                where.insert(0, "/" + std::to_string(index));
                return false;
            }
            ++index;
        }
        return true;
    }
    default:
        return true;
    }
}

bool IsReplacementSpelledOut(std::string_view text, std::size_t offset) {
    return text.substr(offset, 3) == "\xEF\xBF\xBD";
}

// Writes one character at `out`, which has room for four bytes; returns the end.
char* AppendUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string Utilities::ConvertToJsonString(const SaveRecord& data, bool addQuoteEscapes) {
    std::string where;
    const char* problem = "";
    if (!IsWritable(data, where, problem)) {
        throw std::invalid_argument(
            fmt::format("The save record holds {} at {}", problem, where.empty() ? "its root" : where));
    }
    // Raw UTF-8 rather than \u escapes keeps the text what the old writer produced; a stray invalid
    // byte becomes U+FFFD instead of failing the whole save.
    std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!addQuoteEscapes) {
        return text;
    }
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::string Utilities::EncryptDecrypt(std::string_view inText, std::uint16_t key) {
    // The output never takes more than three bytes per input byte: an ASCII character becomes at
    // most three bytes, and anything longer, or a pair formed across two characters, less.
    std::string out(inText.size() * 3, '\0');
    char* end = out.data();
    std::size_t unitIndex = 0;
    char16_t pendingHigh = 0;
    auto lone = [&](std::size_t index) {
        return std::invalid_argument(fmt::format(
            "The scramble key {:#06x} turns character {} into a lone UTF-16 surrogate", key, index));
    };
    // Takes the scrambled units one by one; a high surrogate waits for the low one that must
    // follow it, whichever input character that comes from.
    auto emit = [&](char16_t unit) {
        if (pendingHigh != 0) {
            if (!IsLowSurrogate(unit)) {
                throw lone(unitIndex - 1);
            }
            end = AppendUtf8(end, 0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) +
                                      (static_cast<char32_t>(unit) - 0xDC00));
            pendingHigh = 0;
        } else if (IsHighSurrogate(unit)) {
            pendingHigh = unit;
        } else if (IsLowSurrogate(unit)) {
            throw lone(unitIndex);
        } else {
            end = AppendUtf8(end, unit);
        }
        ++unitIndex;
    };

    std::size_t offset = 0;
    while (offset < inText.size()) {
        char32_t c = static_cast<unsigned char>(inText[offset]);
        if (c < 0x80) {
            ++offset;
        } else {
            Utf8::Decoded decoded = Utf8::DecodeAt(inText, offset);
            if (decoded.codepoint == Utf8::Replacement && !IsReplacementSpelledOut(inText, offset)) {
                throw std::invalid_argument(fmt::format("The text is not UTF-8 at byte {}", offset));
            }
            c = decoded.codepoint;
            offset += decoded.length;
        }
        if (c < 0x10000) {
            emit(static_cast<char16_t>(c ^ key));
        } else {
            char32_t shifted = c - 0x10000;
            emit(static_cast<char16_t>((0xD800 + (shifted >> 10)) ^ key));
            emit(static_cast<char16_t>((0xDC00 + (shifted & 0x3FF)) ^ key));
        }
    }
    if (pendingHigh != 0) {
        throw lone(unitIndex - 1);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

} // namespace Tovan
