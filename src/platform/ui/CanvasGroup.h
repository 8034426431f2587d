#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class SceneObject;

// Controls a whole subtree of the interface at once: its alpha multiplies everything drawn below,
// `interactable` off makes every button below act disabled, `blocksRaycasts` off lets the pointer
// pass through it. Owned by its object.
class CanvasGroup : public Component {
public:
    float alpha() const { return alphaValue; }
    void SetAlpha(float value); // clamped to 0..1

    // Whether the groups on and above `object` let its widgets be used.
    static bool AllowsInteraction(const SceneObject& object);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false; // groups above this one no longer count below it

private:
    float alphaValue = 1.0f;
};

} // namespace lumo
