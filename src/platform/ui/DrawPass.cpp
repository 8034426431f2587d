#include "platform/ui/DrawPass.h"

#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

#include <algorithm>

namespace lumo {

namespace {

// The bounds of the element's rectangle in world units.
Rect WorldBounds(const SceneObject& object) {
    const auto corners = object.WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Whether an interface element's own rectangle lies wholly outside the clip.
bool OutsideClip(const SceneObject& object, const Rect& clip) {
    if (object.rect() == nullptr) return false;
    const Rect own = WorldBounds(object);
    return own.x + own.width < clip.x || own.x > clip.x + clip.width || own.y + own.height < clip.y ||
           own.y > clip.y + clip.height;
}

// What a component is to the draw pass, worked out on its first visit and kept on it.
enum PassTag : uint8_t { kUnclassified = 0, kOther, kDrawable, kGroup, kMask };

PassTag Classify(Component& c) {
    if (c.drawPassTag() == kUnclassified) {
        if (auto* drawable = dynamic_cast<Drawable*>(&c)) {
            c.SetDrawPassDrawable(drawable);
            c.SetDrawPassTag(kDrawable);
        } else if (dynamic_cast<CanvasGroup*>(&c) != nullptr) {
            c.SetDrawPassTag(kGroup);
        } else if (dynamic_cast<Mask*>(&c) != nullptr) {
            c.SetDrawPassTag(kMask);
        } else {
            c.SetDrawPassTag(kOther);
        }
    }
    return static_cast<PassTag>(c.drawPassTag());
}

} // namespace

void DrawPass::Run(SceneObject& root, Renderer& renderer) {
    // Nothing outside the canvas can show, so elements there (the floors of a long tower scrolled
    // out of sight) are skipped like those outside a mask; no clip is set, since nothing needs cutting.
    if (root.rect() == nullptr) {
        Visit(root, renderer, 1.0f, nullptr);
        return;
    }
    const Rect canvas = WorldBounds(root);
    Visit(root, renderer, 1.0f, &canvas);
}

void DrawPass::Visit(SceneObject& object, Renderer& renderer, float alpha, const Rect* clip) {
    if (!object.activeSelf() || object.destroyed()) return;
    const CanvasGroup* group = nullptr;
    const Mask* mask = nullptr;
    for (const auto& c : object.components()) {
        const PassTag tag = Classify(*c);
        if (tag == kGroup) group = static_cast<const CanvasGroup*>(c.get());
        if (tag == kMask) mask = static_cast<const Mask*>(c.get());
    }
    if (group != nullptr && group->enabled() && !group->destroyed()) {
        alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
    }
    // Nothing below a fully transparent group can show.
    if (alpha <= 0.0f) return;
    if (mask != nullptr && (!mask->enabled() || mask->destroyed())) mask = nullptr;
    if (clip == nullptr || !OutsideClip(object, *clip)) {
        const DrawContext context{renderer, alpha};
        for (const auto& c : object.components()) {
            if (!c->enabled() || c->destroyed()) continue;
            Drawable* drawable = c->drawPassDrawable();
            if (drawable == nullptr) continue;
            if (mask != nullptr && !mask->showMaskGraphic && dynamic_cast<Graphic*>(c.get()) != nullptr) continue;
            drawable->Draw(context);
        }
    }
    Rect inner{};
    const Rect* childClip = clip;
    if (mask != nullptr) {
        const Rect own = mask->ClipRect();
        inner = clip != nullptr ? clip->Overlap(own) : own;
        childClip = &inner;
        renderer.PushClip(own);
    }
    for (const auto& child : object.children()) Visit(*child, renderer, alpha, childClip);
    if (mask != nullptr) renderer.PopClip();
}

} // namespace lumo
