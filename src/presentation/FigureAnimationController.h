#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace lumo {

class SceneObject;
class SkeletonFigure;

// Drives one animated floor figure (a host, a crew member or the roof's global host): its skin,
// looping animation, facing and drawing layer, and the endless stroll-and-idle behaviour of hosts
// and crews. On the figure's object, beside its SkeletonFigure; the floor view or the global host
// controller owns the object.
class FigureAnimationController : public Component {
public:
    void Start() override;

    void SetActive(bool active);
    void SetFigureSkin(const std::string& skinName);
    void SetFigureAnimation(const std::string& animationName); // track 0, looping
    void PlayIdleAnimation();
    void StopIdleAnimation() {}
    void FlipX(bool flip);
    // The draw pass knows no layers: figures sharing a layer are ordered among their siblings.
    void SetSortingLayer(const std::string& layerName, int32_t order);
    void StartHostAnimation();
    void StopHostAnimation();
    void StartCrewAnimation();
    void StopCrewAnimation();
    void PlayWalkingAnimation();
    void StopWalkingAnimation();
    // Reseeds the draws of the behaviour sequences and the demonstration walk (tests make them
    // repeatable with it).
    void SetRandomSeed(uint32_t seed) { random.seed(seed); }

    SkeletonFigure* figure = nullptr;  // the skeleton on this object
    SceneObject* floorRect = nullptr;  // the floor the figure walks on; its width bounds the walks
    bool isAnimating = false;          // a behaviour sequence has been started
    std::string idleBiasa = "idle-biasa", idleKedip = "idle-kedip", idleMangap = "idle-mangap";
    std::string jalanBiasa = "jalan-biasa", jalanKedip = "jalan-kedip", jalanMangap = "jalan-mangap";
    std::string sortingLayer;          // drawing layer ("floor-crew" for crews)
    int32_t sortingOrder = 0;

private:
    // Hosts and crews stroll the same way; they differ in range, timings and the final rest.
    enum class Role : uint8_t { Host, Crew };

    std::array<RoutineHandle, 2> sequences{}; // the running behaviour per role
    TweenHandle moveTween;                    // the walk under way
    SequenceHandle walkingSequence;           // the demonstration walk
    Vector3 initWalkingPos{};                 // where the demonstration walk starts
    bool walkingPlaced = false;               // initWalkingPos has been taken
    std::mt19937 random{std::random_device{}()};

    Routine BehaviourSequence(Role role);
    // Sets off towards local x over `seconds`, facing the way it goes; the sequence waits it out.
    void BeginWalk(float x, float seconds, int variant);
    void StartSequence(Role role);
    void StopSequence(Role role);
    void KillMove();
    float FloorWidth() const;
    float Uniform(float low, float high); // in [low, high)
    int DrawVariant();
    const std::string& IdleName(int variant) const;
    const std::string& WalkName(int variant) const;
    // Places this figure among its siblings by sorting order within the same layer.
    void OrderAmongSiblings();
};

} // namespace lumo
