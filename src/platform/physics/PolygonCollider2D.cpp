/*
 * Hands a polygon outline to the collider base class as convex pieces. The stored points leave out
 * the offset; Outlines adds it on each call before PolygonGeometry splits the result.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/Log.h"
#include "platform/physics/PolygonGeometry.h"

namespace lumo {
namespace {

// Box2D's limit on the corners of one polygon.
constexpr size_t kMaxPieceVertices = 8;

} // namespace

PolygonCollider2D::PolygonCollider2D(std::vector<Vector2> outline) : outlinePoints(std::move(outline)) {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> outline) {
    outlinePoints = std::move(outline);
    // Comes after the assignment, so whatever reads the outline from here on gets the new points.
    ShapeChanged();
}

std::vector<Collider2D::Outline> PolygonCollider2D::Outlines() const {
    std::vector<Vector2> placed;
    for (const Vector2 p : outlinePoints) placed.push_back(p + offset());
    const auto pieces = PolygonGeometry::SplitConvex(placed, kMaxPieceVertices);
    // Too few points, no area and crossing edges all end up here as an empty result.
    if (pieces.empty()) {
        Log::Warning("physics: polygon collider needs a simple outline of at least 3 points; it has no shape");
        return {};
    }
    std::vector<Outline> outlines;
    for (const auto& piece : pieces) {
        Outline o;
        o.points = piece;
        outlines.push_back(std::move(o));
    }
    return outlines;
}

} // namespace lumo
