#pragma once
#include <cstdint>

namespace lumo {

// A small seedable random source for shakes: the same seed gives the same shakes, so tests and
// replays see the same motion. One lives in each TweenManager.
class TweenRandom {
public:
    explicit TweenRandom(uint64_t seed = 0x5eedu);

    void Seed(uint64_t seed);
    uint64_t NextBits();
    // Uniform in [0, 1).
    float NextUnit();

    // The same kind of number from a seed and an index without any state: a shake asks for its
    // n-th offset at any time and always gets the same one.
    static uint64_t Mix(uint64_t seed, uint64_t index);
    static float UnitAt(uint64_t seed, uint64_t index);

private:
    uint64_t state = 0;
};

} // namespace lumo
