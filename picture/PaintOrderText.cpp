// The compact text of a paint order: zigzag deltas in 5-bit groups of base64 characters.
#include "picture/PaintOrderText.h"

#include <array>
#include <cstdint>

namespace Tovan::Hueset {

namespace {

// Converts a list of cell indexes to text and back. Encode runs Append over the list, handing each
// index on as the next one's `previous`; Decode rebuilds the same running value, so an entry can
// be read only after all those before it. Both sides share the alphabet and the group constants,
// and changing either would make existing texts unreadable.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr unsigned kPayloadBits = 5;
constexpr unsigned kMore = 1u << kPayloadBits;
constexpr unsigned kPayloadMask = kMore - 1;
// Six groups of 5 bits carry any 30-bit step; a longer entry is damage, not an index.
constexpr int kMaxGroups = 6;

constexpr std::array<int, 256> MakeDigitTable() {
    // One slot for each byte value, so any character can be looked up without a range check; -1
    // marks those outside the alphabet.
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}
constexpr std::array<int, 256> kDigits = MakeDigitTable();

} // namespace

std::string PaintOrderText::Encode(std::span<const int> order) {
    std::string text;
    text.reserve(order.size() * 2);
    int previous = 0;
    for (int index : order) {
        Append(text, previous, index);
        previous = index;
    }
    return text;
}

void PaintOrderText::Append(std::string& text, int previous, int index) {
    // Widened first, since the difference of two ints may not fit in an int.
    std::int64_t step = static_cast<std::int64_t>(index) - previous;
    // Steps up become even numbers and steps down odd ones: 0, -1, +1, -2 fold to 0, 1, 2, 3.
    auto folded = static_cast<std::uint64_t>(step < 0 ? ((-step) << 1) - 1 : step << 1);
    // The loop runs at least once, so a step of 0 still writes its character, "A". A step of +40
    // folds to 80, which is 16 + 2 × 32: the low group 16 goes first with the continuation bit, as
    // 48 or "w", then 2 as "C".
    do {
        unsigned group = static_cast<unsigned>(folded & kPayloadMask);
        folded >>= kPayloadBits;
        text.push_back(kAlphabet[folded != 0 ? group | kMore : group]);
    } while (folded != 0);
}

std::optional<std::vector<int>> PaintOrderText::Decode(std::string_view text) {
    std::vector<int> order;
    std::int64_t previous = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (order.size() == MaxEntries) {
            return std::nullopt;
        }
        std::uint64_t folded = 0;
        bool more = true;
        for (int group = 0; more; ++group) {
            if (group == kMaxGroups || at == text.size()) {
                return std::nullopt;
            }
            int digit = kDigits[static_cast<unsigned char>(text[at++])];
            // This test must come before the masking: -1 has all bits set and would pass for a
            // full group with another to follow.
            if (digit < 0) {
                return std::nullopt;
            }
            folded |= static_cast<std::uint64_t>(digit & static_cast<int>(kPayloadMask))
                      << (kPayloadBits * static_cast<unsigned>(group));
            more = (digit & static_cast<int>(kMore)) != 0;
        }
        auto magnitude = static_cast<std::int64_t>(folded >> 1);
        // Undoes the folding: 80 gives +40, and 5 gives -2 - 1 = -3.
        std::int64_t index = previous + ((folded & 1) != 0 ? -magnitude - 1 : magnitude);
        // Checking each index here keeps `previous` small, so the next sum cannot overflow and the
        // cast to int loses nothing.
        if (index < 0 || index >= static_cast<std::int64_t>(MaxEntries)) {
            return std::nullopt;
        }
        order.push_back(static_cast<int>(index));
        previous = index;
    }
    return order;
}

} // namespace Tovan::Hueset
