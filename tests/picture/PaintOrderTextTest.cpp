// The paint order's text: orders of every kind read back unchanged and grow entry by entry, strokes cost one
// character a cell, and damaged text reads as nothing.
#include "picture/PaintOrderText.h"

#include <gtest/gtest.h>
#include <numeric>

namespace Tovan::Hueset {
namespace {

TEST(PaintOrderTextTest, OrdersReadBackUnchanged) {
    constexpr int kLast = static_cast<int>(PaintOrderText::MaxEntries) - 1;
    std::vector<int> row(1024);
    std::iota(row.begin(), row.end(), 5000);
    const std::vector<std::vector<int>> orders = {
        {}, {0}, {15, 16, 0, 31, 32, 17}, row, {kLast, 0, kLast, 1, 524288},
    };
    for (const std::vector<int>& order : orders) {
        std::optional<std::vector<int>> back = PaintOrderText::Decode(PaintOrderText::Encode(order));
        ASSERT_TRUE(back) << order.size();
        EXPECT_EQ(*back, order);
        // Grown one entry at a time, as painting grows it, the text is the same.
        std::string grown;
        for (std::size_t i = 0; i < order.size(); ++i) {
            PaintOrderText::Append(grown, i == 0 ? 0 : order[i - 1], order[i]);
        }
        EXPECT_EQ(grown, PaintOrderText::Encode(order));
    }
}

TEST(PaintOrderTextTest, AStrokeCostsOneCharacterACellAndAnyStepAtMostFive) {
    std::vector<int> stroke(1000);
    std::iota(stroke.rbegin(), stroke.rend(), 0); // 999 down to 0: steps of -1 after the first
    EXPECT_EQ(PaintOrderText::Encode(stroke).size(), 3u + 999u);
    constexpr int kLast = static_cast<int>(PaintOrderText::MaxEntries) - 1;
    EXPECT_EQ(PaintOrderText::Encode(std::vector<int>{kLast, 0}).size(), 5u + 5u);
}

TEST(PaintOrderTextTest, DamagedTextReadsAsNothing) {
    const std::string tooFar =
        PaintOrderText::Encode(std::vector<int>{static_cast<int>(PaintOrderText::MaxEntries)});
    for (const std::string& text :
         {std::string("AB=C"), std::string("g"), std::string("gggggggA"), std::string("B"), tooFar}) {
        EXPECT_FALSE(PaintOrderText::Decode(text)) << text;
    }
    // "B" is a step of -1 from 0; "A" a step of 0 (the same cell again, which readers skip).
    EXPECT_EQ(PaintOrderText::Decode("AA"), (std::vector<int>{0, 0}));
}

TEST(PaintOrderTextTest, MoreEntriesThanTheLargestPictureHasCellsReadAsNothing) {
    std::string text(PaintOrderText::MaxEntries + 1, 'A');
    EXPECT_FALSE(PaintOrderText::Decode(text));
    text.pop_back();
    EXPECT_TRUE(PaintOrderText::Decode(text));
}

} // namespace
} // namespace Tovan::Hueset
