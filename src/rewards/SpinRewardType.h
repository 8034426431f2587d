#pragma once
#include <cstdint>

namespace lumo {

// The kinds of prize a slice of the lucky wheel pays; the numbers are the authored values.
enum class SpinRewardType : int32_t {
    Diamond = 0,    // rewardValue diamonds
    Profit = 1,     // the tower's profit for rewardValue hours
    Multiplier = 2, // rewardValue hours of the x3 profit boost
};

} // namespace lumo
