#pragma once
#include <cstdint>
#include <vector>

namespace lumo {

class FloorUnlock;

// Queries over a list of milestones in ascending level, shared by a floor's own milestones and the
// tower's global ones. `x` is the level asked about.
namespace Milestones {

int32_t UnlockedCount(const std::vector<FloorUnlock*>& list, int32_t x);
int32_t NextAt(const std::vector<FloorUnlock*>& list, int32_t x);
int32_t PreviousAt(const std::vector<FloorUnlock*>& list, int32_t x);
// The last milestone reached, or the first one when none is; nullptr for an empty list.
FloorUnlock* LatestUnlockAt(const std::vector<FloorUnlock*>& list, int32_t x);
int32_t LatestUnlockIdAt(const std::vector<FloorUnlock*>& list, int32_t x);

} // namespace Milestones
} // namespace lumo
