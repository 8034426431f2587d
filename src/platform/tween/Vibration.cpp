#include "platform/tween/Vibration.h"

#include "platform/Math.h"
#include "platform/tween/TweenRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {
namespace {

// Where progress t falls among `segments` equal moves: which move, and how far into it.
struct SegmentPoint {
    int index = 0;
    float along = 0.0f; // 0..1 within the move
};

SegmentPoint Locate(float t, int segments) {
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    const int index = std::min(static_cast<int>(scaled), segments - 1);
    return {index, scaled - static_cast<float>(index)};
}

// Swing i (1-based) of `swings` points the other way from the one before it, and its size shrinks
// evenly from the first swing's.
float SwingSign(int i) {
    return (i % 2 == 1) ? 1.0f : -1.0f;
}

float SwingDecay(int i, int swings) {
    return 1.0f - static_cast<float>(i - 1) / static_cast<float>(swings);
}

float PunchKey(int i, int swings, float elasticity) {
    if (i <= 0 || i > swings) return 0.0f;
    const float size = (i == 1) ? 1.0f : elasticity;
    return SwingSign(i) * size * SwingDecay(i, swings);
}

float ShakeKey(int i, const ShakeShape& shape, int swings, int channel) {
    if (i <= 0 || i > swings) return 0.0f;
    const uint64_t index = static_cast<uint64_t>(i) * 4u + static_cast<uint64_t>(channel);
    const float anywhere = TweenRandom::UnitAt(shape.seed, index) * 2.0f - 1.0f;
    const float randomness = std::clamp(shape.randomness, 0.0f, 1.0f);
    const float point = Lerp(SwingSign(i), anywhere, randomness);
    return shape.fadeOut ? point * SwingDecay(i, swings) : point;
}

// More swings than this cannot be seen in any frame rate; it also keeps the counts far from overflow.
constexpr int kMaxSwings = 10000;

} // namespace

float PunchCurve(float t, int vibrato, float elasticity) {
    const int swings = std::clamp(vibrato, 1, kMaxSwings);
    const float e = std::clamp(elasticity, 0.0f, 1.0f);
    const SegmentPoint at = Locate(t, swings + 1);
    const float smooth = 0.5f - 0.5f * std::cos(at.along * std::numbers::pi_v<float>);
    return Lerp(PunchKey(at.index, swings, e), PunchKey(at.index + 1, swings, e), smooth);
}

float ShakeCurve(float t, const ShakeShape& shape, int channel) {
    const int swings = std::clamp(shape.vibrato, 1, kMaxSwings);
    const SegmentPoint at = Locate(t, swings + 1);
    return Lerp(ShakeKey(at.index, shape, swings, channel), ShakeKey(at.index + 1, shape, swings, channel), at.along);
}

} // namespace lumo
