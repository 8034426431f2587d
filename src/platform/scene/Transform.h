#pragma once
#include "platform/Math.h"

namespace lumo {

// A 2D affine transform (rotation about z, scale, translation) as a 2x3 matrix:
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Compose(Vector2 translation, float rotationDegrees, Vector2 scale);
    Affine2D operator*(const Affine2D& o) const; // this after o
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Inverse() const;
    float RotationDegrees() const;
    Vector2 Scale() const;
};

// The layout of an interface element inside its parent's rectangle: anchors (0..1 of the parent),
// pivot (0..1 of itself), the offset of its pivot from the anchor point, and the size beyond the
// anchors' span.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Stretch to fill the parent (anchors 0..1, no offsets).
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }
};

} // namespace lumo
