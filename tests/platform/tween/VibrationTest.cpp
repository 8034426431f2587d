// Punches and shakes: where they swing, that they settle back on the start, that shakes stay
// within their strength and repeat exactly with the same seed.
#include "TweenFixture.h"

#include "platform/tween/Vibration.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

using VibrationTest = TweenFixture;

// The lowest and highest value a tween showed.
struct Range {
    // The bounds start inverted so that the first sample replaces both. A tween that never showed
    // a value would leave them at 1e9 and -1e9 and fail the range checks.
    float low = 1e9f;
    float high = -1e9f;
};

TEST(VibrationCurveTest, APunchGoesOutFirstThenSwingsBackSmallerEachTime) {
    // Four swings: keys every 1/5 of the time at +1, -e * 3/4, +e * 2/4, -e * 1/4, then 0.
    EXPECT_EQ(PunchCurve(0.0f, 4, 0.8f), 0.0f);
    EXPECT_FLOAT_EQ(PunchCurve(0.2f, 4, 0.8f), 1.0f);
    // The elasticity scales the swings after the first: 0.8 * 3/4 = 0.6 here, then 0.8 * 2/4 = 0.4
    // and 0.8 * 1/4 = 0.2, with the sign alternating. Halfway from this key back to the first, the
    // value is (1 - 0.6) / 2 = 0.2.
    EXPECT_FLOAT_EQ(PunchCurve(0.4f, 4, 0.8f), -0.6f);
    EXPECT_FLOAT_EQ(PunchCurve(0.6f, 4, 0.8f), 0.4f);
    EXPECT_FLOAT_EQ(PunchCurve(0.8f, 4, 0.8f), -0.2f);
    EXPECT_EQ(PunchCurve(1.0f, 4, 0.8f), 0.0f);
    // Halfway between two keys, the sine-eased move is halfway too.
    EXPECT_NEAR(PunchCurve(0.3f, 4, 0.8f), 0.2f, 1e-5f);
}

TEST(VibrationCurveTest, AShakeWithNoRandomnessSwingsStrictlyBackAndForth) {
    const ShakeShape shape{.vibrato = 3, .randomness = 0.0f, .fadeOut = true, .seed = 7};
    // Keys every 1/4: +1, -2/3, +1/3, then 0; every channel the same.
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_FLOAT_EQ(ShakeCurve(0.25f, shape, channel), 1.0f);
        EXPECT_FLOAT_EQ(ShakeCurve(0.5f, shape, channel), -2.0f / 3.0f);
        EXPECT_FLOAT_EQ(ShakeCurve(0.75f, shape, channel), 1.0f / 3.0f);
    }
    // The same key with fading gave -2/3, so only the size of the swing changes, not its direction
    // or time.
    const ShakeShape steady{.vibrato = 3, .randomness = 0.0f, .fadeOut = false, .seed = 7};
    EXPECT_FLOAT_EQ(ShakeCurve(0.5f, steady, 0), -1.0f) << "without fading every swing is full size";
}

TEST(VibrationCurveTest, ShakeChannelsMoveIndependently) {
    const ShakeShape shape{.vibrato = 10, .randomness = 1.0f, .fadeOut = false, .seed = 99};
    int differing = 0;
    for (int i = 1; i <= 10; ++i) {
        // Ten swings put their keys every 1/11, so these samples land on the keys themselves,
        // where the channels' own random values show. One chance match in ten is tolerated.
        const float t = static_cast<float>(i) / 11.0f;
        if (ShakeCurve(t, shape, 0) != ShakeCurve(t, shape, 1)) ++differing;
    }
    EXPECT_GE(differing, 9);
}

struct PunchCase {
    const char* name;
    int vibrato;
    float elasticity;
    float lowest;  // lowest value expected, x starting at 2 with a punch of +1
    float highest;
};

