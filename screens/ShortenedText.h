// Long names and paths made to fit a label: characters are dropped around an ellipsis, never
// inside a UTF-8 character, from the middle of a name (whose start and extension both tell it
// apart), from the start of a path (whose end says where the player is) or from the end of a
// title (read from its start).
#pragma once

#include <cstddef>
#include <string>

namespace Tovan {
class UIText;
} // namespace Tovan

namespace Tovan::Hueset {

class ShortenedText {
public:
    enum class Cut { Middle, Start, End };

    // The text itself when it has at most `most` characters, else `most` characters of it: the
    // ellipsis and the kept ones.
    static std::string Shorten(const std::string& text, size_t most, Cut cut);
    // Shows the text on the label, shortened as little as it needs to fit the label's width. A
    // label that cannot be measured (a scene without fonts) shows it whole.
    static void Fit(UIText& label, const std::string& text, Cut cut);
    // Shows the text on the label at `fullFontSize`, set smaller in steps of 2 down to
    // `smallestFontSize` while it is wider than the label, and only then shortened at its end as
    // little as it needs. A label that cannot be measured shows it whole at the full size.
    static void ShrinkToFit(UIText& label, const std::string& text, float fullFontSize,
                            float smallestFontSize);
};

} // namespace Tovan::Hueset
