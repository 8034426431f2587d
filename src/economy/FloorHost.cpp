/*
 * Sells host levels one at a time. The current level is the index of the next upgrade, so pricing
 * and buying both go through GetNextUpgrade, and a level past the end of the list ends the sales.
 */
#include "economy/FloorHost.h"

#include "economy/Currency.h"
#include "economy/EconomyServices.h"
#include "economy/Multiplier.h"

namespace lumo {

const FloorHostUpgrade* FloorHost::GetNextUpgrade() const {
    if (level < 0 || static_cast<size_t>(level) >= upgrades.size()) return nullptr;
    return upgrades[static_cast<size_t>(level)];
}

double FloorHost::GetNextLevelUpPrice() const {
    const FloorHostUpgrade* next = GetNextUpgrade();
    return next != nullptr ? next->price : 0.0;
}

bool FloorHost::canLevelUp() const {
    const FloorHostUpgrade* next = GetNextUpgrade();
    return next != nullptr && unlockWithCurrency != nullptr && unlockWithCurrency->amount >= next->price;
}

bool FloorHost::LevelUp() {
    if (!canLevelUp()) return false;
    // Paid before the level rises, because the next upgrade is looked up by level.
    unlockWithCurrency->amount -= GetNextUpgrade()->price;
    level += 1;
    if (economy != nullptr) economy->CalculateAllFloorMultipliers();
    return true;
}

} // namespace lumo
