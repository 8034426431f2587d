#pragma once
#include "platform/Color.h"
#include "platform/Math.h"

#include <array>

namespace lumo {

// Any tweenable value as up to four float channels (x y z w, or r g b a), so that the playback code
// eases one shape of value whatever the setter takes. Unused channels stay 0.
struct TweenValue {
    std::array<float, 4> c{}; // channels

    constexpr TweenValue operator+(const TweenValue& o) const {
        return {{c[0] + o.c[0], c[1] + o.c[1], c[2] + o.c[2], c[3] + o.c[3]}};
    }
    constexpr TweenValue operator-(const TweenValue& o) const {
        return {{c[0] - o.c[0], c[1] - o.c[1], c[2] - o.c[2], c[3] - o.c[3]}};
    }
    constexpr TweenValue operator*(float s) const { return {{c[0] * s, c[1] * s, c[2] * s, c[3] * s}}; }
};

constexpr TweenValue ToTweenValue(float v) { return {{v, 0.0f, 0.0f, 0.0f}}; }
constexpr TweenValue ToTweenValue(Vector2 v) { return {{v.x, v.y, 0.0f, 0.0f}}; }
constexpr TweenValue ToTweenValue(Vector3 v) { return {{v.x, v.y, v.z, 0.0f}}; }
constexpr TweenValue ToTweenValue(Color v) { return {{v.r, v.g, v.b, v.a}}; }

template <class T>
constexpr T FromTweenValue(const TweenValue& v);
template <>
constexpr float FromTweenValue<float>(const TweenValue& v) { return v.c[0]; }
template <>
constexpr Vector2 FromTweenValue<Vector2>(const TweenValue& v) { return {v.c[0], v.c[1]}; }
template <>
constexpr Vector3 FromTweenValue<Vector3>(const TweenValue& v) { return {v.c[0], v.c[1], v.c[2]}; }
template <>
constexpr Color FromTweenValue<Color>(const TweenValue& v) { return {v.c[0], v.c[1], v.c[2], v.c[3]}; }

} // namespace lumo
