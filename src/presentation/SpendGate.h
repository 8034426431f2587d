#pragma once
#include <functional>

namespace lumo {

class PopUpManager;

// Holds back the buttons that spend diamonds while the feedback of a purchase is on screen: the
// notice a purchase (or a shortage) raises on the feedback stack comes up with a slide, and until
// it covers the screen a second quick tap would reach the same button and pay again. The scene
// makes one per feedback stack and wraps every diamond-spending button's action in it; the floor
// buy buttons spend money, not diamonds, and stay as quick as they are.
class SpendGate {
public:
    explicit SpendGate(const PopUpManager& stack) : feedback(&stack) {}

    // True while a purchase's notice is shown, sliding in or sliding out.
    bool IsHeld() const;
    // `spend`, run only while the gate is not held.
    std::function<void()> Guard(std::function<void()> spend) const;

private:
    const PopUpManager* feedback; // the stack the purchases' notices come up on
};

} // namespace lumo
