#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/LayoutProvider.h"

namespace lumo {

// Overrides the sizes a layout group sees for its object; a negative value leaves that size to the
// object's own widgets. With ignoreLayout the parent's group leaves the object where it is.
// Owned by its object; the layout pass picks up changes by itself.
class LayoutElement : public Component {
public:
    // Applies the values that are set over `sizes` along the axis.
    LayoutSizes Override(LayoutSizes sizes, Axis axis) const;

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

} // namespace lumo
