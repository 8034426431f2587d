// Eases on their own: each family's in, out and in-out against values worked out by hand, the ends,
// the default, and the knobs of Back and Elastic.
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lumo {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float at25; // value at t = 0.25
    float at50;
    float at75;
};

// In(t) is the family's curve; Out(t) = 1 - In(1 - t); InOut is In(2t)/2, then 1 - In(2 - 2t)/2.
// Back uses s = 1.70158: In(t) = t^2 ((s + 1) t - s). Elastic (amplitude 1, period 0.3):
// Out(t) = 1 - 2^(-10t) sin((t + 0.075) 2pi / 0.3), which at 0.25 is 1 - 2^-2.5 sin(13pi/6).
// Bounce Out is four parabolas 7.5625 (t - c)^2 + h joined at t = 1/2.75, 2/2.75 and 2.5/2.75.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f, 0.6173166f},       // 1 - cos(t pi/2)
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, 0.9238795f},     // sin(t pi/2)
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},       // (1 - cos(t pi)) / 2
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f, 0.99609375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, "InQuint", 0.0009765625f, 0.03125f, 0.2373047f},
    {Ease::OutQuint, "OutQuint", 0.7626953f, 0.96875f, 0.9990234f},
    {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f, 0.1767767f},         // 2^(10t - 10)
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, "InCirc", 0.0317542f, 0.1339746f, 0.3385622f},       // 1 - sqrt(1 - t^2)
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f, 0.9682458f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f, 0.9330127f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, "InOutBack", -0.0438488f, 0.5f, 1.0438488f},
    {Ease::InElastic, "InElastic", -0.0055243f, -0.015625f, 0.0883883f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f, 1.0055243f},
    {Ease::InOutElastic, "InOutElastic", -0.0078125f, 0.5f, 1.0078125f},
    {Ease::InBounce, "InBounce", 0.0273438f, 0.234375f, 0.5273438f},
    {Ease::OutBounce, "OutBounce", 0.4726563f, 0.765625f, 0.9726563f},
    {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f, 0.8828125f},
};

constexpr float kTolerance = 2e-5f;

TEST(EaseTest, EveryEaseMatchesItsCurveAtQuarterPoints) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.at25, kTolerance);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.at50, kTolerance);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), c.at75, kTolerance);
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsTimeOutsideTheRange) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(c.ease, -3.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 7.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(c.ease, std::nanf("")), 0.0f);
    }
}

// Small steps of t move every ease a little: a wrong joint in a piecewise curve (Bounce) or a
// misplaced half of an in-out shows up as a jump.
TEST(EaseTest, EveryEaseIsContinuous) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        float before = EvaluateEase(c.ease, 0.0f);
        for (int i = 1; i <= 1000; ++i) {
            const float now = EvaluateEase(c.ease, static_cast<float>(i) / 1000.0f);
            ASSERT_LT(std::fabs(now - before), 0.05f) << "at step " << i;
            before = now;
        }
    }
}

TEST(EaseTest, OutMirrorsInAndInOutIsPointSymmetric) {
    // The table lists each family as In, Out, InOut after Linear.
    for (size_t i = 1; i + 2 < kCases.size(); i += 3) {
        SCOPED_TRACE(kCases[i].name);
        for (const float t : {0.1f, 0.3f, 0.45f, 0.8f}) {
            EXPECT_NEAR(EvaluateEase(kCases[i + 1].ease, t), 1.0f - EvaluateEase(kCases[i].ease, 1.0f - t), kTolerance);
            EXPECT_NEAR(EvaluateEase(kCases[i + 2].ease, t) + EvaluateEase(kCases[i + 2].ease, 1.0f - t), 1.0f,
                        kTolerance);
        }
    }
}

TEST(EaseTest, TheDefaultEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, BackOvershootAndElasticShapeFollowTheirParams) {
    // Out(0.5) = 1 + 0.25 (s/2 - 0.5): with s = 3, 1.25.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, EaseParams{.overshoot = 3.0f}), 1.25f, kTolerance);
    // No overshoot: In(t) = t^3, which never dips below 0.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, EaseParams{.overshoot = 0.0f}), 0.125f, kTolerance);
    // Elastic Out(t) = 1 - a 2^(-10t) sin((t + shift) 2pi / p), shift = p/(2pi) asin(1/a).
    // Period 0.4 gives a shift of 0.1: Out(0.2) = 1 - 2^-2 sin(0.3 * 2pi / 0.4) = 1.25.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.2f, EaseParams{.period = 0.4f}), 1.25f, kTolerance);
    // Amplitude 2 with period 0.3: shift = 0.3/(2pi) asin(1/2) = 0.025, so
    // Out(0.1) = 1 - 2 * 2^-1 * sin(0.125 * 2pi / 0.3) = 1 - sin(5pi/6) = 0.5.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.1f, EaseParams{.amplitude = 2.0f}), 0.5f, kTolerance);
    // An amplitude below 1 reads as 1 (it could not meet both ends).
    EXPECT_EQ(EvaluateEase(Ease::OutElastic, 0.3f, EaseParams{.amplitude = 0.2f}), EvaluateEase(Ease::OutElastic, 0.3f));
}

TEST(EaseTest, AnEaseValueOutsideTheListPlaysLinear) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(200), 0.3f), 0.3f, kTolerance);
}

} // namespace
} // namespace lumo
