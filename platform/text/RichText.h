// Turns a text element's string into styled characters: UTF-8 decoded, with colour tags applied and
// removed. <color=#RRGGBB> and <color=#RRGGBBAA> open a colour, </color> closes the innermost one.
#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tovan {

// One character to lay out, with the colour its vertices get and where it came from in the string.
struct StyledCharacter {
    char32_t codepoint = 0;
    Color32 color{255, 255, 255, 255};
    // Byte offset of the character's first byte in the source string.
    uint32_t sourceOffset = 0;
};

class RichText {
public:
    // Replaces `out` with the characters of `text` in `baseColor`. With `parseTags`, colour tags
    // (nestable) are applied and not output; a tag's colour replaces the base colour's red, green
    // and blue, and its alpha multiplies the base alpha, so fading the element fades tagged parts
    // too. Anything that is not a well-formed colour tag, including a </color> with nothing open,
    // stays in the text as written. Malformed UTF-8 becomes U+FFFD; this never fails.
    static void Parse(std::string_view text, const Color& baseColor, bool parseTags,
                      std::vector<StyledCharacter>& out);

    // Reads "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nullopt for anything else.
    static std::optional<Color32> ParseHexColor(std::string_view value);
};

} // namespace Tovan
