// Save files are read the forgiving way a person editing one by hand expects: unquoted words are
// booleans, null, numbers or plain text rather than errors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tovan {

class LenientJSON {
public:
    // Rewrites every unquoted token outside quotes into standard JSON, or nothing when the text
    // has no token that needs it (the common case, which then costs no copy). A token runs up to
    // the next bracket, brace, colon, comma or quote, and white space inside it is ignored, as
    // everywhere outside quotes. It reads as:
    //   - true or false when it spells one in any letter case;
    //   - null when it is exactly "null";
    //   - a number when it is one a double can hold, a leading "+", a missing leading or trailing
    //     digit ("+.5", "1.") and leading zeros allowed;
    //   - a text otherwise, and always when it stands before a colon as a key.
    // Brackets, braces and quoted texts are copied as they are, so a text that is not JSON for
    // another reason (unbalanced brackets, a missing comma) still fails to parse afterwards.
    static std::optional<std::string> Normalize(std::string_view text);
};

} // namespace Tovan
