#pragma once
#include "platform/physics/ContactReceiver2D.h"
#include "platform/scene/Component.h"

namespace lumo {

// The wheel's pointer: each time a pin (a collider tagged "Pin") stops touching it while the
// wheel spins, the spinner tick sound plays. A component on the pointer's object, beside its
// collider; it asks SpinnerManager::Instance() whether the wheel is spinning.
class SpinRewardPin : public Component, public ContactReceiver2D {
public:
    // A solid pointer hears collision ends, a sensor pointer trigger ends; both click alike.
    void OnCollisionExit2D(const Contact2D& contact) override;
    void OnTriggerExit2D(const Contact2D& contact) override;

    static constexpr const char* kPinTag = "Pin"; // the tag of the wheel's pins

private:
    static void PinLeft(const Contact2D& contact);
};

} // namespace lumo
