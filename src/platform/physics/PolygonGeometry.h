#pragma once
#include "platform/Math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace lumo {

// Plane geometry the colliders need to hand Box2D only shapes it accepts: convex pieces of at
// most eight vertices, none degenerate. Stateless.
class PolygonGeometry {
public:
    // The signed area (positive when counter-clockwise).
    static float SignedArea(std::span<const Vector2> polygon);
    // True when every turn goes the same way (collinear points allowed).
    static bool IsConvex(std::span<const Vector2> polygon);
    // True when no two edges meet except neighbours at their shared corner.
    static bool IsSimple(std::span<const Vector2> polygon);
    // The convex hull, counter-clockwise, without collinear points and with points closer than
    // `weld` merged. Fewer than three points when the input spans no area.
    static std::vector<Vector2> ConvexHull(std::span<const Vector2> points, float weld);
    // Convex pieces of a simple polygon (either winding) of at most `maxVertices` each: the
    // polygon itself when it is convex and small enough, otherwise triangles by ear clipping.
    // Empty when the outline crosses itself or spans no area.
    static std::vector<std::vector<Vector2>> SplitConvex(std::span<const Vector2> polygon, size_t maxVertices);

private:
    // Ear clipping of a counter-clockwise ring; false when no ear is left (a crossing outline).
    static bool Triangulate(std::vector<Vector2> ring, std::vector<std::vector<Vector2>>& out);
};

} // namespace lumo
