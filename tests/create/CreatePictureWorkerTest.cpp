// The photo-to-palette conversion: quantisation, grouping order, merges with their tie rules and log
// lines, the worker's run, and agreement with the plain reference conversion on many images.
#include "create/CreatePictureWorker.h"

#include "LiteralPaletteConversion.h"
#include "create/TextureUtilities.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Tovan::Hueset {
namespace {

using Tovan::Color;

// Levels are multiples of 16/255, so this is the distance between two colours one level apart in a
// single channel, about 0.0627.
constexpr float kStep = 16 / 255.0f;

Color Level(int r, int g, int b) {
    return {static_cast<float>(16 * r) / 255.0f, static_cast<float>(16 * g) / 255.0f,
            static_cast<float>(16 * b) / 255.0f, 1};
}

// What one run leaves behind. A run without a palette also gives empty items, so a test that cares
// about the difference has to ask the worker itself.
struct Conversion {
    std::vector<PaletteItem> items;
    std::vector<std::string> logLines;
    bool stopped = false;
};

// Runs the worker on this thread, so that its log lines are the only ones captured.
Conversion Convert(const std::vector<Color>& pixels, int side, int maxPaletteSize, float minPaletteDiff) {
    CreatePictureWorker worker;
    worker.InTexture = pixels;
    worker.InTextureWidth = side;
    worker.InTextureHeight = side;
    worker.MaxPaletteSize = maxPaletteSize;
    worker.MinPaletteDiff = minPaletteDiff;
    // The capture has to exist before Run and is read before it goes out of scope, so it holds the
    // lines of this one run.
    LogCapture capture;
    worker.Run();
    Conversion conversion;
    conversion.stopped = worker.Stopped();
    if (worker.OutPaletteItems) {
        conversion.items = *worker.OutPaletteItems;
    }
    for (const LogMessage& message : capture.Messages()) {
        conversion.logLines.push_back(message.text);
    }
    return conversion;
}

// The worker logs one difference per merge as text, so expected differences go through the same
// formatter before they are compared. Two differences that print alike therefore count as equal.
std::vector<std::string> Formatted(const std::vector<float>& diffs) {
    std::vector<std::string> lines;
    for (float diff : diffs) {
        lines.push_back(TextureUtilities::FormatFloat(diff));
    }
    return lines;
}

// Order matters here, both of the items and of the cells within each item. The fatal size check
// leaves only this helper, which keeps the loop inside both vectors, while the calling test
// carries on. Colours are compared without tolerance, and of the Lab colour only the lightness is
// checked.
void ExpectSameItems(const std::vector<PaletteItem>& actual, const std::vector<PaletteItem>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(actual[i].color, expected[i].color);
        EXPECT_EQ(actual[i].xCoords, expected[i].xCoords);
        EXPECT_EQ(actual[i].yCoords, expected[i].yCoords);
        EXPECT_EQ(actual[i].labColor.l, expected[i].labColor.l);
    }
}

// --- Quantisation and grouping ----------------------------------------------------------------

TEST(CreatePictureWorker, QuantizeCutsEachChannelToSixteenLevels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        float out;
    };
    // A channel is scaled to 255, cut to a whole number and rounded down to a multiple of 16: 0.5
    // gives 127.5, then 127, then 112. Values outside 0 to 1 end on the nearest end level, and NaN
    // has to end on 0.
    const Case cases[] = {{0, 0},
                          {15 / 255.0f, 0},
                          {16 / 255.0f, kStep},
                          {0.5f, 112 / 255.0f},
                          {1, 240 / 255.0f},
                          {-0.25f, 0},
                          {3, 240 / 255.0f},
                          {nan, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The input alpha of 0.25 must not survive: quantised colours are opaque, so pixels that
        // differ only in alpha fall into one group.
        const Color quantized = CreatePictureWorker::Quantize(Color(c.in, c.in, c.in, 0.25f));
        EXPECT_EQ(quantized, Color(c.out, c.out, c.out, 1));
    }
}

