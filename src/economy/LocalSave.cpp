/*
 * Clears progress in place and books ratings. Reset covers the primary currency, the floors and
 * the hosts; CleanReset first clears the diamonds, the paid multiplier and the play markers, then
 * runs Reset. Neither touches the ratings.
 */
#include "economy/LocalSave.h"

#include "economy/Currency.h"
#include "economy/FiniteAmount.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"

namespace lumo {
namespace {

void ResetFloor(Floor& floor) {
    floor.owned = 0;
    floor.timer = 0.0f;
    if (floor.host != nullptr) {
        floor.host->level = 0;
        floor.host->working = false;
        floor.host->ClearUpgrades();
    }
    floor.ClearMultiplier();
    floor.ClearMilestone();
    // Leaves both factors at 1, without rating or paid bonus, until the next CalculateMultiplier.
    floor.ResetMultiplier();
}

} // namespace

void LocalSave::Reset() {
    if (primaryCurrency != nullptr) primaryCurrency->Reset();
    lastPlay = 0;
    if (globalHost != nullptr) {
        globalHost->level = 0;
        globalHost->ClearUpgrades();
    }
    for (Floor* floor : floors) ResetFloor(*floor);
}

void LocalSave::CleanReset() {
    timeSinceLastPrestige = 0;
    ownedDiamond = 0;
    firstTimePlay = 0;
    paidMultiplier = 1.0;
    Reset();
}

void LocalSave::AddRatings(double rating) {
    lifetimeRatingsEarned = FiniteSum(lifetimeRatingsEarned, rating);
    currentRatings = FiniteSum(currentRatings, rating);
}

// Spending leaves the lifetime figure alone: from zero, 10 earned and 4 spent give lifetime 10,
// current 6, spent 4.
void LocalSave::SubtractRatings(double rating) {
    currentRatings = FiniteSum(currentRatings, -rating);
    ratingsSpent = FiniteSum(ratingsSpent, rating);
}

} // namespace lumo
