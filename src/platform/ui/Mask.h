#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace lumo {

// Clips its object's children to its rect, both what is drawn and where the pointer can hit them.
// Its own graphic (an Image on the same object) is drawn unless showMaskGraphic is off. Owned by
// its object.
class Mask : public Component {
public:
    // The world rectangle that children are clipped to (axis-aligned on screen).
    Rect ClipRect() const;

    bool showMaskGraphic = true;
};

} // namespace lumo
