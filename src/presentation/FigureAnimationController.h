#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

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
    void SetSortingLayer(const std::string& layerName, int32_t order);
    void StartHostAnimation();
    void StopHostAnimation();
    void StartCrewAnimation();
    void StopCrewAnimation();
    void PlayWalkingAnimation();
    void StopWalkingAnimation();

    SkeletonFigure* figure = nullptr;  // the skeleton on this object
    SceneObject* floorRect = nullptr;  // the floor the figure walks on; its width bounds the walks
    bool isAnimating = false;          // a behaviour sequence has been started
    std::string idleBiasa = "idle-biasa", idleKedip = "idle-kedip", idleMangap = "idle-mangap";
    std::string jalanBiasa = "jalan-biasa", jalanKedip = "jalan-kedip", jalanMangap = "jalan-mangap";
    std::string sortingLayer;          // drawing layer ("floor-crew" for crews)
    int32_t sortingOrder = 0;
    // The helper may add private members below; the public interface above is the contract.
};

} // namespace lumo
