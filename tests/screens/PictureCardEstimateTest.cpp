// The card's line of cells and time left, for the sizes and times that change how it is written.
#include "screens/PictureCardEstimate.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

TEST(PictureCardEstimate, WritesTheCellsAndTheTimeShortEnoughForACard) {
    struct Case {
        int64_t cells;
        int minutes;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, "1 cell\n1 min"},
        {256, 13, "256 cells\n13 min"},
        {9999, 59, "9999 cells\n59 min"},
        {10'000, 60, "10k cells\n1 h"},
        {12'499, 89, "12k cells\n1 h"},
        {12'500, 90, "13k cells\n2 h"},
        {1'000'000, 2500, "1.0M cells\n42 h"},
        {640, 0, "640 cells"}, // finished: nothing left to estimate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureCardEstimate::Text(c.cells, c.minutes), c.expected) << c.cells << " " << c.minutes;
    }
}

} // namespace
} // namespace Tovan::Hueset
