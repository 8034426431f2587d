/*
 * Turns an outline into convex pieces, deciding nearly everything by the sign of a cross product.
 * SplitConvex sets the path: simplify the ring, reject it if it has no area or crosses itself,
 * make it counter-clockwise, and triangulate only if it is not already convex and small enough.
 * Triangulate depends on that order, since a left turn marks a convex corner only in a
 * counter-clockwise ring. ConvexHull stands apart from this path. Comparisons with zero are exact,
 * without a tolerance.
 */
#include "platform/physics/PolygonGeometry.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Twice the signed area of triangle oab: positive when o, a, b turn left, negative when they turn
// right, 0 when collinear. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

int Orientation(Vector2 o, Vector2 a, Vector2 b) {
    const float c = Cross(o, a, b);
    return c > 0.0f ? 1 : (c < 0.0f ? -1 : 0);
}

// p lies on segment ab, given that the three are collinear.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const int o1 = Orientation(a, b, c);
    const int o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a);
    const int o4 = Orientation(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    // Catches what the side test misses, above all collinear overlap: for (0,0)-(2,0) and
    // (1,0)-(3,0) all four orientations are 0, but c lies on ab.
    return (o1 == 0 && OnSegment(c, a, b)) || (o2 == 0 && OnSegment(d, a, b)) || (o3 == 0 && OnSegment(a, c, d)) ||
           (o4 == 0 && OnSegment(b, c, d));
}

// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vector2> Simplify(std::span<const Vector2> polygon) {
    std::vector<Vector2> ring;
    for (const Vector2 p : polygon) {
        if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    bool changed = true;
    // Removing a point gives its neighbours a new angle, and the loop below steps past the point
    // that slid into the gap, so passes repeat until one removes nothing. The tip of a zero-width
    // spike also has a zero cross product and goes too.
    while (changed && ring.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            const Vector2 prev = ring[(i + ring.size() - 1) % ring.size()];
            const Vector2 next = ring[(i + 1) % ring.size()];
            if (Cross(prev, ring[i], next) == 0.0f) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return ring;
}

} // namespace

float PolygonGeometry::SignedArea(std::span<const Vector2> polygon) {
    // Shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, halved to
    // 1; in reverse order it gives -1.
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Looks at turn directions only, so a five-pointed star drawn in one stroke passes as well.
// SplitConvex therefore rules out crossings first.
bool PolygonGeometry::IsConvex(std::span<const Vector2> polygon) {
    bool anyLeft = false;
    bool anyRight = false;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const float turn = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
        anyLeft = anyLeft || turn > 0.0f;
        anyRight = anyRight || turn < 0.0f;
    }
    return !(anyLeft && anyRight);
}

bool PolygonGeometry::IsSimple(std::span<const Vector2> polygon) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        // Tests each pair of edges once. A triangle has only neighbouring edges and passes; a quad
        // tests edges 0 and 2, then 1 and 3.
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner by construction.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsMeet(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) return false;
        }
    }
    return true;
}

std::vector<Vector2> PolygonGeometry::ConvexHull(std::span<const Vector2> points, float weld) {
    std::vector<Vector2> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Merge points closer than `weld` to one already kept, so no hull edge is shorter than it.
    std::vector<Vector2> unique;
    for (const Vector2 p : sorted) {
        // Compares with every point kept so far, because sorting by x can put points far apart in
        // y between two close ones. The first in sort order survives unchanged; nothing is
        // averaged.
        const bool near = std::any_of(unique.begin(), unique.end(), [&](Vector2 q) { return (p - q).Length() < weld; });
        if (!near) unique.push_back(p);
    }
    if (unique.size() < 3) return unique;
    // Andrew's monotone chain: lower hull left to right, then upper hull right to left.
    std::vector<Vector2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    // `lower` keeps this pass from popping the rightmost point, where the lower hull ends.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    // The upper pass ends on the leftmost point, which already opens the hull, so the last entry
    // is dropped.
    hull.resize(k - 1);
    return hull;
}

bool PolygonGeometry::Triangulate(std::vector<Vector2> ring, std::vector<std::vector<Vector2>>& out) {
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = ring[(i + n - 1) % n];
            const Vector2 b = ring[i];
            const Vector2 c = ring[(i + 1) % n];
            if (Cross(a, b, c) <= 0.0f) continue; // a reflex corner is no ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const Vector2 p = ring[j];
                if (p == a || p == b || p == c) continue;
                // A corner on the triangle's edge counts as inside and blocks the ear.
                empty = !InTriangle(p, a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    // The last three corners become a piece only if they still span area, so no degenerate
    // triangle is added.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0.0f) out.push_back(ring);
    return true;
}

// The triangles are not checked against `maxVertices`, so it must be at least 3. With a limit of
// 8, a convex ring of ten corners is cut into at most eight triangles.
std::vector<std::vector<Vector2>> PolygonGeometry::SplitConvex(std::span<const Vector2> polygon, size_t maxVertices) {
    std::vector<Vector2> ring = Simplify(polygon);
    if (ring.size() < 3 || SignedArea(ring) == 0.0f || !IsSimple(ring)) return {};
    if (SignedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());
    if (IsConvex(ring) && ring.size() <= maxVertices) return {ring};
    // The ear clipping below also takes a convex outline with too many corners.
    std::vector<std::vector<Vector2>> pieces;
    // On failure `pieces` may already hold some triangles; they are discarded so that no partial
    // shape gets out.
    if (!Triangulate(std::move(ring), pieces)) return {};
    return pieces;
}

} // namespace lumo
