#pragma once
// Inside the physics library only: the public headers keep Box2D out of the game's includes.
#include "platform/Math.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/scene/SceneObject.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace lumo {

inline b2Vec2 ToBox2d(Vector2 units) {
    return {PhysicsUnits::ToMeters(units.x), PhysicsUnits::ToMeters(units.y)};
}

inline Vector2 FromBox2d(b2Vec2 meters) {
    return {PhysicsUnits::ToUnits(meters.x), PhysicsUnits::ToUnits(meters.y)};
}

// An object's world rotation in degrees, not wrapped to a half turn (a wheel that turned twice
// reads 720), which is what a body's angle is.
inline float UnwrappedWorldAngle(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    return (parent != nullptr ? parent->worldRotation() : 0.0f) + object.localRotation();
}

// Whether an object's pose differs from the one last exchanged with its body by more than the
// rounding a write and a read back can add: if so, the game moved it.
inline bool PoseChanged(Vector2 position, float degrees, Vector2 syncedPosition, float syncedDegrees) {
    const float reach = std::max(std::abs(syncedPosition.x), std::abs(syncedPosition.y));
    const float tolerance = 1e-3f + 1e-6f * reach;
    return std::abs(position.x - syncedPosition.x) > tolerance || std::abs(position.y - syncedPosition.y) > tolerance ||
           std::abs(degrees - syncedDegrees) > 1e-3f + 1e-6f * std::abs(syncedDegrees);
}

} // namespace lumo
