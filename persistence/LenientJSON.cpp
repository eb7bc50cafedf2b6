// The token rewrite behind the save files' forgiving reader.
#include "persistence/LenientJSON.h"

#include "platform/core/FromChars.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace Tovan {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsToken(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    return text.size() == lowerWord.size() &&
           std::equal(text.begin(), text.end(), lowerWord.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b; });
}

// Whether the token is a number exactly as JSON writes one, so that it can stay as it is (an
// integer beyond a double's precision keeps every digit).
bool IsStrictNumber(std::string_view token) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < token.size() && IsDigit(token[i])) {
            ++i;
        }
        return i - start;
    };
    if (i < token.size() && token[i] == '-') {
        ++i;
    }
    std::size_t start = i;
    std::size_t whole = digits();
    if (whole == 0 || (whole > 1 && token[start] == '0')) {
        return false;
    }
    if (i < token.size() && token[i] == '.') {
        ++i;
        if (digits() == 0) {
            return false;
        }
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return i == token.size();
}

// The token as a finite number in any common decimal form, or nothing.
std::optional<double> ReadNumber(std::string_view token) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    // Words such as "inf" and "nan" are texts, not numbers.
    if (token.empty() || !std::any_of(token.begin(), token.end(), IsDigit) ||
        std::any_of(token.begin(), token.end(), [](char c) { return c >= 'a' && c <= 'z' && c != 'e'; })) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = token.data() + token.size();
    auto [next, error] = FromChars(token.data(), end, value);
    if (error != std::errc() || next != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void AppendQuoted(std::string& out, std::string_view token) {
    out += '"';
    for (char c : token) {
        if (c == '\\') {
            out += "\\\\";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    out += '"';
}

// Whether a value token is already standard JSON and stays as it is. A number too large for a
// double (1e400) is a text, as the reader takes only numbers it can hold.
bool IsStandardValue(std::string_view token) {
    if (token == "true" || token == "false" || token == "null") {
        return true;
    }
    if (!IsStrictNumber(token)) {
        return false;
    }
    // Without an exponent only a number of over 300 digits can overflow.
    constexpr std::size_t kDigitsThatAlwaysFit = 300;
    return (token.find_first_of("eE") == std::string_view::npos && token.size() < kDigitsThatAlwaysFit) ||
           ReadNumber(token).has_value();
}

// Appends a token that is not standard JSON in its standard form.
void AppendStandard(std::string& out, std::string_view token, bool isKey) {
    // A key is always text, whatever it spells.
    if (!isKey) {
        if (EqualsIgnoringCase(token, "true") || EqualsIgnoringCase(token, "false")) {
            out += EqualsIgnoringCase(token, "true") ? "true" : "false";
            return;
        }
        if (std::optional<double> number = ReadNumber(token)) {
            out += fmt::format("{}", *number);
            return;
        }
    }
    AppendQuoted(out, token);
}

// Walks the text once. Without `out` it only answers whether any token needs rewriting, stopping
// at the first; with it, it writes the whole rewritten text. The usual file, all standard JSON,
// then costs one scan and no copy.
bool Rewrite(std::string_view text, std::string* out) {
    bool changed = false;
    std::string joined;
    std::size_t i = 0;
    // Copies what lies between tokens (quoted texts, brackets, space) in one piece.
    std::size_t copiedUpTo = 0;
    auto copyUpTo = [&](std::size_t end) {
        if (out != nullptr) {
            out->append(text.substr(copiedUpTo, end - copiedUpTo));
        }
        copiedUpTo = end;
    };
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            // Skipped up to its closing quote; an unclosed one runs to the end and fails to parse.
            ++i;
            while (i < text.size() && text[i] != '"') {
                i += text[i] == '\\' ? 2 : 1;
            }
            i = std::min(i + 1, text.size());
            continue;
        }
        if (EndsToken(c) || IsSpace(c)) {
            ++i;
            continue;
        }
        // The token's span ends before the space that precedes what ends it; space inside the span
        // is dropped from the token.
        std::size_t start = i;
        while (i < text.size() && !EndsToken(text[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end > start && IsSpace(text[end - 1])) {
            --end;
        }
        std::string_view token = text.substr(start, end - start);
        bool hasInnerSpace = std::any_of(token.begin(), token.end(), IsSpace);
        if (hasInnerSpace) {
            joined.clear();
            std::copy_if(token.begin(), token.end(), std::back_inserter(joined),
                         [](char k) { return !IsSpace(k); });
            token = joined;
        }
        bool isKey = i < text.size() && text[i] == ':';
        if (!hasInnerSpace && !isKey && IsStandardValue(token)) {
            continue;
        }
        if (out == nullptr) {
            return true;
        }
        changed = true;
        copyUpTo(start);
        AppendStandard(*out, token, isKey);
        copiedUpTo = end;
    }
    copyUpTo(text.size());
    return changed;
}

} // namespace

std::optional<std::string> LenientJSON::Normalize(std::string_view text) {
    if (!Rewrite(text, nullptr)) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    Rewrite(text, &out);
    return out;
}

} // namespace Tovan
