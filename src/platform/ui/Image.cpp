/*
 * Draws a picture, or a flat colour when no path is set, over an object's rect, either whole or as
 * a bar or radial fill. Draw settles the tint and the fitted picture rect, then hands both to the
 * quad, linear or radial routine. Shapes are worked out in the object's local units, with y up,
 * and become world points just before they go to the renderer. Geometry is computed afresh from
 * the current settings on each draw, so a changed fill amount or sprite needs no invalidation. The
 * picture's native size also drives aspect fitting and the size reported to layout.
 */
#include "platform/ui/Image.h"

#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace lumo {
namespace {

// A point of a radial fill's outline in the unit square around the centre (-1..1 on both axes).
Vector2 SquarePointAt(float degrees) {
    // Dividing by the larger component pushes the direction out to the square's edge: 0 degrees
    // gives (1, 0), 45 gives (1, 1). The divisor never drops below about 0.707, so it cannot be
    // zero.
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float reach = std::max(std::abs(cs), std::abs(sn));
    return {cs / reach, sn / reach};
}

// Angles run counter-clockwise from the right-hand edge.
float StartAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Bottom: return 270.0f;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
    }
    return 270.0f;
}

// The outline of a radial fill from its start edge round `sweep` degrees: the start point, every
// square corner passed on the way, the end point. A fan from the centre over it covers the fill.
std::vector<Vector2> RadialOutline(FillOrigin origin, bool clockwise, float sweep) {
    // A clockwise half fill from Bottom has start 270 and sweep 180. The corners at 225 and 135
    // degrees are 45 and 135 into the turn, so the outline is (0,-1), (-1,-1), (-1,1), (0,1): the
    // left half.
    const float start = StartAngle(origin);
    const float direction = clockwise ? -1.0f : 1.0f;
    std::vector<float> turns{0.0f};
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // fmod keeps the sign of its dividend, and the difference can be as low as -315, so 720 is
        // added to keep the result in 0..360.
        const float turned = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (turned > 0.0f && turned < sweep) turns.push_back(turned);
    }
    // Clockwise turns are not found in ascending order, and the fan needs them in sequence. The
    // sweep exceeds every corner kept, so it can be appended afterwards.
    std::sort(turns.begin(), turns.end());
    turns.push_back(sweep);
    std::vector<Vector2> outline;
    outline.reserve(turns.size());
    for (const float turned : turns) outline.push_back(SquarePointAt(start + direction * turned));
    return outline;
}

} // namespace

Image::Image(std::string path) : spritePath(std::move(path)) {}

// NaN would pass through clamp, so it is caught first; infinities also become 0, not 1.
void Image::SetFillAmount(float value) { amount = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

Vector2 Image::NativeSize() const {
    const UiSystem* ui = UiSystem::Of(engine());
    if (activeSprite().empty() || ui == nullptr || ui->renderer() == nullptr) return {};
    return ui->renderer()->ImageSize(activeSprite());
}

void Image::SetNativeSize() {
    const Vector2 size = NativeSize();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        Log::Warning("Image: no size known for \"" + activeSprite() + "\" on " + object().Path());
        return;
    }
    RectUtility::SetSizeAlong(object(), Axis::Horizontal, size.x);
    RectUtility::SetSizeAlong(object(), Axis::Vertical, size.y);
}

LayoutSizes Image::LayoutSizesAlong(Axis axis) { return {0.0f, RectUtility::Along(NativeSize(), axis), 0.0f}; }

void Image::Draw(const DrawContext& context) {
    if (object().rect() == nullptr) return;
    const Color tint = DrawColor(context);
    if (tint.a <= 0.0f) return;
    const Rect local = PictureRect();
    if (type == ImageType::Simple) {
        DrawQuad(context.renderer, local, {0.0f, 0.0f, 1.0f, 1.0f}, tint);
    } else if (amount > 0.0f) {
        if (fillMethod == FillMethod::Radial360) {
            DrawRadialFill(context.renderer, local, tint);
        } else {
            DrawLinearFill(context.renderer, local, tint);
        }
    }
}

