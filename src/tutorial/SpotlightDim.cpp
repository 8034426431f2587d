/*
 * Covers a rectangle with child images while leaving openings over chosen objects. Each refresh
 * turns the lit objects into padded, clipped boxes in local units and compares them with the last
 * layout. Only a difference triggers a rebuild, which cuts the rectangle into a grid along the
 * hole edges and fills the cells outside the holes. Images are pooled: the first shownPieces are
 * in use and the rest stay hidden for later layouts.
 */
#include "tutorial/SpotlightDim.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"

#include <algorithm>
#include <array>
#include <string>

namespace lumo {
namespace {

// The sorted, distinct edges along one axis: the rect's two and each hole's two.
std::vector<float> Edges(const Rect& own, const std::vector<Rect>& holes, bool horizontal) {
    std::vector<float> edges;
    const auto add = [&edges, horizontal](const Rect& r) {
        edges.push_back(horizontal ? r.x : r.y);
        edges.push_back(horizontal ? r.x + r.width : r.y + r.height);
    };
    add(own);
    for (const Rect& hole : holes) add(hole);
    std::sort(edges.begin(), edges.end());
    // Shared edges must collapse to one, or the grid would get cells of zero width or height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

} // namespace

void SpotlightDim::LateUpdate() { Refresh(); }

void SpotlightDim::OnEnable() { Refresh(); }

void SpotlightDim::Refresh() {
    const Rect own = object().LocalRect();
    const std::vector<Rect> holes = Holes();
    // The built flag forces the first layout even when the rect and holes equal their initial
    // values.
    if (!built || own != builtRect || holes != builtHoles) Rebuild(own, holes);
    // Colour is not part of the comparison above, so it is set here to reach pieces that were not
    // rebuilt.
    for (size_t i = 0; i < shownPieces; ++i) pieces[i]->SetColor(color);
}

std::vector<Rect> SpotlightDim::Holes() const {
    std::vector<const SceneObject*> lit;
    for (const SceneObject* part : litParts) {
        if (part != nullptr && part->activeInHierarchy()) lit.push_back(part);
    }
    if (spotlight) {
        // Unlike the lit parts, the pointed object is taken without a check that it is active.
        if (const SceneObject* pointed = spotlight(); pointed != nullptr) lit.push_back(pointed);
    }
    const Rect own = object().LocalRect();
    std::vector<Rect> holes;
    for (const SceneObject* part : lit) {
        // Clipping keeps every hole edge within the own rect, so no grid cell can reach outside
        // it.
        const Rect hole = BoxOf(*part).Overlap(own);
        if (hole.width > 0.0f && hole.height > 0.0f) holes.push_back(hole);
    }
    return holes;
}

Rect SpotlightDim::BoxOf(const SceneObject& part) const {
    // All four corners are converted because a rotated part needs the upright box that encloses
    // it.
    const std::array<Vector2, 4> corners = part.WorldCorners();
    Vector2 low = object().WorldToLocal(corners[0]);
    Vector2 high = low;
    for (const Vector2& corner : corners) {
        const Vector2 p = object().WorldToLocal(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // With padding 10, a part from 20 to 60 gives a start of 10 and a width of 60.
    return Rect{low.x - padding, low.y - padding, high.x - low.x + 2.0f * padding, high.y - low.y + 2.0f * padding};
}

// Row by row of the grid, each run of cells outside every hole becomes one piece.
void SpotlightDim::Rebuild(const Rect& own, const std::vector<Rect>& holes) {
    const std::vector<float> xs = Edges(own, holes, true);
    const std::vector<float> ys = Edges(own, holes, false);
    size_t used = 0;
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        const float bottom = ys[row];
        const float height = ys[row + 1] - bottom;
        size_t column = 0;
        while (column + 1 < xs.size()) {
            const float middleY = bottom + height / 2.0f;
            // Hole edges are all grid lines, so a cell lies wholly inside or outside a hole and
            // its centre decides for the whole cell.
            if (Inside({(xs[column] + xs[column + 1]) / 2.0f, middleY}, holes)) {
                ++column;
                continue;
            }
            size_t end = column + 1;
            while (end + 1 < xs.size() && !Inside({(xs[end] + xs[end + 1]) / 2.0f, middleY}, holes)) ++end;
            Place(Piece(used++), own, Rect{xs[column], bottom, xs[end] - xs[column], height});
            column = end;
        }
    }
    // A layout with fewer pieces than the last must hide the leftovers, or they would still cover
    // the holes and take taps.
    for (size_t i = used; i < pieces.size(); ++i) pieces[i]->object().SetActive(false);
    shownPieces = used;
    builtRect = own;
    builtHoles = holes;
    built = true;
}

Image& SpotlightDim::Piece(size_t index) {
    while (pieces.size() <= index) {
        SceneObject* piece = MakeRectObject(object(), "piece-" + std::to_string(pieces.size()), {0.0f, 0.0f},
                                            {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {});
        Image* image = AddImage(*piece, "", color);
        // The dim takes the taps that are not meant for what it covers.
        image->raycastTarget = true;
        pieces.push_back(image);
    }
    return *pieces[index];
}

// Anchored at the object's lower-left corner, so the cell's place reads straight from the rect.
void SpotlightDim::Place(Image& piece, const Rect& own, const Rect& cell) const {
    RectTransform& r = piece.object().MakeRect();
    // The rect's origin need not be zero: with own.x at -50, a cell at -10 is placed 40 from the
    // left edge.
    r.anchoredPosition = {cell.x - own.x, cell.y - own.y};
    r.sizeDelta = {cell.width, cell.height};
    piece.object().SetActive(true);
}

bool SpotlightDim::Inside(Vector2 point, const std::vector<Rect>& holes) {
    return std::any_of(holes.begin(), holes.end(), [point](const Rect& hole) { return hole.Contains(point); });
}

} // namespace lumo
