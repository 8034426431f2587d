#pragma once
#include "platform/Math.h"

namespace lumo {

class SceneObject;

// Finds what the pointer lands on: the topmost raycast-target graphic under a point, in draw order
// (later siblings and children above their parents), skipping inactive objects, whatever lies
// outside a Mask above it, and everything under a CanvasGroup that does not block raycasts.
// Stateless.
class HitTester {
public:
    // The object of that graphic, or null when the point hits nothing.
    static SceneObject* Raycast(SceneObject& root, Vector2 point);

private:
    static SceneObject* Visit(SceneObject& object, Vector2 point, bool passThrough);
    static bool HitsOwnGraphic(const SceneObject& object, Vector2 point);
};

} // namespace lumo
