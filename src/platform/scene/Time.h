#pragma once
#include <cstdint>

namespace lumo {

// The engine's clocks for the current frame: scaled game time, unscaled real time and the fixed
// step. Owned by the Engine; components read it through Component::time().
struct Time {
    float deltaTime = 0.0f;          // scaled seconds of this frame (0 while paused by timeScale)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame, capped like deltaTime
    float timeScale = 1.0f;
    double time = 0.0;               // scaled seconds since the engine started
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;    // the fixed step
    float maximumDeltaTime = 0.33f;  // at most this much of a frame is simulated (fixed-step catch-up)
    double fixedTime = 0.0;          // scaled time of the last fixed step
    int64_t frameCount = 0;
    bool inFixedStep = false;        // true while FixedUpdate runs: deltaTime then reads fixedDeltaTime
};

} // namespace lumo
