#pragma once
#include <string>

namespace lumo {

class Collider2D;
class SceneObject;

// What a contact report tells the receiving side: its own collider and the one it touched.
// Built by the PhysicsWorld for the duration of one callback; do not keep it.
struct Contact2D {
    Collider2D* collider = nullptr;      // the receiving side's collider (always set)
    Collider2D* otherCollider = nullptr; // null when the other collider was removed before the report
    std::string otherTag;                // the other collider's tag when the contact began or ended

    // The other collider's object, or null with the collider.
    SceneObject* otherObject() const;
};

} // namespace lumo
