#include "notation/SceneExtensions.h"

#include "platform/scene/SceneObject.h"

namespace lumo::SceneExtensions {

void ResetPosition(SceneObject& o) { o.SetPosition({0.0f, 0.0f, 0.0f}); }

void SetPositionX(SceneObject& o, float x) {
    Vector3 p = o.position();
    p.x = x;
    o.SetPosition(p);
}

void SetPositionY(SceneObject& o, float y) {
    Vector3 p = o.position();
    p.y = y;
    o.SetPosition(p);
}

void SetPositionZ(SceneObject& o, float z) {
    Vector3 p = o.position();
    p.z = z;
    o.SetPosition(p);
}

void SetLocalPositionX(SceneObject& o, float x) {
    Vector3 p = o.localPosition();
    p.x = x;
    o.SetLocalPosition(p);
}

void SetLocalPositionY(SceneObject& o, float y) {
    Vector3 p = o.localPosition();
    p.y = y;
    o.SetLocalPosition(p);
}

void SetLocalPositionZ(SceneObject& o, float z) {
    Vector3 p = o.localPosition();
    p.z = z;
    o.SetLocalPosition(p);
}

float GetPositionX(const SceneObject& o) { return o.position().x; }
float GetPositionY(const SceneObject& o) { return o.position().y; }
float GetPositionZ(const SceneObject& o) { return o.position().z; }

} // namespace lumo::SceneExtensions
