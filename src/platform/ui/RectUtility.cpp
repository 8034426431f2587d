/*
 * Converts between an object's rect, its world corners and the anchor values that place it in its
 * parent. The measuring functions work from transformed corners or local points, so they cope with
 * rotation; the two setters write anchors, size and position one axis at a time and leave the
 * other axis alone.
 */
#include "platform/ui/RectUtility.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace lumo {
namespace {

Rect BoxAround(const std::array<Vector2, 4>& points) {
    Vector2 lo = points[0];
    Vector2 hi = points[0];
    // Under rotation any corner can be the extreme one, so all four are compared.
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

Rect RectUtility::WorldBounds(const SceneObject& object) { return BoxAround(object.WorldCorners()); }

Rect RectUtility::BoundsIn(const SceneObject& object, const SceneObject& space) {
    std::array<Vector2, 4> corners = object.WorldCorners();
    const Affine2D toSpace = space.LocalToWorld().Inverse();
    // Corners are converted before they are boxed; boxing in world space first would enlarge the
    // result for a rotated space.
    for (Vector2& c : corners) c = toSpace.Apply(c);
    return BoxAround(corners);
}

Vector2 RectUtility::WorldCenter(const SceneObject& object) {
    if (object.rect() == nullptr) return object.position().xy();
    return object.LocalToWorld().Apply(object.LocalRect().Center());
}

bool RectUtility::ContainsWorldPoint(const SceneObject& object, Vector2 worldPoint) {
    if (object.rect() == nullptr) return false;
    return object.LocalRect().Contains(object.WorldToLocal(worldPoint));
}

void RectUtility::SetSizeAlong(SceneObject& object, Axis axis, float size) {
    RectTransform& r = object.MakeRect();
    const SceneObject* parent = object.parent();
    const Vector2 parentSize = parent != nullptr && parent->rect() != nullptr ? parent->RectSize() : Vector2{};
    // Anchors from 0 to 1 in a parent 400 wide already span 400, so a wanted size of 300 needs a
    // sizeDelta of -100.
    const float span = (Along(r.anchorMax, axis) - Along(r.anchorMin, axis)) * Along(parentSize, axis);
    SetAlong(r.sizeDelta, axis, size - span);
}

void RectUtility::PlaceFromStartEdge(SceneObject& object, Axis axis, float inset, float size) {
    RectTransform& r = object.MakeRect();
    // The left edge is anchor 0; the top edge is anchor 1 and the distance runs downwards.
    const float edge = axis == Axis::Horizontal ? 0.0f : 1.0f;
    // Both anchors meet at the edge, so they span nothing and sizeDelta is the size itself.
    SetAlong(r.anchorMin, axis, edge);
    SetAlong(r.anchorMax, axis, edge);
    SetAlong(r.sizeDelta, axis, size);
    const float pivot = Along(r.pivot, axis);
    // The position is that of the pivot. An inset of 10, a size of 100 and a pivot of 0.5 give 60
    // horizontally and -60 vertically; the vertical pivot counts from the bottom, hence 1 - pivot.
    const float position = axis == Axis::Horizontal ? inset + size * pivot : -inset - size * (1.0f - pivot);
    SetAlong(r.anchoredPosition, axis, position);
}

} // namespace lumo
