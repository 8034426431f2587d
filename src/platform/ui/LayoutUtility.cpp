/*
 * Gathers what a layout group must know about an object: the sizes it asks for, and which of its
 * children count. Sizes are merged over all enabled providers first, and an enabled LayoutElement
 * then has the last word before preferred is raised to min.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>

namespace lumo {

LayoutSizes LayoutUtility::SizesOf(const SceneObject& object, Axis axis) {
    LayoutSizes sizes;
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->destroyed()) continue;
        auto* provider = dynamic_cast<LayoutProvider*>(c.get());
        if (provider == nullptr) continue;
        const LayoutSizes own = provider->LayoutSizesAlong(axis);
        // Each field is merged by itself: providers asking for min 20, preferred 50 and min 30,
        // preferred 40 give min 30, preferred 50.
        sizes = {std::max(sizes.min, own.min), std::max(sizes.preferred, own.preferred),
                 std::max(sizes.flexible, own.flexible)};
    }
    if (const LayoutElement* element = object.GetComponent<LayoutElement>(); element != nullptr && element->enabled()) {
        sizes = element->Override(sizes, axis);
    }
    // This runs after the override, so an overridden min of 80 with a preferred of 50 yields 80
    // for both.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element != nullptr && element->enabled() && element->ignoreLayout;
}

std::vector<SceneObject*> LayoutUtility::LaidOutChildren(const SceneObject& parent) {
    std::vector<SceneObject*> children;
    for (const auto& child : parent.children()) {
        if (child->activeSelf() && !child->destroyed() && child->rect() != nullptr && !IgnoresLayout(*child)) {
            children.push_back(child.get());
        }
    }
    return children;
}

} // namespace lumo
