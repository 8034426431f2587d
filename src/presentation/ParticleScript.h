#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <random>

namespace lumo {

class SceneObject;

// Coin showers made of ordinary interface images: one coin or banknote at a time is copied from a
// template under particleParent, flown to the money counter by tweens and destroyed when it gets
// there. The fountain starts at a fixed spawn point (welcome back, lucky wheel); the drone shower
// starts at the drone, scattered. One per play scene, on the layer above the tower; the scene sets
// its anchors and templates.
class ParticleScript : public Component {
public:
    // Plays the profit sound for `dur` seconds, then a fountain shower of that length.
    void StartGenerateParticle(float dur);
    // A drone shower of length `dur` from `pos`, a local position in particleParent's space; plays
    // the profit sound for the same length.
    void StartGenerateDroneParticle(Vector3 pos, float dur);

    // Coins a shower of `length` seconds makes: (length - flight) / interval in 32-bit floats,
    // truncated towards zero, plus one; 0.5 s with the defaults gives 2, 3 s gives 52.
    static int32_t ParticleCount(float length, float flight, float interval);
    // A shown copy of a template object (its rect size, transform and Image) under `parent`, at
    // the template's world position; the copy's image never takes taps.
    static SceneObject* CopyTemplate(const SceneObject& source, SceneObject& parent);

    // Counts elapsedTime while coins exist or are being made.
    void Update() override;

    // Draws of coin kind, scale, scatter and angle repeat for one seed (tests).
    void SetRandomSeed(uint32_t seed) { random.seed(seed); }

    bool isDebug = false;                    // use totalDuration instead of the caller's length
    SceneObject* generatePosition = nullptr; // where fountain coins appear
    SceneObject* particleParent = nullptr;   // parent of every coin made
    SceneObject* targetTransform = nullptr;  // where coins fly to: the money counter
    SceneObject* coinObject = nullptr;       // template: a coin with an Image (not shown itself)
    SceneObject* moneyObject = nullptr;      // template: a banknote with an Image
    float elapsedTime = 0.0f;                // seconds since the last shower started
    float totalDuration = 0.5f;              // length of the current shower, seconds
    float tweenDuration = 0.4f;              // flight time of one coin, seconds
    float fadeDelayConst = 0.3f;             // when a drone coin starts fading; 0.9 x flight at every shower
    float delayBetweenParticle = 0.05f;      // seconds between two coins (game time)
    float scaleModifierConst = 0.5f;         // factor of a coin's scale at the end of its flight
    float positionModifier = 50.0f;          // half-width of the drone shower's scatter
    int32_t totalParticle = 0;               // coins of the current shower (shared by running showers)
    int32_t timePassed = -1;                 // seconds away, written by the welcome-back screen
    bool isGenerating = false;               // a shower is still making coins

private:
    enum class ShowerKind { Fountain, Drone };

    std::mt19937 random{std::random_device{}()};

    // The set-up both showers share: clock, fade delay, length and coin count.
    void SetUpShower(float dur);
    Routine GenerateParticle(ShowerKind kind, Vector3 pos);
    void CreateParticle(ShowerKind kind, Vector3 pos);
    void AnimateFountainParticle(SceneObject& coin, float scale);
    void AnimateDroneParticle(SceneObject& coin, float scale);
    float Uniform(float low, float high);
    void PlayProfitSound(float dur) const;
};

} // namespace lumo
