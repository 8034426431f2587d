#pragma once

namespace lumo {

enum class CurveType {
    Linear,  // straight from one key to the next
    Stepped, // holds the key's value until the next key
    Bezier,  // eased by a cubic curve from (0,0) to (1,1) through two control points
};

// How a keyframe eases towards the next key. Plain value owned by the key it belongs to.
struct Curve {
    CurveType type = CurveType::Linear;
    float cx1 = 0.0f; // first control point, time fraction 0..1
    float cy1 = 0.0f; // first control point, value fraction (may leave 0..1 to overshoot)
    float cx2 = 1.0f; // second control point, time fraction 0..1
    float cy2 = 1.0f; // second control point, value fraction

    static Curve Linear() { return {}; }
    static Curve Stepped() { return {CurveType::Stepped}; }
    static Curve Bezier(float x1, float y1, float x2, float y2) { return {CurveType::Bezier, x1, y1, x2, y2}; }

    // The fraction of the way from this key's value to the next one's at time fraction t (0..1).
    float Evaluate(float t) const;
};

} // namespace lumo
