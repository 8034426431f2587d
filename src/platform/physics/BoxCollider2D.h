#pragma once
#include "platform/physics/Collider2D.h"

namespace lumo {

// A rectangle collider centred on its offset.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vector2 size = {100.0f, 100.0f});

    Vector2 size() const { return boxSize; }
    void SetSize(Vector2 value);

protected:
    std::vector<Outline> Outlines() const override;

private:
    Vector2 boxSize; // canvas units, full width and height
};

} // namespace lumo
