#include "platform/skeleton/Curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo {
namespace {

TEST(CurveTest, LinearAndSteppedWithinAndOutsideTheSegment) {
    const Curve linear = Curve::Linear();
    const Curve stepped = Curve::Stepped();
    EXPECT_FLOAT_EQ(linear.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.999f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 1.0f);
}

struct BezierCase {
    float cx1, cy1, cx2, cy2;
    float t;
    float expected; // worked out by bisection on the curve's time coordinate, in double precision
};

TEST(CurveTest, BezierEasesLikeTheCurveThroughItsControlPoints) {
    const std::vector<BezierCase> cases = {
        {0.25f, 0.1f, 0.25f, 1.0f, 0.5f, 0.8024034f},  // the usual "ease"
        {0.42f, 0.0f, 0.58f, 1.0f, 0.25f, 0.1291619f}, // ease in-out, early
        {0.42f, 0.0f, 0.58f, 1.0f, 0.5f, 0.5f},        // symmetric curve: halfway at halfway
        {0.42f, 0.0f, 1.0f, 1.0f, 0.5f, 0.3153568f},   // ease in
        {0.1f, 0.9f, 0.1f, 0.9f, 0.5f, 0.9327574f},    // steep start, flat middle
        {0.0f, 1.5f, 1.0f, 1.5f, 0.5f, 1.25f},         // overshoots past the next value
        {0.25f, 0.1f, 0.25f, 1.0f, 0.0f, 0.0f},
        {0.25f, 0.1f, 0.25f, 1.0f, 1.0f, 1.0f},
    };
    for (const BezierCase& c : cases) {
        const Curve curve = Curve::Bezier(c.cx1, c.cy1, c.cx2, c.cy2);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 2e-5f)
            << "[" << c.cx1 << ", " << c.cy1 << ", " << c.cx2 << ", " << c.cy2 << "] at " << c.t;
    }
}

TEST(CurveTest, BezierOnTheDiagonalIsLinear) {
    const Curve curve = Curve::Bezier(1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) EXPECT_NEAR(curve.Evaluate(t), t, 1e-5f) << t;
}

TEST(CurveTest, BezierWithControlValuesInRangeNeverRunsBackwards) {
    // Control times at the ends make the time coordinate flat there, where Newton's method stalls.
    for (const Curve& curve : {Curve::Bezier(0.0f, 0.0f, 1.0f, 1.0f), Curve::Bezier(1.0f, 0.0f, 0.0f, 1.0f),
                               Curve::Bezier(0.9f, 0.1f, 0.1f, 0.9f)}) {
        float previous = 0.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float value = curve.Evaluate(static_cast<float>(i) / 1000.0f);
            EXPECT_GE(value, previous - 1e-5f) << "step " << i;
            previous = value;
        }
        EXPECT_NEAR(previous, 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace lumo
