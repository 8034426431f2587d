/*
 * Decides whether a factor is in force by comparing live floor levels, a host level or the stars
 * held with a stored threshold. The constructors keep plain pointers, so the records must outlive
 * the factors that refer to them.
 */
#include "economy/Multiplier.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/LocalSave.h"

#include <utility>

namespace lumo {

FloorUnlock::FloorUnlock(std::vector<Floor*> floorList, int32_t atLevel, float factor, std::vector<Floor*> targets)
    : Multiplier(factor), floors(std::move(floorList)), level(atLevel), targetFloors(std::move(targets)) {}

FloorUnlock::FloorUnlock(Floor* floor, int32_t atLevel, float factor, std::vector<Floor*> targets)
    : FloorUnlock(std::vector<Floor*>{floor}, atLevel, factor, std::move(targets)) {}

// One floor below the level is enough to fail: levels 25 and 24 do not meet a milestone of 25. An
// empty list counts as unlocked.
bool FloorUnlock::Unlocked() const {
    for (const Floor* floor : floors) {
        if (floor->owned < level) return false;
    }
    return true;
}

FloorHostUpgrade::FloorHostUpgrade(FloorHost* owner, double cost, float factor, int32_t level,
                                   std::optional<std::vector<Floor*>> targets)
    : Multiplier(factor), host(owner), price(cost), hostLevel(level), targetFloors(std::move(targets)) {}

bool FloorHostUpgrade::Unlocked() const { return host->level >= hostLevel; }

// The factor is copied once, here, while the condition is asked of the upgrade each time. The
// upgrade must not be null.
HostRatingMultiplier::HostRatingMultiplier(const FloorHostUpgrade* upgrade)
    : Multiplier(upgrade->multiplier), hostUpgrade(upgrade) {}

bool HostRatingMultiplier::Unlocked() const { return hostUpgrade->Unlocked(); }

RatingUpgrade::RatingUpgrade(const LocalSave* save, double starMilestone, float factor)
    : Multiplier(factor), localSave(save), milestone(starMilestone) {}

bool RatingUpgrade::Unlocked() const { return localSave != nullptr && localSave->currentRatings >= milestone; }

RatingUpgradeMultiplier::RatingUpgradeMultiplier(const LocalSave* save, double starMilestone, float factor)
    : Multiplier(factor), localSave(save), milestone(starMilestone) {}

bool RatingUpgradeMultiplier::Unlocked() const { return localSave->currentRatings >= milestone; }

} // namespace lumo
