/*
 * Hands the seconds to the current DataManager, and does nothing without one.
 */
#include "debug/TimeJumpDebug.h"

#include "economy/DataManager.h"

namespace lumo {

void TimeJumpDebug::TimeJump(int32_t seconds) {
    if (DataManager* data = DataManager::Instance()) data->TimeJump(seconds);
}

} // namespace lumo
