#include "platform/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// One coordinate of the cubic from 0 to 1 with inner control values p1 and p2, at parameter s.
float CubicAt(float p1, float p2, float s) {
    const float r = 1.0f - s;
    return 3.0f * r * r * s * p1 + 3.0f * r * s * s * p2 + s * s * s;
}

float CubicSlope(float p1, float p2, float s) {
    const float r = 1.0f - s;
    return 3.0f * r * r * p1 + 6.0f * r * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

// The curve parameter whose time coordinate is t. The time coordinate rises monotonically because
// both control times lie in 0..1, so Newton's method converges fast and bisection is the safe net
// for flat spots.
float SolveParameter(float cx1, float cx2, float t) {
    float s = t;
    for (int i = 0; i < 8; ++i) {
        const float error = CubicAt(cx1, cx2, s) - t;
        if (std::fabs(error) < 1e-6f) return s;
        const float slope = CubicSlope(cx1, cx2, s);
        if (std::fabs(slope) < 1e-6f) break;
        s = std::clamp(s - error / slope, 0.0f, 1.0f);
    }
    float low = 0.0f;
    float high = 1.0f;
    s = t;
    for (int i = 0; i < 40; ++i) {
        const float x = CubicAt(cx1, cx2, s);
        if (std::fabs(x - t) < 1e-6f) break;
        if (x < t) low = s; else high = s;
        s = 0.5f * (low + high);
    }
    return s;
}

} // namespace

float Curve::Evaluate(float t) const {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
    case CurveType::Linear: return clamped;
    case CurveType::Stepped: return clamped >= 1.0f ? 1.0f : 0.0f;
    case CurveType::Bezier: return CubicAt(cy1, cy2, SolveParameter(cx1, cx2, clamped));
    }
    return clamped;
}

} // namespace lumo
