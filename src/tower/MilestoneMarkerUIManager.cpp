/*
 * Lights or darkens one pip by switching its indicator's object; without an indicator nothing
 * happens.
 */
#include "tower/MilestoneMarkerUIManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace lumo {

void MilestoneMarkerUIManager::ToggleIndicator(bool on) {
    if (indicator != nullptr) indicator->object().SetActive(on);
}

} // namespace lumo
