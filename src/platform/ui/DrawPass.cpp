#include "platform/ui/DrawPass.h"

#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace lumo {

void DrawPass::Run(SceneObject& root, Renderer& renderer) { Visit(root, renderer, 1.0f); }

void DrawPass::Visit(SceneObject& object, Renderer& renderer, float alpha) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
    }
    // Nothing below a fully transparent group can show.
    if (alpha <= 0.0f) return;
    const Mask* mask = object.GetComponent<Mask>();
    if (mask != nullptr && !mask->enabled()) mask = nullptr;
    const DrawContext context{renderer, alpha};
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->destroyed()) continue;
        auto* drawable = dynamic_cast<Drawable*>(c.get());
        if (drawable == nullptr) continue;
        if (mask != nullptr && !mask->showMaskGraphic && dynamic_cast<Graphic*>(c.get()) != nullptr) continue;
        drawable->Draw(context);
    }
    if (mask != nullptr) renderer.PushClip(mask->ClipRect());
    for (const auto& child : object.children()) Visit(*child, renderer, alpha);
    if (mask != nullptr) renderer.PopClip();
}

} // namespace lumo
