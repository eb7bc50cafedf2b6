// Decoding of UTF-8 text into code points, tolerant of bad input: text comes from files and players,
// so malformed bytes become visible replacement characters instead of errors.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tovan {

class Utf8 {
public:
    // Shown in place of every malformed sequence.
    static constexpr char32_t Replacement = 0xFFFD;

    // One decoded character and the number of bytes it took (at least 1 while text remains).
    struct Decoded {
        char32_t codepoint = Replacement;
        uint32_t length = 0;
    };

    // Decodes the character starting at `offset`. Overlong forms, surrogates, values above U+10FFFF,
    // stray continuation bytes and truncated sequences give Replacement and consume only the bytes
    // that belonged to the broken sequence, so the next valid character is never swallowed. Returns
    // length 0 when `offset` is at or past the end.
    static Decoded DecodeAt(std::string_view text, size_t offset);
    // Whether the whole of `text` is well-formed UTF-8, by the same rules as DecodeAt. A spelled-out
    // U+FFFD is well formed; the empty text is too.
    static bool IsValid(std::string_view text);
};

} // namespace Tovan
