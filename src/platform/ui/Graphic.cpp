/*
 * Hit-tests a graphic against its object's rect and blends its final colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectUtility.h"

namespace lumo {

bool Graphic::Raycast(Vector2 worldPoint) const { return RectUtility::ContainsWorldPoint(object(), worldPoint); }

Color Graphic::DrawColor(const DrawContext& context) const {
    // Only alpha takes the groups' share: 0.8 x 0.5 x 0.5 draws at 0.2.
    return {baseColor.r * stateMultiplier.r, baseColor.g * stateMultiplier.g, baseColor.b * stateMultiplier.b,
            baseColor.a * stateMultiplier.a * context.alpha};
}

} // namespace lumo
