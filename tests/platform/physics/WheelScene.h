#pragma once
// The lucky-wheel arrangement the contact tests share: a kinematic wheel with eight tagged pins
// and eight untagged bumps on its rim, turning past a pointer.
#include "PhysicsTestScene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace lumo {

inline constexpr float kWheelRadius = 200.0f;
inline constexpr float kPinRadius = 10.0f;
inline constexpr float kPointerRadius = 8.0f;
inline constexpr int kStepsPerTurn = 50; // at -360 degrees per second and 0.02 s steps

inline Vector2 OnRim(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {kWheelRadius * std::cos(r), kWheelRadius * std::sin(r)};
}

enum class PointerBody { DynamicSensor, StaticSolid, StaticSensor, KinematicSolid };

class WheelScene : public PhysicsTest {
protected:
    // Eight pins tagged "Pin" between the slices, and eight untagged bumps in between them; none
    // touches the pointer at the start or after whole turns.
    void BuildWheel(bool fullKinematicContacts) {
        wheel = AddObject("wheel", {0.0f, 0.0f});
        wheelBody = wheel->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
        wheelBody->SetUseFullKinematicContacts(fullKinematicContacts);
        wheel->AddComponent<CircleCollider2D>(kWheelRadius - 20.0f)->SetTag("Rim");
        wheelLog = wheel->AddComponent<ContactLog>();
        for (int i = 0; i < 8; ++i) {
            const float slice = 45.0f * static_cast<float>(i);
            SceneObject* pin = AddObject("pin" + std::to_string(i), OnRim(slice + 22.5f), wheel);
            auto* shape = pin->AddComponent<CircleCollider2D>(kPinRadius);
            shape->SetTag("Pin");
            pins.push_back(shape);
            AddObject("bump" + std::to_string(i), OnRim(slice + 11.25f), wheel)->AddComponent<CircleCollider2D>(kPinRadius);
        }
    }

    // The pointer's tip sits on the pins' circle at 90 degrees, so a pin touches it for about 10
    // degrees of the turn: more than the 7.2 degrees the wheel turns in a step.
    void BuildPointer(PointerBody kind) {
        SceneObject* o = AddObject("pointer", {0.0f, kWheelRadius});
        if (kind == PointerBody::DynamicSensor) o->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
        if (kind == PointerBody::KinematicSolid) o->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
        pointer = o->AddComponent<CircleCollider2D>(kPointerRadius);
        pointer->SetTag("Pointer");
        pointer->SetTrigger(kind == PointerBody::DynamicSensor || kind == PointerBody::StaticSensor);
        pointerLog = o->AddComponent<ContactLog>();
    }

    // Removes wheel and pointer (at the end of the frame stepped here).
    void ClearWheel() {
        wheel->Destroy();
        pointer->object().Destroy();
        Step();
        pins.clear();
    }

    void Turn(int turns) {
        wheelBody->SetAngularVelocity(-360.0f);
        Step(kStepsPerTurn * turns);
    }

    SceneObject* wheel = nullptr;
    Rigidbody2D* wheelBody = nullptr;
    ContactLog* wheelLog = nullptr;
    std::vector<CircleCollider2D*> pins;
    CircleCollider2D* pointer = nullptr;
    ContactLog* pointerLog = nullptr;
};

} // namespace lumo
