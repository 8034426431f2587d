#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace lumo {

class FloorManager;
class SceneObject;

// Running arrows that stand in for a floor's timer bar once its cycle is so short (0.2 s or less)
// that the bar would only flicker; shown only while that floor is running. On the arrows' holder
// in the floor; reads its floor controller every frame.
class ArrowMarquee : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Hides the old arrows, takes the new ones and starts their run.
    void Arrows(SceneObject* newArrows);
    SceneObject* Arrows() const { return arrows; }
    void Distance(float units) { distance = units; }
    float Distance() const { return distance; }
    void Speed(float seconds) { speed = seconds; }
    float Speed() const { return speed; }

    FloorManager* floorManager = nullptr;

private:
    void StartRun();
    void StopRun();

    SceneObject* arrows = nullptr; // the strip that runs
    float distance = 47.056f;      // one run to the right, in the strip's parent units
    float speed = 0.33f;           // seconds per run
    TweenHandle marquee;           // the endless run
    Vector3 originPos{};           // the strip's resting position
};

} // namespace lumo