Rect Image::PictureRect() const {
    Rect r = object().LocalRect();
    // An empty rect is returned as it is, which also keeps the divisions below away from zero.
    if (!preserveAspect || r.width <= 0.0f || r.height <= 0.0f) return r;
    const Vector2 native = NativeSize();
    if (native.x <= 0.0f || native.y <= 0.0f) return r;
    const float aspect = native.x / native.y;
    const RectTransform* rect = object().rect();
    const Vector2 pivot = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f}; // as LocalRect places it
    // The spare room is shared out on either side as the pivot says.
    if (r.width / r.height > aspect) {
        // A square picture in a 200 by 100 rect becomes 100 wide, and a pivot of 0.5 moves it
        // right by 50.
        const float width = r.height * aspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        const float height = r.width / aspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

void Image::DrawQuad(Renderer& renderer, const Rect& local, const Rect& uv, Color tint) const {
    const Affine2D m = object().LocalToWorld();
    // Order matters: lower-left, upper-left, upper-right, lower-right, matching the vertices built
    // below.
    const std::array<Vector2, 4> corners{m.Apply({local.x, local.y}), m.Apply({local.x, local.y + local.height}),
                                         m.Apply({local.x + local.width, local.y + local.height}),
                                         m.Apply({local.x + local.width, local.y})};
    if (!activeSprite().empty()) {
        renderer.DrawImage(activeSprite(), corners, tint, uv);
        return;
    }
    // No picture: two flat triangles (lower-left, upper-left, upper-right and back round).
    const RenderVertex ll{corners[0], {uv.x, uv.y + uv.height}, tint};
    const RenderVertex ul{corners[1], {uv.x, uv.y}, tint};
    const RenderVertex ur{corners[2], {uv.x + uv.width, uv.y}, tint};
    const RenderVertex lr{corners[3], {uv.x + uv.width, uv.y + uv.height}, tint};
    renderer.DrawTriangles("", {ll, ul, ur, ll, ur, lr});
}

void Image::DrawLinearFill(Renderer& renderer, const Rect& local, Color tint) const {
    Rect part = local;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f}; // v runs down the picture
    if (fillMethod == FillMethod::Horizontal) {
        // Rect and uv shrink by the same share, so the picture is uncovered rather than squeezed.
        // At 0.25 from Right, a 200 wide rect draws its last 50 units with u from 0.75 to 1.
        part.width = local.width * amount;
        uv.width = amount;
        if (fillOrigin == FillOrigin::Right) {
            part.x = local.x + local.width - part.width;
            uv.x = 1.0f - amount;
        }
    } else {
        part.height = local.height * amount;
        uv.height = amount;
        if (fillOrigin == FillOrigin::Top) {
            part.y = local.y + local.height - part.height;
        } else {
            // v runs opposite to local y, so the bottom quarter of the rect needs v from 0.75 to
            // 1.
            uv.y = 1.0f - amount;
        }
    }
    DrawQuad(renderer, part, uv, tint);
}

void Image::DrawRadialFill(Renderer& renderer, const Rect& local, Color tint) const {
    const Affine2D m = object().LocalToWorld();
    const Vector2 centre = local.Center();
    const auto vertex = [&](Vector2 unit) {
        // Each axis scales separately, so in an oblong rect the 45 degree point still lands on the
        // corner, and equal angles may not look equal.
        const Vector2 p{centre.x + unit.x * local.width * 0.5f, centre.y + unit.y * local.height * 0.5f};
        return RenderVertex{m.Apply(p), {(unit.x + 1.0f) * 0.5f, (1.0f - unit.y) * 0.5f}, tint};
    };
    const std::vector<Vector2> outline = RadialOutline(fillOrigin, fillClockwise, amount * 360.0f);
    std::vector<RenderVertex> fan;
    // The outline holds at least its start and end points, so the subtraction cannot wrap; four
    // points give three triangles.
    fan.reserve((outline.size() - 1) * 3);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        fan.push_back(vertex({0.0f, 0.0f}));
        fan.push_back(vertex(outline[i]));
        fan.push_back(vertex(outline[i + 1]));
    }
    renderer.DrawTriangles(activeSprite(), fan);
}

} // namespace lumo
