/*
 * Stores the debug flag before raising the matching event, so a listener that reads it finds the
 * new value.
 */
#include "debug/DebugToggler.h"

#include "economy/DataManager.h"
#include "services/GameEvent.h"

namespace lumo {

void DebugToggler::ToggleDebug(bool toggle) {
    if (DataManager* data = DataManager::Instance()) data->isDebug = toggle;
    GameEvent* raised = toggle ? toggleDebugOn : toggleDebugOff;
    if (raised != nullptr) raised->Raise();
}

} // namespace lumo
