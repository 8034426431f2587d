/*
 * Changes the save through the current DataManager, and the diamond and multiplier cheats do
 * nothing while there is none.
 */
#include "debug/DebugCheatManager.h"

#include "economy/DataManager.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>

namespace lumo {

void DebugCheatManager::AddDiamond(int32_t amount) {
    DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    // Pressed often enough, the count stops at its largest value instead of wrapping negative.
    const int32_t held = data->localSave.ownedDiamond;
    // Added in 64 bits: with 2147483600 held and 100 more, kept is 2147483647 and only 47 are
    // passed on. A negative amount takes the count no lower than 0.
    const int64_t sum = static_cast<int64_t>(held) + amount;
    const int64_t kept = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max());
    data->AddDiamonds(static_cast<int32_t>(kept - held));
}

void DebugCheatManager::ResetPaidMultiplier() {
    if (DataManager* data = DataManager::Instance()) data->localSave.paidMultiplier = 1.0;
}

void DebugCheatManager::DebugTestComponent(const std::string& tes) { Log::Info("TESTED: " + tes); }

} // namespace lumo
