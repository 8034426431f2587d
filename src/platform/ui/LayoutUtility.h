#pragma once
#include "platform/ui/LayoutProvider.h"

#include <vector>

namespace lumo {

class SceneObject;

// Reads what layout groups need from an object: the sizes its widgets ask for, and which children
// take part in a layout. Stateless.
class LayoutUtility {
public:
    // The largest sizes of the object's enabled layout providers, then its LayoutElement's
    // overrides; preferred is never below min.
    static LayoutSizes SizesOf(const SceneObject& object, Axis axis);
    // Whether a LayoutElement asks the parent's layout to leave the object alone.
    static bool IgnoresLayout(const SceneObject& object);
    // The active children with a rect that a group on `parent` lays out, in order.
    static std::vector<SceneObject*> LaidOutChildren(const SceneObject& parent);
};

} // namespace lumo
