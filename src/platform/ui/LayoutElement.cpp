/*
 * Merges an element's own sizes over those reported by its widgets.
 */
#include "platform/ui/LayoutElement.h"

namespace lumo {

LayoutSizes LayoutElement::Override(LayoutSizes sizes, Axis axis) const {
    const bool across = axis == Axis::Horizontal;
    const float min = across ? minWidth : minHeight;
    const float preferred = across ? preferredWidth : preferredHeight;
    const float flexible = across ? flexibleWidth : flexibleHeight;
    // Zero counts as set: minWidth 0 replaces a widget's 40, while -1 keeps it.
    if (min >= 0.0f) sizes.min = min;
    if (preferred >= 0.0f) sizes.preferred = preferred;
    if (flexible >= 0.0f) sizes.flexible = flexible;
    return sizes;
}

} // namespace lumo
