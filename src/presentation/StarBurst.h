#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <random>

namespace lumo {

class SceneObject;

// A short burst of stars made of interface images: Play copies the star template a few times at
// this object's place, flies the copies outwards while they shrink and fade, and destroys them.
// The drone plays one where it was tapped. Owned by its object on the drone layer; the scene sets
// the template.
class StarBurst : public Component {
public:
    // Starts one burst at this object's current position (bursts may overlap).
    void Play();

    // The angles of the stars repeat for one seed (tests).
    void SetRandomSeed(uint32_t seed) { random.seed(seed); }

    SceneObject* starObject = nullptr; // template: a star with an Image (not shown itself)
    int32_t starCount = 8;             // stars of one burst
    float distance = 90.0f;            // how far a star flies, in local units
    float burstDuration = 0.45f;       // seconds of real time a star lives
    float startScale = 0.6f;           // a star's scale when it appears; it shrinks to nothing

private:
    std::mt19937 random{std::random_device{}()};

    void LaunchStar(float angleDegrees);
};

} // namespace lumo
