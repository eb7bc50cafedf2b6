// Tests of animation curves: Hermite segments, key order and degenerate curves.
#include "ui/AnimationCurve.h"

#include <gtest/gtest.h>
#include <limits>

namespace Tovan {
namespace {

// One row of the table below; the name is printed when its check fails. A key's four numbers are
// time, value, incoming tangent and outgoing tangent.
struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

// Values worked out by hand from h00 v0 + h10 Δ m0 + h01 v1 + h11 Δ m1.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    // The segment is 2 long, so the test notices if the tangent is not scaled by the length: the
    // middle would then be 1 + 0.5 + 3 = 4.5 and not 5.
    const AnimationCurve wide{{1, 2, 0, 4}, {3, 6, 0, 0}};
    const AnimationCurve flat{{0, 0, 0, 0}, {1, 1, 0, 0}};
    const AnimationCurve three{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}};
    const CurveCase cases[] = {
        {"middle of a wide segment", wide, 2.0f, 5.0f},   // 0.5·2 + 0.125·2·4 + 0.5·6
        {"quarter of a wide segment", wide, 1.5f, 3.75f}, // 0.84375·2 + 0.140625·8 + 0.15625·6
        {"before the first key", wide, 0.0f, 2.0f},
        {"after the last key", wide, 10.0f, 6.0f},
        {"on a key", wide, 3.0f, 6.0f},
        {"flat tangents at a quarter", flat, 0.25f, 0.15625f}, // 3s² − 2s³
        {"flat tangents at the middle", flat, 0.5f, 0.5f},
        {"second segment of three keys", three, 1.5f, 5.0f},
        {"first segment of three keys", three, 0.5f, 5.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurveTest, KeysAreSortedWhateverTheirOrder) {
    AnimationCurve curve{{1, 1, 0, 0}, {0, 0, 0, 0}};
    // Goes between two keys that were themselves given in the wrong order, so both the constructor
    // and AddKey must sort.
    curve.AddKey({0.5f, 2, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Keys()[2].time, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
}

TEST(AnimationCurveTest, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    // One key makes no segment, so its value holds everywhere and its tangents of 1 have no
    // effect.
    AnimationCurve single{{0.3f, 7, 1, 1}};
    EXPECT_EQ(single.Evaluate(-1), 7);
    EXPECT_EQ(single.Evaluate(5), 7);
    const float step = std::numeric_limits<float>::infinity();
    // An infinite outgoing tangent makes a step: the value stays 1 up to the next key and is 3
    // exactly on it. Put into the Hermite formula, infinity would give an infinite result or NaN.
    AnimationCurve stepped{{0, 1, 0, step}, {1, 3, 0, 0}};
    EXPECT_EQ(stepped.Evaluate(0.99f), 1);
    EXPECT_EQ(stepped.Evaluate(1), 3);
}

TEST(AnimationCurveTest, FactoryCurves) {
    AnimationCurve linear = AnimationCurve::Linear();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f) << t;
    }
    AnimationCurve ease = AnimationCurve::EaseInOut();
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // The curve is symmetric about its middle: 1 - 0.15625 = 0.84375.
    EXPECT_NEAR(ease.Evaluate(0.75f), 0.84375f, 1e-6f);

    AnimationCurve back = AnimationCurve::BackOut(0.2f);
    EXPECT_EQ(back.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(back.Evaluate(0.7f), 1.2f);
    EXPECT_EQ(back.Evaluate(1), 1);
    EXPECT_GT(back.Evaluate(0.85f), 1.0f); // still over on the way back
    float previous = 0;
    // Adding 0.05 again and again gathers rounding error, so the last step may miss 0.7. The peak
    // has its own check above.
    for (float t = 0.05f; t <= 0.7f; t += 0.05f) {
        EXPECT_GT(back.Evaluate(t), previous) << "rises steadily up to the peak, t = " << t;
        previous = back.Evaluate(t);
    }
}

} // namespace
} // namespace Tovan
