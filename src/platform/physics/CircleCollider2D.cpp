/*
 * Describes a circle collider to its base class as a single outline in canvas units; a new radius
 * triggers a rebuild of the fixtures if the collider is enabled.
 */
#include "platform/physics/CircleCollider2D.h"

namespace lumo {

CircleCollider2D::CircleCollider2D(float radius) : circleRadius(radius) {}

void CircleCollider2D::SetRadius(float value) {
    circleRadius = value;
    ShapeChanged();
}

std::vector<Collider2D::Outline> CircleCollider2D::Outlines() const {
    Outline circle;
    circle.circle = true;
    circle.center = offset();
    circle.radius = circleRadius;
    return {circle};
}

} // namespace lumo
