#pragma once
#include "economy/FiniteAmount.h"

#include <cmath>

namespace lumo {

// Stars as the player counts them: whole stars, the fraction kept in the save but never shown.
// Every read-out of stars held and every promise of stars to come is written through this, so
// a promise is exactly the change the header's read-out makes when it is kept.
class WholeStars {
public:
    // 51.96 held reads 51.
    static double Held(double stars) { return std::floor(stars); }
    // What `gain` more adds to the read-out of `held`: 0.6 + 51.5 reads +52, 51.96 + 0.04 reads +1.
    // Summed as the save sums stars, so the promise and the outcome meet even at the top.
    static double Added(double held, double gain) { return Held(FiniteSum(held, gain)) - Held(held); }
};

} // namespace lumo
