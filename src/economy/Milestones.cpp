/*
 * Answers level questions about a milestone list by finding the first entry above x and reading
 * the entries around it. Because the list must ascend, that index equals the number already
 * reached. With levels 25, 50 and 100 at x = 60 the index is 2, so the next level is 100 and the
 * previous one 50.
 */
#include "economy/Milestones.h"

#include "economy/Multiplier.h"

namespace lumo::Milestones {
namespace {

// Position of the first milestone not yet reached at level x, or -1 when all are (or none exist).
int32_t FirstUnreached(const std::vector<FloorUnlock*>& list, int32_t x) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Strict comparison: a milestone whose level equals x counts as reached.
        if (list[i]->level > x) return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

int32_t UnlockedCount(const std::vector<FloorUnlock*>& list, int32_t x) {
    const int32_t i = FirstUnreached(list, x);
    return i < 0 ? 0 : i;
}

int32_t NextAt(const std::vector<FloorUnlock*>& list, int32_t x) {
    const int32_t i = FirstUnreached(list, x);
    return i < 0 ? 0 : list[static_cast<size_t>(i)]->level;
}

int32_t PreviousAt(const std::vector<FloorUnlock*>& list, int32_t x) {
    const int32_t i = FirstUnreached(list, x);
    return i < 1 ? 0 : list[static_cast<size_t>(i - 1)]->level;
}

FloorUnlock* LatestUnlockAt(const std::vector<FloorUnlock*>& list, int32_t x) {
    if (list.empty()) return nullptr;
    const int32_t i = FirstUnreached(list, x);
    return i >= 1 ? list[static_cast<size_t>(i - 1)] : list.front();
}

int32_t LatestUnlockIdAt(const std::vector<FloorUnlock*>& list, int32_t x) {
    const int32_t i = FirstUnreached(list, x);
    if (i < 0) return 0;
    return i >= 1 ? i : 1;
}

} // namespace lumo::Milestones
