#include "economy/Renovation.h"

#include "economy/DataManager.h"

namespace lumo {

void Renovation::Renovate(DataManager& dm, float bonusMultiplier) {
    dm.Prestige(bonusMultiplier);
    // The reload rebuilds the model (and the stars' share of the revenue) for the new star count.
    dm.LoadLocalData();
}

} // namespace lumo
