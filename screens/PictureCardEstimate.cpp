// Writing a card's cell count and time estimate short enough for the card's width.
#include "screens/PictureCardEstimate.h"

#include <fmt/format.h>

namespace Tovan::Hueset {

std::string PictureCardEstimate::Text(int64_t cells, int minutesLeft) {
    std::string text;
    if (cells >= 1'000'000) {
        text = fmt::format("{:.1f}M cells", static_cast<double>(cells) / 1e6);
    } else if (cells >= 10'000) {
        text = fmt::format("{}k cells", (cells + 500) / 1000);
    } else {
        text = fmt::format("{} {}", cells, cells == 1 ? "cell" : "cells");
    }
    if (minutesLeft <= 0) {
        return text;
    }
    // The time goes on a line of its own: at a size a small window can read, the two do not fit on
    // one line of a card.
    if (minutesLeft < 60) {
        return fmt::format("{}\n{} min", text, minutesLeft);
    }
    // An estimate over an hour is rounded to whole hours: its minutes would be false precision.
    return fmt::format("{}\n{} h", text, (minutesLeft + 30) / 60);
}

} // namespace Tovan::Hueset
