#pragma once
#include "platform/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class Currency;
class FloorHostUpgrade;
class TowerEconomy;

// A host: one per floor, plus the tower-wide global host. Authored, owned by the RecordSet and
// changed in place; its `upgrades` are rebuilt by every load. A level bought asks the TowerEconomy
// it is bound to for the recalculation of every floor.
class FloorHost {
public:
    bool unlocked() const { return level > 0; }
    bool canLevelUp() const;
    const FloorHostUpgrade* GetNextUpgrade() const; // nullptr when none is left
    double GetNextLevelUpPrice() const;             // 0 when none is left
    bool LevelUp();                                 // pays, adds a level, recalculates every floor

    void RegisterUpgrade(FloorHostUpgrade* upgrade) { upgrades.push_back(upgrade); }
    void ClearUpgrades() { upgrades.clear(); }

    std::string description;                   // designer's note
    std::string availableIcon;                 // picture for the can-buy state (not saved)
    std::string unavailableIcon;               // picture for the cannot-buy state (not saved)
    Color color;
    Currency* unlockWithCurrency = nullptr;    // what host levels are paid from
    int32_t level = 0;                         // 0 = not hired
    bool working = false;                      // broadcasting: the floor runs its cycles by itself
    std::vector<FloorHostUpgrade*> upgrades;   // entry k is bought to go from level k to k+1
    std::string name;                          // the record's asset name
    int32_t hideFlags = 0;                     // engine flag word, stored and restored unchanged
    TowerEconomy* economy = nullptr;           // the tower it belongs to; bound by every load, not saved
};

} // namespace lumo
