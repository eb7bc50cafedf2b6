// The checks follow the well-formed byte sequence table of the Unicode standard, so that a broken
// sequence is replaced by one character per maximal invalid part.
#include "platform/text/Utf8.h"

namespace Tovan {

namespace {

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

Utf8::Decoded Utf8::DecodeAt(std::string_view text, size_t offset) {
    if (offset >= text.size()) {
        return {Replacement, 0};
    }
    const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[offset + i]); };
    const uint8_t lead = byteAt(0);
    if (lead < 0x80) {
        return {lead, 1};
    }

    uint32_t length = 0;
    char32_t value = 0;
    // The allowed range of the second byte narrows for some leads; that is what rules out overlong
    // forms, surrogates and values above U+10FFFF without decoding them first.
    uint8_t secondMin = 0x80;
    uint8_t secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        secondMin = lead == 0xE0 ? 0xA0 : 0x80;
        secondMax = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        secondMin = lead == 0xF0 ? 0x90 : 0x80;
        secondMax = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {Replacement, 1};
    }

    for (uint32_t i = 1; i < length; ++i) {
        if (offset + i >= text.size()) {
            return {Replacement, i};
        }
        const uint8_t byte = byteAt(i);
        const bool valid = i == 1 ? (byte >= secondMin && byte <= secondMax) : IsContinuation(byte);
        if (!valid) {
            return {Replacement, i};
        }
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, length};
}

bool Utf8::IsValid(std::string_view text) {
    size_t offset = 0;
    while (offset < text.size()) {
        const Decoded decoded = DecodeAt(text, offset);
        // DecodeAt answers broken bytes with Replacement too, so only its own three bytes pass.
        if (decoded.codepoint == Replacement && text.substr(offset, 3) != "\xEF\xBF\xBD") {
            return false;
        }
        offset += decoded.length;
    }
    return true;
}

} // namespace Tovan
