/*
 * Clamps a group's alpha and works out, walking from an object up through its parents, whether the
 * groups let it be used.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace lumo {

void CanvasGroup::SetAlpha(float value) { alphaValue = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f; }

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->enabled()) continue;
        // Tested before ignoreParentGroups, so a group that shuts out its parents can still block.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

} // namespace lumo
