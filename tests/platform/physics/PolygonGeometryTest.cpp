// The plane geometry behind the polygon colliders: hulls, convexity and convex pieces.
#include "platform/physics/PolygonGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lumo {
namespace {

// Checks how loose points and outlines become convex shapes fit for collision. One helper
// generates regular outlines and another adds up the areas of the resulting pieces, so a split can
// be compared with the outline it came from. Because the sum is signed, a clockwise piece would
// lower the total instead of raising it.
float TotalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float total = 0.0f;
    for (const auto& piece : pieces) total += PolygonGeometry::SignedArea(piece);
    return total;
}

// Corners run counter-clockwise from (radius, 0), and the full-turn angle is left out, so the
// first corner is not repeated at the end.
std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// Of the seven points, (2, 0) lies on an edge, (2, 2) lies inside, and (4.0005, 4) is within the
// 0.01 tolerance of (4, 4). Keeping 4.0005 in place of 4 would make the area about 16.001 and fail
// the check.
TEST(PolygonGeometry, HullDropsInnerCollinearAndNearPoints) {
    const std::vector<Vector2> points{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {4.0005f, 4.0f}};
    const std::vector<Vector2> hull = PolygonGeometry::ConvexHull(points, 0.01f);
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_FLOAT_EQ(PolygonGeometry::SignedArea(hull), 16.0f); // counter-clockwise
    EXPECT_LT(PolygonGeometry::ConvexHull(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}}, 0.01f).size(), 3u);
    EXPECT_LT(PolygonGeometry::ConvexHull(std::vector<Vector2>{{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0.01f).size(), 3u);
}

// The outlines that have to be cut come out as n - 2 triangles: twelve corners give 10, the six of
// the L give 4.
TEST(PolygonGeometry, SplitsIntoPiecesBox2dTakes) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        size_t pieces; // 0: refused
        float area;
    };
    const Case cases[] = {
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1.0f},
        {"octagon stays whole", RegularPolygon(8, 1.0f), 1, 2.0f * std::sqrt(2.0f)},
        {"twelve corners become triangles", RegularPolygon(12, 1.0f), 10, 3.0f},
        {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3.0f},
        {"a square with a repeated corner and a point on an edge", {{0, 0}, {1, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}}, 1, 1.0f},
        {"two points", {{0, 0}, {1, 0}}, 0, 0.0f},
        {"points on a line", {{0, 0}, {1, 1}, {2, 2}}, 0, 0.0f},
        {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 0.0f},
        {"crossing star", {{0, 0}, {2, 3}, {4, 0}, {0, 2}, {4, 2}}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = PolygonGeometry::SplitConvex(c.outline, 8);
        EXPECT_EQ(pieces.size(), c.pieces);
        // A refused outline gives an empty list, so its area in the table is never compared.
        if (c.pieces == 0) continue;
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f);
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(PolygonGeometry::IsConvex(piece));
            EXPECT_GT(PolygonGeometry::SignedArea(piece), 0.0f);
        }
    }
}

} // namespace
} // namespace lumo
