/*
 * Each setter reads the object's whole position, swaps one coordinate in that copy and writes the
 * full vector back, through either the world or the local pair of accessors.
 */
#include "notation/SceneExtensions.h"

#include "platform/scene/SceneObject.h"

namespace lumo::SceneExtensions {
namespace {

// Replaces the coordinate `axis` (0 x, 1 y, 2 z) of a position and keeps the other two.
Vector3 With(Vector3 p, int axis, float value) {
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    // p is a copy, so the object changes only once the result goes back through a setter: (1, 2,
    // 3) with axis 1 and value 9 gives (1, 9, 3).
    return p;
}

void SetWorld(SceneObject& o, int axis, float value) { o.SetPosition(With(o.position(), axis, value)); }
void SetLocal(SceneObject& o, int axis, float value) { o.SetLocalPosition(With(o.localPosition(), axis, value)); }

} // namespace

void ResetPosition(SceneObject& o) { o.SetPosition({0.0f, 0.0f, 0.0f}); }
void SetPositionX(SceneObject& o, float x) { SetWorld(o, 0, x); }
void SetPositionY(SceneObject& o, float y) { SetWorld(o, 1, y); }
void SetPositionZ(SceneObject& o, float z) { SetWorld(o, 2, z); }
void SetLocalPositionX(SceneObject& o, float x) { SetLocal(o, 0, x); }
void SetLocalPositionY(SceneObject& o, float y) { SetLocal(o, 1, y); }
void SetLocalPositionZ(SceneObject& o, float z) { SetLocal(o, 2, z); }
float GetPositionX(const SceneObject& o) { return o.position().x; }
float GetPositionY(const SceneObject& o) { return o.position().y; }
float GetPositionZ(const SceneObject& o) { return o.position().z; }

} // namespace lumo::SceneExtensions
