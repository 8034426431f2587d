#pragma once
#include "platform/physics/Contact2D.h"

namespace lumo {

// Implemented by components that want contact reports, next to Component:
//   class PointerClicks : public Component, public ContactReceiver2D { ... };
// A collider's reports go to the active, enabled receivers on its own object and on the object of
// the rigidbody it is attached to. They arrive after the physics step that found them (never from
// inside Box2D), so a receiver may create, destroy or hide anything. A collider made a trigger
// (or touching one) gets the Trigger reactions, solid pairs the Collision ones.
class ContactReceiver2D {
public:
    virtual ~ContactReceiver2D() = default;

    virtual void OnCollisionEnter2D(const Contact2D& /*contact*/) {}
    virtual void OnCollisionExit2D(const Contact2D& /*contact*/) {}
    virtual void OnTriggerEnter2D(const Contact2D& /*contact*/) {}
    virtual void OnTriggerExit2D(const Contact2D& /*contact*/) {}
};

} // namespace lumo
