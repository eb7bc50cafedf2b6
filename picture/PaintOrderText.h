// The order in which a picture's cells were painted correctly, written as compact text for the
// picture's save record.
//
// The order is a list of cell indexes, x + y × XCells (row 0 the bottom row). Each index is
// written as its difference from the one before (the first from 0), zigzag-folded so that small
// steps either way stay small, in little-endian groups of 5 bits; a group is one character of the
// URL-safe base64 alphabet, its sixth bit set when another group follows. A stroke along a row or
// a bomb's rows step by +1 or -1 and cost one character a cell; any index of the largest picture
// (1024 × 1024 cells) costs at most five. Since a cell becomes correct once per progress, the order
// holds at most one entry per numbered cell: a fully painted 1024 × 1024 picture fits whole, in
// about 1 MB for strokes and 5 MB at worst, beside a progress grid of the same magnitude, so it is
// never thinned.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Hueset {

class PaintOrderText {
public:
    // Largest number of entries read back: one per cell of the largest picture.
    static constexpr std::size_t MaxEntries = 1024u * 1024u;

    // The text of `order`. Indexes may be any non-negative int.
    static std::string Encode(std::span<const int> order);
    // Appends the entry `index` to `text`, the text of an order whose last index is `previous`
    // (0 for an empty order): what Encode writes, one entry at a time, so that a growing order's
    // text never has to be written again whole.
    static void Append(std::string& text, int previous, int index);
    // The order back from its text; nothing when a character is outside the alphabet, the text
    // ends inside an entry, an index falls outside 0 .. MaxEntries - 1, or there are more than
    // MaxEntries entries.
    static std::optional<std::vector<int>> Decode(std::string_view text);
};

} // namespace Tovan::Hueset
