// Tests of UTF-8 decoding and validation.
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan {
namespace {

// Walks the text from offset 0, moving on by the length DecodeAt reports, so the expected strings
// check both the code points and how many bytes each one consumed. A length of 0 before the end
// would leave the offset where it is.
std::u32string DecodeAll(std::string_view text) {
    std::u32string out;
    size_t offset = 0;
    while (offset < text.size()) {
        const Utf8::Decoded decoded = Utf8::DecodeAt(text, offset);
        EXPECT_GT(decoded.length, 0u);
        out += decoded.codepoint;
        offset += decoded.length;
    }
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

constexpr char32_t R = Utf8::Replacement;

TEST(Utf8, DecodesWellFormedAndReplacesEachBrokenPart) {
    // A sequence that began well but was cut short counts once: E2 82 before A gives one R. C0, or
    // E0 followed by 80, cannot begin a valid sequence, so each of those bytes is replaced alone.
    // The E2 82 literal is split before A because A would otherwise be read as another digit of
    // the hex escape.
    const std::vector<DecodeCase> cases = {
        {"ascii", "Az09", U"Az09"},
        {"two-byte", "\xC3\xA9\xC3\xB1", U"\u00E9\u00F1"},
        {"three-byte", "\xE2\x82\xAC", U"\u20AC"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"truncated at end", "a\xC3", {U'a', R}},
        {"truncated before ascii",
         "\xE2\x82"
         "A",
         {R, U'A'}},
        {"overlong two-byte", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\x80", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xF5\xFF", {R, R}},
        {"valid after broken keeps its bytes", "\xE2\xC3\xA9", {R, U'\u00E9'}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeAll(c.bytes), c.expected) << c.name;
    }
}

TEST(Utf8, IsValidOnlyForWellFormedText) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"Az09", true},
        {"T\xC3\xAAte \xE2\x98\x83 \xF0\x9F\x98\x80", true},
        // The replacement character itself is text like any other.
        {"\xEF\xBF\xBD", true},
        {"a\x80z", false},
        {"a\xC3", false},
        {"\xC0\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF0\x9F\x98", false},
        {"ok\xFF", false},
    };
    for (const auto& [bytes, valid] : cases) {
        // The bytes are printed escaped, since broken UTF-8 could make the failure message
        // unreadable.
        EXPECT_EQ(Utf8::IsValid(bytes), valid) << testing::PrintToString(bytes);
    }
}

TEST(Utf8, PastTheEndConsumesNothing) {
    // An offset equal to the size is a legal call that reports length 0.
    EXPECT_EQ(Utf8::DecodeAt("ab", 2).length, 0u);
    EXPECT_EQ(Utf8::DecodeAt("", 0).length, 0u);
}

} // namespace
} // namespace Tovan
