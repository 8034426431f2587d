#pragma once
#include "platform/Math.h"
#include "platform/ui/LayoutProvider.h"

namespace lumo {

class SceneObject;

// Geometry helpers on interface rects shared by the widgets, the layout pass and hit-testing.
// Stateless.
class RectUtility {
public:
    // The axis-aligned world rectangle around the object's rect (its transformed corners).
    static Rect WorldBounds(const SceneObject& object);
    // The object's rect seen from `space`: the axis-aligned box around its corners in space's local units.
    static Rect BoundsIn(const SceneObject& object, const SceneObject& space);
    // The world point at the middle of the object's rect (its position when it has no rect).
    static Vector2 WorldCenter(const SceneObject& object);
    // Whether `worldPoint` lies inside the object's (possibly rotated) rect.
    static bool ContainsWorldPoint(const SceneObject& object, Vector2 worldPoint);

    static float Along(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
    static void SetAlong(Vector2& v, Axis axis, float value) { (axis == Axis::Horizontal ? v.x : v.y) = value; }

    // Gives the object's rect `size` along the axis whatever its anchors span.
    static void SetSizeAlong(SceneObject& object, Axis axis, float size);
    // Pins the rect to its parent's left (horizontal) or top (vertical) edge, `inset` in from it,
    // `size` long: how layout groups place their children.
    static void PlaceFromStartEdge(SceneObject& object, Axis axis, float inset, float size);
};

} // namespace lumo
