#pragma once
#include "platform/Math.h"

#include <cmath>
#include <numbers>

namespace lumo {

// A 2x3 affine transform of the plane (rotation, scale, shear and translation): bone and
// attachment transforms of a skeleton. Plain value; whoever holds one owns it.
//   x' = m00 * x + m01 * y + m02
//   y' = m10 * x + m11 * y + m12
struct Affine2 {
    float m00 = 1.0f; // x axis, x part
    float m01 = 0.0f; // y axis, x part
    float m02 = 0.0f; // translation x
    float m10 = 0.0f; // x axis, y part
    float m11 = 1.0f; // y axis, y part
    float m12 = 0.0f; // translation y

    // Translate * rotate (counter-clockwise degrees) * scale, the order a bone's local values apply in.
    static Affine2 FromTRS(Vector2 position, float rotationDegrees, Vector2 scale) {
        const float radians = rotationDegrees * (std::numbers::pi_v<float> / 180.0f);
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {c * scale.x, -s * scale.y, position.x, s * scale.x, c * scale.y, position.y};
    }
    static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, 0.0f, sy, 0.0f}; }

    // (*this) after `inner`: a point goes through `inner` first.
    constexpr Affine2 operator*(const Affine2& inner) const {
        return {m00 * inner.m00 + m01 * inner.m10, m00 * inner.m01 + m01 * inner.m11,
                m00 * inner.m02 + m01 * inner.m12 + m02, m10 * inner.m00 + m11 * inner.m10,
                m10 * inner.m01 + m11 * inner.m11, m10 * inner.m02 + m11 * inner.m12 + m12};
    }
    constexpr Vector2 TransformPoint(Vector2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    constexpr Vector2 TransformVector(Vector2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    constexpr Vector2 Translation() const { return {m02, m12}; }
    // Negative when the transform mirrors (an odd number of flips or negative scales).
    constexpr float Determinant() const { return m00 * m11 - m01 * m10; }
    constexpr bool operator==(const Affine2&) const = default;
};

} // namespace lumo