TEST_F(VibrationTest, APunchSwingsAroundItsStartAndSettlesBackOnIt) {
    const std::vector<PunchCase> cases = {
        {"full elasticity", 5, 1.0f, 2.0f - 0.8f, 3.0f},   // second swing: -1 * (1 - 1/5)
        {"half elasticity", 5, 0.5f, 2.0f - 0.4f, 3.0f},
        {"no elasticity never passes the start", 5, 0.0f, 2.0f, 3.0f},
        {"one swing goes out and back", 1, 1.0f, 2.0f, 3.0f},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected bounds are all measured from 2, so each case has to begin there.
        x = 2.0f;
        const TweenHandle t =
            tweens.Punch([this] { return x; }, [this](float v) { x = v; }, 1.0f, 1.2f, c.vibrato, c.elasticity);
        Range seen;
        while (t.IsActive()) {
            // The keys lie 1.2 / 6 = 0.2 s apart, about 205 of these steps. A peak may fall
            // between two samples, but the eased curve is flat there, so the miss stays well below
            // the 1e-3 tolerance.
            Step(1.0f / 1024.0f);
            seen.low = std::min(seen.low, x);
            seen.high = std::max(seen.high, x);
        }
        EXPECT_NEAR(seen.high, c.highest, 1e-3f);
        EXPECT_NEAR(seen.low, c.lowest, 1e-3f);
        // This compares exactly, not within a tolerance: a leftover error would add up when
        // punches are played one after another.
        EXPECT_EQ(x, 2.0f) << "back exactly on the start";
    }
}

TEST_F(VibrationTest, AVectorPunchMovesAlongThePunch) {
    Vector2 p{10.0f, 10.0f};
    tweens.Punch([&] { return p; }, [&](Vector2 v) { p = v; }, Vector2{2.0f, -1.0f}, 1.0f, 4, 1.0f);
    // Four swings over one second give keys every 1/5 s.
    Step(0.2f); // the first key: the full punch
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.y, 9.0f, 1e-4f);
    Step(0.8f);
    EXPECT_EQ(p, (Vector2{10.0f, 10.0f}));
}

// Samples a 2D shake of strength (2, 0.5) around (5, 5) every frame until it ends.
std::vector<Vector2> ShakeTrace(uint64_t seed, float randomness) {
    // Each call has its own manager, seeded before the shake starts, so the trace depends on the
    // arguments alone and not on shakes made earlier.
    TweenManager tweens;
    tweens.SetRandomSeed(seed);
    Vector2 p{5.0f, 5.0f};
    const TweenHandle t =
        tweens.Shake([&] { return p; }, [&](Vector2 v) { p = v; }, Vector2{2.0f, 0.5f}, 1.0f, 12, randomness);
    std::vector<Vector2> trace;
    while (t.IsActive()) {
        // 1/128 has an exact binary form, so 128 steps add up to exactly one second and the length
        // of the trace can be checked exactly.
        tweens.Update(1.0f / 128.0f, 1.0f / 128.0f);
        trace.push_back(p);
    }
    return trace;
}

TEST(ShakeTest, StaysWithinItsStrengthAndEndsOnTheStart) {
    for (const float randomness : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(randomness);
        const std::vector<Vector2> trace = ShakeTrace(1234, randomness);
        // A wrong length ends the test here, which also keeps trace.back() below from reading an
        // empty vector.
        ASSERT_EQ(trace.size(), 128u);
        float widest = 0.0f;
        for (const Vector2 p : trace) {
            ASSERT_LE(std::fabs(p.x - 5.0f), 2.0f + 1e-5f);
            ASSERT_LE(std::fabs(p.y - 5.0f), 0.5f + 1e-5f);
            widest = std::max(widest, std::fabs(p.x - 5.0f));
        }
        // The limits above would also hold for a point that never moved, so a least swing is
        // required too.
        EXPECT_GT(widest, 0.5f) << "it does shake";
        EXPECT_EQ(trace.back(), (Vector2{5.0f, 5.0f}));
    }
}

TEST(ShakeTest, TheSameSeedGivesTheSameShakeAndAnotherSeedAnother) {
    EXPECT_EQ(ShakeTrace(42, 1.0f), ShakeTrace(42, 1.0f));
    EXPECT_NE(ShakeTrace(42, 1.0f), ShakeTrace(43, 1.0f));
}

TEST(ShakeTest, ItsSwingsFadeOut) {
    TweenManager tweens;
    float v = 0.0f;
    tweens.Shake([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0f, 20);
    float early = 0.0f;
    float late = 0.0f;
    for (int i = 1; i <= 256; ++i) {
        tweens.Update(1.0f / 256.0f, 1.0f / 256.0f);
        if (i <= 64) early = std::max(early, std::fabs(v));
        if (i >= 192) late = std::max(late, std::fabs(v));
    }
    // With 20 swings the keys come every 1/21 and swing k is at most 1 - (k - 1) / 20. Step 192 is
    // at 0.75, just past key 15 (0.714), whose limit is 1 - 14/20 = 0.3; later keys are smaller.
    EXPECT_LE(late, 0.3f);
    EXPECT_GT(early, late);
}

} // namespace
} // namespace lumo
