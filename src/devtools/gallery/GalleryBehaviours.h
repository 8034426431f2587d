#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/physics/ContactReceiver2D.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

#include <string>

namespace lumo {

class AudioDevice;
class Image;
class Label;
class Rigidbody2D;
class SkeletonFigure;

// Slides its box across its lane and back with one ease, each time its button is pressed.
class EaseDemo : public Component {
public:
    void Play();

    Ease ease = Ease::OutQuad;
    SceneObject* box = nullptr; // the moving block
    float travel = 360.0f;      // units to the right and back
};

// Spins the wheel on the fixed step: a kick of speed that bleeds away, then rest. The pointer's
// contact ends with the pins tick while it turns.
class WheelSpinner : public Component, public ContactReceiver2D {
public:
    void Spin();
    bool spinning() const { return speed > 0.0f; }

    void FixedUpdate() override;
    void OnTriggerExit2D(const Contact2D& contact) override;

    Rigidbody2D* wheel = nullptr;
    Label* status = nullptr;        // "Berhenti" / "Berputar…"
    AudioDevice* audio = nullptr;
    AudioClip tick;
    int ticks = 0;                  // pins that passed the pointer
    float speed = 0.0f;             // degrees per second, clockwise
    float deceleration = 150.0f;    // degrees per second, per second
};

// Walks its figure from side to side, turning at each end, blinking as it goes.
class Walker : public Component {
public:
    void Start() override;
    void Update() override;

    SkeletonFigure* figure = nullptr;
    float halfWidth = 250.0f; // units either side of the start
    float pace = 80.0f;       // units per second
private:
    float startX = 0.0f;
    int direction = 1;
};

// Plays a clip when pressed.
class SoundButton : public Component {
public:
    void Play();

    AudioDevice* audio = nullptr;
    AudioClip clip;
    Label* counter = nullptr;
    int plays = 0;
};

} // namespace lumo
