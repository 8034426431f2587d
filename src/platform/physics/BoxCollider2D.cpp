/*
 * Describes a rectangle as a single four-corner outline.
 */
#include "platform/physics/BoxCollider2D.h"

namespace lumo {

BoxCollider2D::BoxCollider2D(Vector2 size) : boxSize(size) {}

void BoxCollider2D::SetSize(Vector2 value) {
    boxSize = value;
    ShapeChanged();
}

std::vector<Collider2D::Outline> BoxCollider2D::Outlines() const {
    const Vector2 half = boxSize * 0.5f;
    const Vector2 c = offset();
    Outline box;
    // Counter-clockwise from the lower left, with y up. Size 100 by 40 at offset (10, 0) spans x
    // -40 to 60.
    box.points = {{c.x - half.x, c.y - half.y}, {c.x + half.x, c.y - half.y}, {c.x + half.x, c.y + half.y},
                  {c.x - half.x, c.y + half.y}};
    return {box};
}

} // namespace lumo
