// Tags are matched on raw bytes (they are ASCII) before UTF-8 decoding, so a tag can never be split
// by a multi-byte character.
#include "platform/text/RichText.h"

#include "platform/text/Utf8.h"

#include <cctype>

namespace Tovan {

namespace {

// Walks a string once, left to right, and emits one styled character per decoded code point.
// Colour tags produce no output but push or pop a stack, whose top colours the characters that
// follow; with an empty stack the base colour applies. A tag that does not parse is not an error:
// its '<' goes out as an ordinary character and scanning resumes right after it.
constexpr std::string_view OpenTag = "<color=";
constexpr std::string_view CloseTag = "</color>";
// Longer than any valid tag; stops the search for '>' from scanning a whole paragraph.
constexpr size_t MaxTagLength = 32;

// The prefix must be lower case, since only the text is folded. The offset must not exceed the
// text's size, or the unsigned subtraction wraps.
bool StartsWithIgnoreCase(std::string_view text, size_t offset, std::string_view prefix) {
    if (text.size() - offset < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[offset + i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Color32> RichText::ParseHexColor(std::string_view value) {
    // The size is tested first, so value[0] is never read from an empty string.
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form comes out opaque. "#FF8000" gives 255, 128, 0,
    // 255.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const int high = HexDigit(value[1 + i * 2]);
        const int low = HexDigit(value[2 + i * 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

void RichText::Parse(std::string_view text, const Color& baseColor, bool parseTags,
                     std::vector<StyledCharacter>& out) {
    out.clear();
    const Color32 base = baseColor.ToColor32();
    std::vector<Color32> colorStack;
    size_t offset = 0;
    while (offset < text.size()) {
        if (parseTags && text[offset] == '<') {
            // With no colour open, the closing tag falls through and is output as text.
            if (StartsWithIgnoreCase(text, offset, CloseTag) && !colorStack.empty()) {
                colorStack.pop_back();
                offset += CloseTag.size();
                continue;
            }
            if (StartsWithIgnoreCase(text, offset, OpenTag)) {
                const size_t valueStart = offset + OpenTag.size();
                // The result is relative to valueStart, so it is also the length of the value: 7
                // for "#FF8000".
                const size_t close = text.substr(valueStart, MaxTagLength).find('>');
                if (close != std::string_view::npos) {
                    if (auto color = ParseHexColor(text.substr(valueStart, close))) {
                        // Multiplies in int and rounds to nearest: 128 over 128 gives (16384 +
                        // 127) / 255 = 64. A nested tag is scaled by the base alpha only, not by
                        // that of the tag around it.
                        color->a = static_cast<uint8_t>((color->a * base.a + 127) / 255);
                        colorStack.push_back(*color);
                        offset = valueStart + close + 1;
                        continue;
                    }
                }
            }
        }
        const Utf8::Decoded decoded = Utf8::DecodeAt(text, offset);
        out.push_back({decoded.codepoint, colorStack.empty() ? base : colorStack.back(),
                       static_cast<uint32_t>(offset)});
        // The loop ends only if each decode consumes at least one byte, malformed input included.
        offset += decoded.length;
    }
}

} // namespace Tovan
