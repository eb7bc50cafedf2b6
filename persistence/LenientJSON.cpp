// The token rewrite behind the save files' forgiving reader.
#include "persistence/LenientJSON.h"

#include <algorithm>
#include <charconv>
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
    auto [next, error] = std::from_chars(token.data(), end, value);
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

// Appends the token in standard form; returns whether that differs from the token.
bool AppendToken(std::string& out, std::string_view token, bool isKey) {
    if (isKey) {
        AppendQuoted(out, token);
        return true;
    }
    if (token == "true" || token == "false" || token == "null" || IsStrictNumber(token)) {
        out += token;
        return false;
    }
    if (EqualsIgnoringCase(token, "true") || EqualsIgnoringCase(token, "false")) {
        out += EqualsIgnoringCase(token, "true") ? "true" : "false";
        return true;
    }
    if (std::optional<double> number = ReadNumber(token)) {
        out += fmt::format("{}", *number);
        return true;
    }
    AppendQuoted(out, token);
    return true;
}

} // namespace

std::optional<std::string> LenientJSON::Normalize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool changed = false;
    std::string token;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            // Copied up to its closing quote; an unclosed one runs to the end and fails to parse.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '"') {
                end += text[end] == '\\' ? 2 : 1;
            }
            end = std::min(end + 1, text.size());
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (EndsToken(c) || IsSpace(c)) {
            out += c;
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
        std::string_view span = text.substr(start, end - start);
        token.clear();
        std::copy_if(span.begin(), span.end(), std::back_inserter(token), [](char k) { return !IsSpace(k); });
        bool isKey = i < text.size() && text[i] == ':';
        changed = AppendToken(out, token, isKey) || token.size() != span.size() || changed;
        out.append(text.substr(end, i - end));
    }
    if (!changed) {
        return std::nullopt;
    }
    return out;
}

} // namespace Tovan
