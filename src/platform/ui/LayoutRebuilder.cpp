/*
 * Runs the layout controllers of an object tree in two full passes, horizontal then vertical, and
 * afterwards marks them built. The per-frame entry walks the scene; where an object has a
 * controller that asks for a rebuild, it climbs through the enclosing layout groups and rebuilds
 * from the outermost one. An inactive or destroyed object ends a walk for its whole subtree.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/LayoutGroup.h"

#include <vector>

namespace lumo {
namespace {

std::vector<LayoutController*> ControllersOf(const SceneObject& object) {
    std::vector<LayoutController*> controllers;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->destroyed()) continue;
        if (auto* controller = dynamic_cast<LayoutController*>(c.get())) controllers.push_back(controller);
    }
    return controllers;
}

bool HasGroup(const SceneObject& object) {
    for (LayoutController* c : ControllersOf(object)) {
        if (dynamic_cast<LayoutGroup*>(c) != nullptr) return true;
    }
    return false;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(SceneObject& root) {
    ApplyAlong(root, Axis::Horizontal);
    ApplyAlong(root, Axis::Vertical);
    MarkBuilt(root);
}

void LayoutRebuilder::RebuildChanged(SceneObject& object) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (NeedsRebuild(object)) ForceRebuildLayoutImmediate(LayoutRoot(object));
    // Parents are checked before children, so a rebuild started high up has already marked the
    // controllers below it as built when the walk gets to them.
    for (const auto& child : object.children()) RebuildChanged(*child);
}

SceneObject& LayoutRebuilder::LayoutRoot(SceneObject& object) {
    SceneObject* top = &object;
    while (top->parent() != nullptr && HasGroup(*top->parent())) top = top->parent();
    return *top;
}

void LayoutRebuilder::ApplyAlong(SceneObject& object, Axis axis) {
    if (!object.activeSelf() || object.destroyed()) return;
    const std::vector<LayoutController*> controllers = ControllersOf(object);
    // Controllers that set the object's own size go first, because the groups in the second loop
    // divide that size among the children.
    for (LayoutController* c : controllers) {
        if (c->ControlsOwnSize()) c->SetLayoutAlong(axis);
    }
    for (LayoutController* c : controllers) {
        if (!c->ControlsOwnSize()) c->SetLayoutAlong(axis);
    }
    // Children come last, since they lay out inside the size this object has just given them.
    for (const auto& child : object.children()) ApplyAlong(*child, axis);
}

void LayoutRebuilder::MarkBuilt(SceneObject& object) {
    if (!object.activeSelf() || object.destroyed()) return;
    for (LayoutController* c : ControllersOf(object)) c->MarkBuilt();
    for (const auto& child : object.children()) MarkBuilt(*child);
}

bool LayoutRebuilder::NeedsRebuild(const SceneObject& object) {
    for (LayoutController* c : ControllersOf(object)) {
        if (c->NeedsRebuild()) return true;
    }
    return false;
}

} // namespace lumo
