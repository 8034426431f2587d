/*
 * Clips to the bounding box, so a rotated mask clips wider than its rect.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectUtility.h"

namespace lumo {

Rect Mask::ClipRect() const { return RectUtility::WorldBounds(object()); }

} // namespace lumo