TEST(CreatePictureWorker, OneColourIsOneItemWithEveryCellInScanOrderAndNoMerge) {
    // Nine equal cells leave a single colour, so there is no pair to merge even though a minimum
    // difference is set.
    const Conversion conversion = Convert(std::vector<Color>(9, Color(1, 1, 1, 0.5f)), 3, 50, 0.1f);
    ASSERT_EQ(conversion.items.size(), 1u);
    const float white = 240 / 255.0f;
    EXPECT_EQ(conversion.items[0].color, Color(white, white, white, 1));
    // Columns are the outer loop and rows the inner one, so x stays at 0 while y runs through 0,
    // 1, 2.
    EXPECT_EQ(conversion.items[0].xCoords, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(conversion.items[0].yCoords, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_TRUE(conversion.logLines.empty());
}

TEST(CreatePictureWorker, ColoursOneStepApartMergeUnderTheMinimumDifference) {
    // Pixel (x, y) is element x + 2y; (1, 1) is the one red step.
    const std::vector<Color> pixels = {Level(0, 0, 0), Level(0, 0, 0), Level(0, 0, 0), Level(1, 0, 0)};
    // The two colours are 16/255, about 0.063, apart. That is below 0.1, so they merge although
    // two colours are far under the cap of 50.
    const Conversion conversion = Convert(pixels, 2, 50, 0.1f);
    ASSERT_EQ(conversion.items.size(), 1u);
    // The fold is weighted by cell count: three black cells and one with red 16/255 average to
    // 4/255.
    EXPECT_FLOAT_EQ(conversion.items[0].color.r, 4 / 255.0f);
    EXPECT_EQ(conversion.items[0].color.g, 0.0f);
    EXPECT_EQ(conversion.items[0].xCoords, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(conversion.items[0].yCoords, (std::vector<int>{0, 1, 0, 1}));
    // The logged value is the distance between the two colours before the merge, here 16/255.
    EXPECT_EQ(conversion.logLines, (std::vector<std::string>{"0.0627451"}));
}

// Merging goes on while there are more items than the cap or the closest pair is nearer than the
// minimum difference. One step in all three channels is the square root of 3 times 16/255, about
// 0.1087, so a minimum of 0.1 leaves that pair alone and only a cap of 1 joins it.
TEST(CreatePictureWorker, TheCapAndTheMinimumDifferenceDecideWhatMerges) {
    struct Case {
        const char* name;
        std::vector<Color> pixels;
        int maxPaletteSize;
        float minPaletteDiff;
        size_t items;
    };
    const Color a = Level(3, 3, 3);
    const Color oneStepEach = Level(4, 4, 4); // 0.1087 away
    const std::vector<Color> four = {Level(0, 0, 0), Level(1, 0, 0), Level(0, 1, 0), Level(0, 0, 1)};
    const Case cases[] = {
        {"OneStepInEveryChannelStaysSeparate", {a, a, oneStepEach, a}, 50, 0.1f, 2},
        {"TheCapForcesTheMerge", {a, a, oneStepEach, a}, 1, 0.1f, 1},
        {"ZeroLeavesOnlyTheCap", four, 4, 0, 4},
        {"ZeroWithTheCapBelowTheColours", four, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Conversion conversion = Convert(c.pixels, 2, c.maxPaletteSize, c.minPaletteDiff);
        // The pixels are already exact levels, so counting distinct inputs also counts the groups
        // before any merge.
        std::vector<Color> distinct;
        for (const Color& pixel : c.pixels) {
            if (std::find(distinct.begin(), distinct.end(), pixel) == distinct.end()) {
                distinct.push_back(pixel);
            }
        }
        EXPECT_EQ(conversion.items.size(), c.items);
        // Each merge here takes away one item and logs one line. Four colours reduced to two must
        // give two lines.
        EXPECT_EQ(conversion.logLines.size(), distinct.size() - c.items);
    }
    // Unmerged colours come out in the order the column-by-column scan first meets them.
    const Conversion unmerged = Convert(four, 2, 4, 0);
    ASSERT_EQ(unmerged.items.size(), 4u);
    EXPECT_EQ(unmerged.items[0].color, four[0]);
    // Elements are stored row by row, so element 2 is cell (0, 1), which the scan meets before
    // element 1 at cell (1, 0).
    EXPECT_EQ(unmerged.items[1].color, four[2]);
    EXPECT_EQ(unmerged.items[2].color, four[1]);
    EXPECT_EQ(unmerged.items[3].color, four[3]);
}

// --- Slot order and ties ------------------------------------------------------------------------

// A 2 x 2 image whose scan meets the pixels in the given order (columns outer, rows inner).
std::vector<Color> InScanOrder(const Color& first, const Color& second, const Color& third,
                               const Color& fourth) {
    // The second and third colours swap places because cell (0, 1) is stored at index 2 and cell
    // (1, 0) at index 1.
    return {first, third, second, fourth};
}

TEST(CreatePictureWorker, AMergedPairTakesTheSlotOfItsSecondItem) {
    struct Case {
        const char* name;
        Color a, b, c;
        // Which of the three colours are merged, and where the fold lands.
        size_t foldIndex;
    };
    const Case cases[] = {
        {"FirstTwoClosest", Level(0, 0, 0), Level(1, 0, 0), Level(5, 0, 0), 0},
        {"LastTwoClosest", Level(0, 0, 0), Level(4, 0, 0), Level(5, 0, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third colour fills the last two cells, so there are three colours. With a cap of 2
        // and a minimum of 0, exactly one merge happens, between the closest pair.
        const Conversion conversion = Convert(InScanOrder(c.a, c.b, c.c, c.c), 2, 2, 0);
        ASSERT_EQ(conversion.items.size(), 2u);
        const PaletteItem& fold = conversion.items[c.foldIndex];
        const PaletteItem& other = conversion.items[1 - c.foldIndex];
        if (c.foldIndex == 0) {
            EXPECT_EQ(fold.color, PaletteItem::Merge(PaletteItem(c.a, 0, 0), PaletteItem(c.b, 0, 1)).color);
            EXPECT_EQ(fold.xCoords, (std::vector<int>{0, 0}));
            EXPECT_EQ(fold.yCoords, (std::vector<int>{0, 1}));
            EXPECT_EQ(other.color, c.c);
        } else {
            // The third colour owns two cells, so the expected fold needs a record with both. Its
            // weights are then 1/3 and 2/3, and a record with one cell would give another colour.
            PaletteItem c2(c.c, 1, 0);
            c2.AddCoords(1, 1);
            EXPECT_EQ(fold.color, PaletteItem::Merge(PaletteItem(c.b, 0, 1), c2).color);
            EXPECT_EQ(fold.xCoords, (std::vector<int>{0, 1, 1}));
            EXPECT_EQ(fold.yCoords, (std::vector<int>{1, 0, 1}));
            EXPECT_EQ(other.color, c.a);
        }
    }
}

TEST(CreatePictureWorker, TiedPairsKeepTheFirstFoundWhileGroupingAndTheEarliestRecordAfterwards) {
    // One step in red and one in green from the same colour are exactly as far.
    const Color centre = Level(5, 5, 5);
    // Both neighbours differ from the centre by the same float subtraction in one channel, so the
    // distances tie exactly. Red and green are further from each other, by the square root of 2
    // steps, and never compete.
    const Color red = Level(6, 5, 5);
    const Color green = Level(5, 6, 5);
    // Met as centre, red, green: the tie with green comes later and does not replace (centre, red).
    const Conversion first = Convert(InScanOrder(centre, red, green, green), 2, 2, 0);
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items[0].color,
              PaletteItem::Merge(PaletteItem(centre, 0, 0), PaletteItem(red, 0, 1)).color);
    EXPECT_EQ(first.items[1].color, green);
    // Met as red, green, centre: the centre's arrival makes both ties at once, and red, earliest in
    // map order, goes first with its one nearest record; the fold takes the centre's slot.
    const Conversion second = Convert(InScanOrder(red, green, centre, centre), 2, 2, 0);
    ASSERT_EQ(second.items.size(), 2u);
    // Green is untouched and keeps its earlier slot. The fold sits behind it because it takes the
    // place of the centre, which was met last.
    EXPECT_EQ(second.items[0].color, green);
    EXPECT_EQ(second.items[1].xCoords, (std::vector<int>{0, 1, 1}));
    // The rows tell which tie won: red starts at cell (0, 0), which gives 0, 0, 1. A merge of
    // green with the centre would give 1, 0, 1 with the same columns.
    EXPECT_EQ(second.items[1].yCoords, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(second.logLines, Formatted({TextureUtilities::GetColorDiff2(red, centre)}));
}

// --- Agreement with the reference conversion ---------------------------------------------------------

enum class Kind { Noise, FewColours, NearLattice, GreyRamp, RedLine, Single };

struct ImageCase {
    const char* name;
    uint32_t seed;
    int side;
    Kind kind;
    int maxPaletteSize;
    float minPaletteDiff;
};

// The seed and the kind decide the pixels; the cap and the minimum difference are not read here.
// The six palette colours are drawn for every kind, even those that don't use them, so changing
// that loop changes the random numbers behind every image.
std::vector<Color> MakeImage(const ImageCase& c) {
    std::mt19937 random(c.seed);
    // Dropping 8 of 32 bits leaves 24, which a float holds exactly. Dividing by 2 to the power 24
    // then gives values from 0 up to, but never reaching, 1.
    const auto unit = [&random] { return static_cast<float>(random() >> 8) / 16777216.0f; };
    const auto level = [&random](int levels) {
        return static_cast<int>(random() % static_cast<uint32_t>(levels));
    };
    // Off by up to one 255th from a level, so that pixels land on a level or the one below it.
    const auto nearLevel = [&] {
        // The offset is -1, 0 or 1. Around level 5 this gives 79, 80 or 81, and 79 falls to level
        // 4 while the others stay on 5. At level 0 the -1 is clamped to 0.
        const int value = 16 * level(16) + level(3) - 1;
        return static_cast<float>(std::clamp(value, 0, 255)) / 255.0f;
    };
    std::vector<Color> palette;
    for (int i = 0; i < 6; ++i) {
        palette.push_back(Level(level(16), level(16), level(16)));
    }
    std::vector<Color> pixels;
    for (int i = 0; i < c.side * c.side; ++i) {
        switch (c.kind) {
        case Kind::Noise:
            pixels.emplace_back(unit(), unit(), unit(), unit());
            break;
        case Kind::FewColours:
            pixels.push_back(palette[static_cast<size_t>(level(6))]);
            break;
        case Kind::NearLattice:
            pixels.emplace_back(nearLevel(), nearLevel(), nearLevel(), 1);
            break;
        case Kind::GreyRamp: {
            // One draw serves all three channels, so the colours lie evenly spaced on the grey
            // diagonal and neighbouring levels have near or exact ties.
            const int grey = level(16);
            pixels.push_back(Level(grey, grey, grey));
            break;
        }
        case Kind::RedLine:
            // Only red varies, which gives at most sixteen colours on one line, many of them
            // equally far from their neighbours.
            pixels.push_back(Level(level(16), 3, 3));
            break;
        case Kind::Single:
            pixels.push_back(palette[0]);
            break;
        }
    }
    return pixels;
}

// A minimum difference of 0 leaves the cap as the only reason to merge. NoiseNothingMerges has 64
// pixels under a cap of 100, so it can't merge at all. A later test picks an entry by its index,
// so inserting or reordering entries changes the image it uses.
const ImageCase kImageCases[] = {
    {"NoiseDefaults", 1, 12, Kind::Noise, 50, 0.1f},
    {"NoiseCapOnly", 2, 12, Kind::Noise, 20, 0},
    {"NoiseDownToOne", 3, 10, Kind::Noise, 1, 0.1f},
    {"NoiseWideDifference", 4, 10, Kind::Noise, 50, 0.5f},
    {"NoiseLarger", 5, 20, Kind::Noise, 50, 0.1f},
    {"NoiseLargest", 22, 26, Kind::Noise, 50, 0.1f},
    {"NoiseNothingMerges", 6, 8, Kind::Noise, 100, 0},
    {"FewColoursDefaults", 7, 9, Kind::FewColours, 50, 0.1f},
    {"FewColoursCapped", 8, 9, Kind::FewColours, 3, 0},
    {"FewColoursToOne", 9, 6, Kind::FewColours, 1, 0},
    {"NearLatticeDefaults", 10, 14, Kind::NearLattice, 50, 0.1f},
    {"NearLatticeSmallCap", 11, 14, Kind::NearLattice, 5, 0.07f},
    {"NearLatticeToOne", 12, 12, Kind::NearLattice, 1, 0},
    {"GreyRampTies", 13, 8, Kind::GreyRamp, 3, 0},
    {"GreyRampDifference", 14, 8, Kind::GreyRamp, 50, 0.2f},
    {"RedLineTies", 15, 8, Kind::RedLine, 2, 0},
    {"RedLineDifference", 16, 8, Kind::RedLine, 50, 0.13f},
    {"SingleColour", 17, 5, Kind::Single, 50, 0.1f},
    {"SingleColourToOne", 18, 5, Kind::Single, 1, 0},
    {"OnePixel", 19, 1, Kind::Noise, 1, 0.1f},
    {"TwoByTwoToOne", 20, 2, Kind::Noise, 1, 0},
};

TEST(CreatePictureWorker, AgreesWithTheReferenceConversionMergeForMerge) {
    for (const ImageCase& c : kImageCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Color> pixels = MakeImage(c);
        const Conversion conversion = Convert(pixels, c.side, c.maxPaletteSize, c.minPaletteDiff);
        const LiteralPaletteConversion::Result expected =
            LiteralPaletteConversion::Convert(pixels, c.side, c.side, c.maxPaletteSize, c.minPaletteDiff);
        EXPECT_TRUE(conversion.stopped);
        // The merge differences are compared in order, so a wrong choice of pair shows up here
        // even when the final palettes happen to agree.
        EXPECT_EQ(conversion.logLines, Formatted(expected.mergeDiffs));
        ExpectSameItems(conversion.items, expected.items);
    }
}

// Every one of the 4096 quantised colours on a 100 x 100 image, and a noisy one: too many colours
// for the reference conversion, so the grouping pass is held to adding the colours one at a time,
// which the reference comparison above covers on small images.
TEST(CreatePictureWorker, GroupingAllAtOnceMatchesAddingColoursOneByOne) {
    std::mt19937 random(4096);
    std::vector<Color> everyLevel;
    for (int i = 0; i < 100 * 100; ++i) {
        // The first 4096 pixels take each code once, so every colour is present; the other 5904
        // repeat codes at random.
        const int level = i < 4096 ? i : static_cast<int>(random() % 4096);
        // The 12-bit code splits into three 4-bit levels: 1443, which is 5A3 in hexadecimal,
        // becomes levels 5, 10 and 3.
        everyLevel.push_back(Level(level >> 8, (level >> 4) & 15, level & 15));
    }
    // Shuffling moves pixels without losing any, so all colours remain but are no longer met in
    // counting order.
    std::shuffle(everyLevel.begin(), everyLevel.end(), random);
    const std::vector<Color> noise = MakeImage({"", 23, 100, Kind::Noise, 50, 0.1f});
    const std::vector<Color>* images[] = {&everyLevel, &noise};
    for (const std::vector<Color>* image : images) {
        for (const auto& [maxPaletteSize, minPaletteDiff] : {std::pair{50, 0.1f}, std::pair{7, 0.0f}}) {
            SCOPED_TRACE(maxPaletteSize);
            const Conversion conversion = Convert(*image, 100, maxPaletteSize, minPaletteDiff);
            CreatePictureWorker::PaletteInfo info;
            // The loops must follow the worker's scan, columns first, because the order in which
            // colours are first met sets their slots, and slots decide ties.
            for (int x = 0; x < 100; ++x) {
                for (int y = 0; y < 100; ++y) {
                    const Color color =
                        CreatePictureWorker::Quantize((*image)[static_cast<size_t>(x + y * 100)]);
                    // A colour already present only gains a cell; adding it again as a new item
                    // would make a second record for the same colour.
                    if (const std::optional<int> slot = info.Find(color)) {
                        info.AppendCell(*slot, x, y);
                    } else {
                        CreatePictureWorker::AddPaletteItem(info, PaletteItem(color, x, y));
                    }
                }
            }
            // Convert has already dropped its own capture, so this one holds just the merges of
            // the reduction below.
            LogCapture capture;
            CreatePictureWorker::ReducePalette(info, maxPaletteSize, minPaletteDiff);
            std::vector<std::string> lines;
            for (const LogMessage& message : capture.Messages()) {
                lines.push_back(message.text);
            }
            EXPECT_EQ(conversion.logLines, lines);
            ExpectSameItems(conversion.items, info.Items());
        }
    }
}

// --- A fold that rounds onto a colour already there ---------------------------------------------------

// Two records one unit in the last place apart in green whose fold, with weights 1/3 and 2/3 that
// do not add up to exactly 1, moves off their common red. A third record sits exactly at the fold.
struct RoundingCollision {
    // The black items are placeholders, since the members need a value before the constructor's
    // search fills them in.
    PaletteItem a{Color(0, 0, 0)};
    PaletteItem b{Color(0, 0, 0)};
    PaletteItem fold{Color(0, 0, 0)};
    PaletteItem far{Color(0.9f, 0.9f, 0.9f), 9, 9};
    bool found = false;

    RoundingCollision() {
        const float green = 0.25f;
        // The search visits neighbouring floats from 0.5 upwards and stops at the first red that
        // shows the rounding. The records are stored inside the loop, so the last step of red
        // after a hit does not disturb them.
        for (float red = 0.5f; red < 1 && !found; red = std::nextafter(red, 1.0f)) {
            a = PaletteItem(Color(red, green, 0), 0, 0);
            // A float step in green at 0.25 is half as large as one in red between 0.5 and 1. The
            // two records are therefore closer to each other than to the fold, whose red is off by
            // at least one step, and they merge first.
            b = PaletteItem(Color(red, std::nextafter(green, 1.0f), 0), 1, 0);
            b.AddCoords(2, 0);
            const Color folded = PaletteItem::Merge(a, b).color;
            // Both records have the same red, so exact arithmetic would return it unchanged; any
            // other value comes from rounding in the weights.
            found = folded.r != red;
            fold = PaletteItem(folded, 3, 0);
        }
    }
};

TEST(CreatePictureWorker, AFoldOntoARemainingColourJoinsThatRecord) {
    const RoundingCollision collision;
    ASSERT_TRUE(collision.found);
    const std::vector<PaletteItem> items = {collision.a, collision.b, collision.fold, collision.far};
    // With a cap of 3, one merge is enough, and the join leaves two records rather than three.
    // With a cap of 1, the joined record must then merge with the far one, which tests the state
    // left behind by the join.
    for (const int maxPaletteSize : {3, 1}) {
        SCOPED_TRACE(maxPaletteSize);
        CreatePictureWorker::PaletteInfo info;
        for (const PaletteItem& item : items) {
            CreatePictureWorker::AddPaletteItem(info, item);
        }
        LogCapture capture;
        CreatePictureWorker::ReducePalette(info, maxPaletteSize, 0);
        const LiteralPaletteConversion::Result expected =
            LiteralPaletteConversion::Reduce(items, maxPaletteSize, 0);
        // Without this check the test could pass on input that never produces a join.
        EXPECT_EQ(expected.joins, 1);
        EXPECT_EQ(capture.Messages().size(), expected.mergeDiffs.size());
        ExpectSameItems(info.Items(), expected.items);
    }
    // Under a cap of 3, the one merge leaves the fold's record with its own cell, then a's, then b's.
    CreatePictureWorker::PaletteInfo info;
    for (const PaletteItem& item : items) {
        CreatePictureWorker::AddPaletteItem(info, item);
    }
    CreatePictureWorker::ReducePalette(info, 3, 0);
    const std::vector<PaletteItem> result = info.Items();
    // One merge takes away two records here, the merged pair's own and the one its fold would have
    // needed, so the result falls below the cap.
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].color, collision.fold.color);
    EXPECT_EQ(result[0].xCoords, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(result[1].color, collision.far.color);
    // The closest pair was found again over what remained.
    ASSERT_TRUE(info.ClosestPair().has_value());
    // Only one pair is left. A value kept from the merged pair would be a tiny rounding-sized
    // distance instead of the large gap to the far colour.
    EXPECT_EQ(info.ClosestPaletteItemDiff(),
              TextureUtilities::GetColorDiff2(collision.fold.color, collision.far.color));
}

// --- The worker's run -------------------------------------------------------------------------------

TEST(CreatePictureWorker, BadInputsAreLoggedAndLeaveNoPalette) {
    struct Case {
        const char* name;
        size_t pixels;
        int width;
        int height;
        int maxPaletteSize;
    };
    const Case cases[] = {
        {"TooFewPixels", 3, 2, 2, 50},
        {"NoColumns", 4, 0, 2, 50},
        {"CapBelowOne", 4, 2, 2, 0},
    };
    // Each case breaks one condition: three pixels for a 2 x 2 image, a width of 0, or a cap of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreatePictureWorker worker;
        worker.InTexture.assign(c.pixels, Color(0.5f, 0.5f, 0.5f));
        worker.InTextureWidth = c.width;
        worker.InTextureHeight = c.height;
        worker.MaxPaletteSize = c.maxPaletteSize;
        LogCapture capture;
        worker.Run();
        // Stopped also becomes true after a failure, so code that waits for it must still check
        // whether there is a palette.
        EXPECT_TRUE(worker.Stopped());
        EXPECT_FALSE(worker.OutPaletteItems.has_value());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "[CreatePictureWorker]"));
    }
}

TEST(CreatePictureWorker, RunsOnceOnItsOwnThread) {
    CreatePictureWorker worker;
    worker.InTexture = MakeImage({"", 21, 10, Kind::Noise, 8, 0.1f});
    worker.InTextureWidth = 10;
    worker.InTextureHeight = 10;
    worker.MaxPaletteSize = 8;
    worker.StartWorker();
    // The time limit turns a worker that never stops into a failed test instead of a hanging one.
    // The steady clock keeps it independent of changes to the system time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!worker.Stopped() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(worker.Stopped());
    ASSERT_TRUE(worker.OutPaletteItems.has_value());
    EXPECT_EQ(worker.OutPaletteItems->size(), 8u);
    EXPECT_FALSE(worker.Error().has_value());
    // Progress still reads 0 after a finished run, so it can't be used to tell that the conversion
    // is done.
    EXPECT_EQ(worker.Progress(), 0.0f);
}

// A conversion that notes the thread of each of its passes.
class PassRecordingWorker : public CreatePictureWorker {
public:
    using CreatePictureWorker::CreatePictureWorker;
    // The records are plain members without a lock. They may be read from another thread only once
    // the worker has been joined.
    void DoWork() override {
        passThreads.insert(std::this_thread::get_id());
        ++passes;
        CreatePictureWorker::DoWork();
    }
    std::set<std::thread::id> passThreads;
    int passes = 0;
};

// The inputs must be in place before StartWorker, since a threaded worker may begin reading them
// at once.
void SetInputs(CreatePictureWorker& worker, const ImageCase& image) {
    worker.InTexture = MakeImage(image);
    worker.InTextureWidth = image.side;
    worker.InTextureHeight = image.side;
    worker.MaxPaletteSize = image.maxPaletteSize;
    worker.MinPaletteDiff = image.minPaletteDiff;
}

TEST(CreatePictureWorker, InSlicesOnTheMainThreadGivesWhatItsOwnThreadGives) {
    // A photo-sized conversion with thousands of merges, and a small one.
    for (const ImageCase& image : {ImageCase{"NoisyPhoto", 31, 100, Kind::Noise, 50, 0.1f}, kImageCases[7]}) {
        SCOPED_TRACE(image.name);
        PassRecordingWorker threaded(WorkerMode::OwnThread);
        SetInputs(threaded, image);
        threaded.StartWorker();
        // Joining first makes the worker thread's writes to the pass records and the palette
        // visible here.
        threaded.Join();
        ASSERT_TRUE(threaded.Stopped());
        ASSERT_TRUE(threaded.OutPaletteItems.has_value());
        EXPECT_EQ(threaded.passThreads.count(std::this_thread::get_id()), 0u);

        PassRecordingWorker sliced(WorkerMode::MainThreadSlices);
        SetInputs(sliced, image);
        EXPECT_FALSE(sliced.RunSlice(std::chrono::seconds(1))) << "a slice before the start does nothing";
        EXPECT_EQ(sliced.passes, 0);
        sliced.StartWorker();
        EXPECT_FALSE(sliced.Stopped()) << "starting runs nothing yet";
        int slices = 0;
        // RunSlice returns true once the work is finished. The bound on slices keeps a conversion
        // that never finishes from looping forever; the check on Stopped then fails.
        while (!sliced.RunSlice(std::chrono::nanoseconds(0)) && slices < 100000) {
            ++slices;
        }
        ASSERT_TRUE(sliced.Stopped());
        // A slice with no time left still makes one pass; each pass is one slice here.
        EXPECT_EQ(sliced.passes, slices + 1);
        EXPECT_EQ(sliced.passThreads, std::set<std::thread::id>{std::this_thread::get_id()});
        // Join must also return in this mode, where the passes ran on the calling thread.
        sliced.Join();
        ASSERT_TRUE(sliced.OutPaletteItems.has_value());
        ExpectSameItems(*sliced.OutPaletteItems, *threaded.OutPaletteItems);
        // Equal counts show that the work is cut into passes the same way in both modes, whatever
        // time a slice is given.
        EXPECT_EQ(sliced.passes, threaded.passes);
        EXPECT_FALSE(sliced.Error().has_value());
    }
}

} // namespace
} // namespace Tovan::Hueset
