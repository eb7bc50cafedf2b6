// The save record's text form and the XOR scramble that save files may be stored under.
#pragma once

#include "platform/core/SaveRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovan {

class Utilities {
public:
    // The record as compact JSON: no white space, no trailing newline, keys in the order they were
    // added, texts escaped so that any text (quotes, backslashes and control characters included)
    // reads back as it was. A record in which nothing needs escaping gives exactly the text that
    // save files have always held. With `addQuoteEscapes` the result is escaped once more, so that
    // it can be put between the quotes of another JSON text. Throws std::invalid_argument when the
    // record is or holds a null or a number that is not finite, since those cannot be read back.
    static std::string ConvertToJsonString(const SaveRecord& data, bool addQuoteEscapes);

    // XORs every UTF-16 code unit of a UTF-8 text with `key` and gives the result as UTF-8; the
    // same call scrambles and unscrambles, and the result has as many UTF-16 units as the input.
    // Throws std::invalid_argument for input that is not UTF-8, or when the key would turn a
    // character into a lone UTF-16 surrogate (which UTF-8 cannot hold); never with a safe key.
    static std::string EncryptDecrypt(std::string_view inText, std::uint16_t key);

    // Whether scrambling with `key` keeps every possible text whole: below 0x400 a key leaves
    // characters outside the surrogate range there, and high and low surrogates in their halves,
    // so pairs stay pairs. Any other key breaks some text.
    static constexpr bool IsSafeScrambleKey(std::uint16_t key) { return key < 0x400; }
};

} // namespace Tovan
