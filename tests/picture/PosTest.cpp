// Cell positions: their text form (used in log lines) and equality.
#include "picture/Pos.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

TEST(Pos, ReadsAsColumnThenRow) {
    EXPECT_EQ(Pos(3, 7).ToString(), "[3,7]");
    EXPECT_EQ(Pos(-1, 0).ToString(), "[-1,0]");
    EXPECT_TRUE(Pos(3, 7).IsEqual(Pos(3, 7)));
    EXPECT_FALSE(Pos(3, 7).IsEqual(Pos(7, 3)));
}

} // namespace
} // namespace Tovan
