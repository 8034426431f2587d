#pragma once
#include "platform/physics/Collider2D.h"

namespace lumo {

// A circle collider (a wheel's pin, a pointer's tip). Under a non-uniform scale the radius
// follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 50.0f);

    float radius() const { return circleRadius; }
    void SetRadius(float value);

protected:
    std::vector<Outline> Outlines() const override;

private:
    float circleRadius; // canvas units
};

} // namespace lumo
