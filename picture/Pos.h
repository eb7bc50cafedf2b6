// An integer cell position on a picture grid: column x from the left, row y from the bottom.
#pragma once

#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace Tovan {

struct Pos {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Pos() = default;
    constexpr Pos(int32_t x, int32_t y) : x(x), y(y) {}

    // True when both coordinates match.
    constexpr bool IsEqual(const Pos& other) const { return x == other.x && y == other.y; }
    constexpr bool operator==(const Pos&) const = default;

    // The position as "[x,y]", so the cell x 3, y 7 reads "[3,7]".
    std::string ToString() const { return fmt::format("[{0},{1}]", x, y); }
};

} // namespace Tovan
