/*
 * Builds, chains, inverts and takes apart 2D affine matrices.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <numbers>

namespace lumo {

Affine2D Affine2D::Compose(Vector2 translation, float rotationDegrees, Vector2 scale) {
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // Scale acts first, then rotation, then translation: 90 degrees with scale (2, 1) sends (1, 0)
    // to (0, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; identity avoids dividing by zero.
    if (det == 0.0f) return {};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

float Affine2D::RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }

Vector2 Affine2D::Scale() const {
    const float sx = std::sqrt(a * a + b * b);
    const float det = a * d - b * c;
    // Mirroring shows up in y: a scale of (-1, 1) reads back as (1, -1) with a 180 degree
    // rotation.
    return {sx, sx != 0.0f ? det / sx : 0.0f};
}

} // namespace lumo
