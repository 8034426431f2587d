#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumo {

// Saturating arithmetic for the game's figures: money, ratings, multipliers and timers never hold
// a NaN or an infinity (the save could not carry them), they stop at the largest finite value.
// Free functions; nothing to own.

// NaN becomes 0 and an infinity the largest finite double of its sign.
inline double FiniteAmount(double v) {
    if (std::isnan(v)) return 0.0;
    if (std::isinf(v)) return std::signbit(v) ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    return v;
}

inline double FiniteSum(double a, double b) { return FiniteAmount(a + b); }

// A double brought into a float's range, without the undefined conversion of a value beyond it.
inline float FiniteFloat(double v) {
    constexpr double top = static_cast<double>(std::numeric_limits<float>::max());
    const double finite = FiniteAmount(v);
    if (finite > top) return std::numeric_limits<float>::max();
    if (finite < -top) return std::numeric_limits<float>::lowest();
    return static_cast<float>(finite);
}

inline int32_t SaturatingSum(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// Toward zero like a plain cast, but NaN gives 0 and values past 32 bits stop at the limits.
inline int32_t TruncatedInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace lumo
