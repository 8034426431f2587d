#pragma once

namespace lumo {

class SceneObject;

// One coordinate of a scene object's position read or replaced, the other two kept: the small
// position helpers the game's tweens and tutorial pointer use. Free functions over the object.
namespace SceneExtensions {

void ResetPosition(SceneObject& o); // world position (0, 0, 0)
void SetPositionX(SceneObject& o, float x);
void SetPositionY(SceneObject& o, float y);
void SetPositionZ(SceneObject& o, float z);
void SetLocalPositionX(SceneObject& o, float x);
void SetLocalPositionY(SceneObject& o, float y);
void SetLocalPositionZ(SceneObject& o, float z);
float GetPositionX(const SceneObject& o);
float GetPositionY(const SceneObject& o);
float GetPositionZ(const SceneObject& o);

} // namespace SceneExtensions
} // namespace lumo
