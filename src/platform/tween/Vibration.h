#pragma once
#include <cstdint>

namespace lumo {

// The paths of punches and shakes, as unit offsets from the start value over progress t (0..1):
// the tween multiplies them by its punch or strength per channel. Both leave the start at t = 0,
// swing `vibrato` times over the whole duration and are back at 0 at t = 1.

// How a shake moves: every channel visits `vibrato` points in -1..1 with straight moves between.
struct ShakeShape {
    int vibrato = 10;        // swings over the whole shake
    float randomness = 1.0f; // 0: strict back-and-forth at full strength; 1: each point anywhere in -1..1
    bool fadeOut = true;     // the swings shrink to nothing by the end
    uint64_t seed = 0;       // picks the points; the same seed gives the same shake
};

// A punch: out to +1 first, then back and forth across the start, each swing `elasticity` (0..1)
// times the first and shrinking evenly to rest at 0. Elasticity 0 goes out and comes straight back.
// Moves between swings are sine-eased, so the motion is smooth.
float PunchCurve(float t, int vibrato, float elasticity);

// One channel (0..3) of a shake; channels move independently of each other. Never leaves -1..1.
float ShakeCurve(float t, const ShakeShape& shape, int channel);

} // namespace lumo
