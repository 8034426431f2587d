#pragma once
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace lumo {

class SceneObject;

// Tweens on a scene object's transform, aimed at the object (so killing by target, or destroying
// the object, ends them). They run in the engine of the object's scene; outside a live scene they
// are inert handles. Default ease: out-quad, like every tween.
namespace SceneTweens {

TweenHandle Move(SceneObject& object, Vector3 worldEnd, float duration);
TweenHandle MoveX(SceneObject& object, float worldX, float duration);
TweenHandle MoveY(SceneObject& object, float worldY, float duration);
TweenHandle MoveLocal(SceneObject& object, Vector3 localEnd, float duration);
TweenHandle MoveAnchored(SceneObject& object, Vector2 anchoredEnd, float duration);
TweenHandle Scale(SceneObject& object, Vector3 end, float duration);
TweenHandle Scale(SceneObject& object, float uniformEnd, float duration);
TweenHandle Rotate(SceneObject& object, float degreesEnd, float duration);
TweenHandle PunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenHandle ShakePosition(SceneObject& object, Vector3 strength, float duration, int vibrato = 10, float randomness = 1.0f);
TweenHandle ShakeRotation(SceneObject& object, float strength, float duration, int vibrato = 10, float randomness = 1.0f);
// Kills every tween aimed at the object (complete = jump to their ends first).
int Kill(SceneObject& object, bool complete = false);

} // namespace SceneTweens
} // namespace lumo
