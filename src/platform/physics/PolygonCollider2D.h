#pragma once
#include "platform/physics/Collider2D.h"

#include <vector>

namespace lumo {

// A collider of one simple polygon outline (convex or not, either winding), split into convex
// pieces for Box2D. Contacts are still reported once per collider, not per piece.
class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vector2> outline = {});

    const std::vector<Vector2>& points() const { return outlinePoints; }
    void SetPoints(std::vector<Vector2> outline);

protected:
    std::vector<Outline> Outlines() const override;

private:
    std::vector<Vector2> outlinePoints; // canvas units, around the offset
};

} // namespace lumo
