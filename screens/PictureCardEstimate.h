// The line a picture's card shows about its size and the work left: its numbered cells and, while
// cells are left, the time they would take at the player's own painting speed, as in
// "256 cells · 13 min".
#pragma once

#include <cstdint>
#include <string>

namespace Tovan::Hueset {

class PictureCardEstimate {
public:
    // "256 cells", "12k cells" from 10,000 on, "1.2M cells" from a million on; then, for more than
    // 0 minutes, " · 13 min" or, from an hour on, the nearest whole hours as in " · 2 h".
    static std::string Text(int64_t cells, int minutesLeft);
};

} // namespace Tovan::Hueset
