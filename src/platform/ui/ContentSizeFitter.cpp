/*
 * Sets the object's size, one axis at a time, to the minimum or preferred size measured for it,
 * and lists the values that this result depends on.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectUtility.h"

namespace lumo {

void ContentSizeFitter::SetLayoutAlong(Axis axis) {
    const FitMode fit = axis == Axis::Horizontal ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    const LayoutSizes sizes = LayoutUtility::SizesOf(object(), axis);
    RectUtility::SetSizeAlong(object(), axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

// Holds both axes' fit modes and measured sizes, all that SetLayoutAlong reads, plus the rect's
// present size; the modes are cast to float to share one array.
LayoutInputs ContentSizeFitter::CurrentInputs() {
    LayoutInputs inputs;
    const Vector2 size = object().RectSize();
    const LayoutSizes h = LayoutUtility::SizesOf(object(), Axis::Horizontal);
    const LayoutSizes v = LayoutUtility::SizesOf(object(), Axis::Vertical);
    inputs.values = {size.x, size.y, static_cast<float>(horizontalFit), static_cast<float>(verticalFit),
                     h.min, h.preferred, v.min, v.preferred};
    return inputs;
}

} // namespace lumo
