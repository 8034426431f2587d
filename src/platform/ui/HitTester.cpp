/*
 * Walks the object tree depth first and returns the first object whose own graphic takes the
 * point. Children are asked before their parent, so the search runs in reverse drawing order and
 * the first hit is the topmost. The pass-through flag travels down by value, so a group's setting
 * reaches its descendants but not its siblings.
 */
#include "platform/ui/HitTester.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace lumo {

SceneObject* HitTester::Raycast(SceneObject& root, Vector2 point) { return Visit(root, point, false); }

SceneObject* HitTester::Visit(SceneObject& object, Vector2 point, bool passThrough) {
    if (!object.activeSelf() || object.destroyed()) return nullptr;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        // Pass-through does not end the walk here, because a nested group with ignoreParentGroups
        // can make its own subtree hittable again.
        passThrough = group->ignoreParentGroups ? !group->blocksRaycasts : passThrough || !group->blocksRaycasts;
    }
    if (const Mask* mask = object.GetComponent<Mask>(); mask != nullptr && mask->enabled()) {
        if (!mask->ClipRect().Contains(point)) return nullptr;
    }
    // Children are drawn over their parent, the last one on top: ask them first, last first.
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (SceneObject* hit = Visit(**it, point, passThrough)) return hit;
    }
    return !passThrough && HitsOwnGraphic(object, point) ? &object : nullptr;
}

bool HitTester::HitsOwnGraphic(const SceneObject& object, Vector2 point) {
    for (const auto& c : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (graphic != nullptr && graphic->enabled() && !graphic->destroyed() && graphic->raycastTarget &&
            graphic->Raycast(point)) {
            return true;
        }
    }
    return false;
}

} // namespace lumo
