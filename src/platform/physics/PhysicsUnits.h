#pragma once
#include <numbers>

namespace lumo {

// The physics layer's units. Scene objects live in canvas units and degrees; Box2D works in metres
// and radians and is tuned for moving objects of 0.1 .. 10 m. One canvas unit is 1/100 m, so the
// 720-unit-wide canvas is 7.2 m across and a 400-unit wheel is 4 m: well inside that range.
// Velocities follow: canvas units per second and degrees per second. Density is kg per m².
struct PhysicsUnits {
    static constexpr float kUnitsPerMeter = 100.0f;

    static constexpr float ToMeters(float units) { return units / kUnitsPerMeter; }
    static constexpr float ToUnits(float meters) { return meters * kUnitsPerMeter; }
    static constexpr float ToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
    static constexpr float ToDegrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }
};

} // namespace lumo
