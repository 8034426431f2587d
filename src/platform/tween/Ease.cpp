#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace lumo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class Family : uint8_t { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Phase : uint8_t { In, Out, InOut };

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float BounceOut(float t) {
    // Four falling arcs, each a parabola of lower height, meeting the floor at t = 1.
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    if (t < 1.0f / w) return k * t * t;
    if (t < 2.0f / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

float ElasticIn(float t, const EaseParams& p) {
    const float period = p.period > 0.0f ? p.period : 0.3f;
    const float amplitude = p.amplitude < 1.0f ? 1.0f : p.amplitude;
    // The phase shift that makes the swing pass through 0 at t = 0 for this amplitude.
    const float shift = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    const float u = t - 1.0f;
    return -(amplitude * std::exp2(10.0f * u) * std::sin((u - shift) * (2.0f * kPi) / period));
}

// The "in" half of each family: slow at first, fast at the end. The other phases are built from it.
float EaseIn(Family family, float t, const EaseParams& p) {
    switch (family) {
    case Family::Sine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Family::Quad: return Power(t, 2);
    case Family::Cubic: return Power(t, 3);
    case Family::Quart: return Power(t, 4);
    case Family::Quint: return Power(t, 5);
    case Family::Expo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Family::Circ: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Family::Back: return t * t * ((p.overshoot + 1.0f) * t - p.overshoot);
    case Family::Elastic: return ElasticIn(t, p);
    case Family::Bounce: return 1.0f - BounceOut(1.0f - t);
    }
    return t;
}

float EasePhase(Family family, Phase phase, float t, const EaseParams& p) {
    switch (phase) {
    case Phase::In: return EaseIn(family, t, p);
    case Phase::Out: return 1.0f - EaseIn(family, 1.0f - t, p);
    case Phase::InOut:
        if (t < 0.5f) return EaseIn(family, 2.0f * t, p) * 0.5f;
        return 1.0f - EaseIn(family, 2.0f - 2.0f * t, p) * 0.5f;
    }
    return t;
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    return EvaluateEase(ease, t, EaseParams{});
}

float EvaluateEase(Ease ease, float t, const EaseParams& params) {
    // Written as "not above" so that NaN lands on the start too.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    // The enum lists each family as In, Out, InOut in the families' order, after Linear.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    const auto phase = static_cast<Phase>(index % 3);
    return EasePhase(family, phase, t, params);
}

} // namespace lumo
