/*
 * Leads from a contact to the other side's scene object, passing null through.
 */
#include "platform/physics/Contact2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneObject.h"

namespace lumo {

SceneObject* Contact2D::otherObject() const { return otherCollider != nullptr ? &otherCollider->object() : nullptr; }

} // namespace lumo
