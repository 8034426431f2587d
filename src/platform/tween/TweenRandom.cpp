#include "platform/tween/TweenRandom.h"

namespace lumo {
namespace {

// Scrambles a 64-bit counter into well-spread bits (a splitmix step): cheap and good enough for
// motion, with no bias a player could see.
uint64_t Scramble(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr uint64_t kStep = 0x9e3779b97f4a7c15ull; // the golden-ratio step between counters

float BitsToUnit(uint64_t bits) {
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f);
}

} // namespace

TweenRandom::TweenRandom(uint64_t seed) : state(seed) {}

void TweenRandom::Seed(uint64_t seed) {
    state = seed;
}

uint64_t TweenRandom::NextBits() {
    state += kStep;
    return Scramble(state);
}

float TweenRandom::NextUnit() {
    return BitsToUnit(NextBits());
}

uint64_t TweenRandom::Mix(uint64_t seed, uint64_t index) {
    return Scramble(seed + (index + 1u) * kStep);
}

float TweenRandom::UnitAt(uint64_t seed, uint64_t index) {
    return BitsToUnit(Mix(seed, index));
}

} // namespace lumo
