#include "TextBoxes.h"

#include "platform/JsonWriter.h"
#include "platform/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace lumo {

namespace {

// The canvas the game is designed on, centred on the origin.
constexpr Rect kCanvas{-360.0f, -640.0f, 720.0f, 1280.0f};

// A glyph's ink reaches about this far above and below the baseline, in ems. The font's own ascent
// and descent add line spacing, which would make two tightly stacked lines look like an overlap.
constexpr float kInkAbove = 0.76f;
constexpr float kInkBelow = 0.24f;

bool Empty(const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

// The axis-aligned world bounds of the points added.
struct Bounds {
    float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();

    void Add(Vector2 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    Rect ToRect() const { return right < left ? Rect{} : Rect{left, bottom, right - left, top - bottom}; }
};

// The ink of every piece of the laid-out text, as the label draws it (see Label::DrawPieces).
Rect DrawnRect(Label& label) {
    const LaidOutText& laid = label.CurrentLayout();
    const Rect box = label.object().LocalRect();
    const Affine2D toWorld = label.object().LocalToWorld();
    Bounds bounds;
    for (const TextLine& line : laid.lines) {
        for (const PlacedPiece& piece : line.pieces) {
            if (piece.width <= 0.0f) continue;
            const bool text = piece.kind == RunKind::Text;
            const float above = text ? piece.pixelSize * kInkAbove : piece.height;
            const float below = text ? piece.pixelSize * kInkBelow : 0.0f;
            const float x = box.x + piece.x;
            const float base = box.y + box.height - piece.baseline;
            // The label's own space is y up: the ink runs from base - below to base + above.
            for (const Vector2 corner : {Vector2{x, base - below}, Vector2{x + piece.width, base - below},
                                         Vector2{x, base + above}, Vector2{x + piece.width, base + above}})
                bounds.Add(toWorld.Apply(corner));
        }
    }
    return bounds.ToRect();
}

// How opaque the object's graphic is drawn: its own colour times every group above it.
float DrawnAlpha(const Graphic& graphic) {
    float alpha = graphic.color().a;
    for (const SceneObject* o = &graphic.object(); o != nullptr; o = o->parent()) {
        if (const auto* group = o->GetComponent<CanvasGroup>()) alpha *= group->alpha();
    }
    return alpha;
}

// The nearest plate above the text: an ancestor that draws a picture or a colour of its own.
const SceneObject* BoxOf(const SceneObject& o) {
    for (const SceneObject* up = o.parent(); up != nullptr; up = up->parent()) {
        const auto* image = up->GetComponent<Image>();
        if (image != nullptr && image->enabled() && image->color().a > 0.02f && up->rect() != nullptr) return up;
    }
    return nullptr;
}

// The part of the canvas the masks above the object let through.
Rect VisibleArea(const SceneObject& o) {
    Rect area = kCanvas;
    for (const SceneObject* up = o.parent(); up != nullptr; up = up->parent()) {
        if (const auto* mask = up->GetComponent<Mask>(); mask != nullptr && mask->enabled())
            area = area.Overlap(mask->ClipRect());
    }
    return area;
}

bool Covers(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

void WriteRect(JsonWriter& out, const Rect& r) {
    out.BeginArray();
    for (const float v : {r.x, r.y, r.width, r.height}) out.Float(v);
    out.EndArray();
}

struct Seen {
    const Label* label = nullptr;
    Rect drawn;
    size_t order = 0; // place in the drawing order
};
struct Plate {
    Rect area;
    size_t order = 0;
};

// Walks the tree in drawing order (parents before children, siblings in order), keeping every
// visible text and every opaque plate, which hides what was drawn before it underneath.
class Walk {
public:
    void Visit(const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        ++order;
        if (const auto* image = o.GetComponent<Image>();
            image != nullptr && image->enabled() && o.rect() != nullptr && DrawnAlpha(*image) >= kOpaque) {
            plates.push_back({RectUtility::WorldBounds(o).Overlap(VisibleArea(o)), order});
        }
        if (auto* label = o.GetComponent<Label>();
            label != nullptr && label->enabled() && !label->text().empty() && DrawnAlpha(*label) > 0.02f) {
            const Rect drawn = DrawnRect(*label).Overlap(VisibleArea(o));
            if (!Empty(drawn)) texts.push_back({label, drawn, order}); // else scrolled, slid or clipped away
        }
        for (const auto& child : o.children()) Visit(*child);
    }

    bool Hidden(const Seen& text) const {
        return std::any_of(plates.begin(), plates.end(),
                           [&](const Plate& p) { return p.order > text.order && Covers(p.area, text.drawn); });
    }

    static constexpr float kOpaque = 0.9f; // a plate at least this opaque hides the text under it
    std::vector<Seen> texts;
    std::vector<Plate> plates;
    size_t order = 0;
};

// A plate that lies over part of an earlier text: it may hide where that text meets another.
bool HidesPartOfAText(const Plate& plate, const std::vector<Seen>& texts) {
    return std::any_of(texts.begin(), texts.end(), [&](const Seen& t) {
        return t.order < plate.order && !Empty(plate.area.Overlap(t.drawn));
    });
}

void WriteOne(const Seen& seen, JsonWriter& out) {
    const SceneObject& o = seen.label->object();
    const SceneObject* box = BoxOf(o);
    out.BeginObject();
    out.Key("path");
    out.String(o.Path());
    out.Key("text");
    out.String(seen.label->PlainText());
    out.Key("rect");
    WriteRect(out, seen.drawn);
    out.Key("box");
    out.String(box != nullptr ? box->Path() : std::string());
    out.Key("boxRect");
    WriteRect(out, box != nullptr ? RectUtility::WorldBounds(*box) : kCanvas);
    out.Key("order");
    out.Int(static_cast<int64_t>(seen.order));
    out.EndObject();
}

} // namespace

void TextBoxes::Write(const SceneObject& root, JsonWriter& out) {
    Walk walk;
    walk.Visit(root);
    out.BeginObject();
    out.Key("texts");
    out.BeginArray();
    for (const Seen& text : walk.texts) {
        if (!walk.Hidden(text)) WriteOne(text, out);
    }
    out.EndArray();
    out.Key("plates");
    out.BeginArray();
    for (const Plate& plate : walk.plates) {
        if (!HidesPartOfAText(plate, walk.texts)) continue;
        out.BeginObject();
        out.Key("rect");
        WriteRect(out, plate.area);
        out.Key("order");
        out.Int(static_cast<int64_t>(plate.order));
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

} // namespace lumo
