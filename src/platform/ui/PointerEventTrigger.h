#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "platform/ui/PointerHandler.h"

namespace lumo {

// Hands the pointer's events on its object to the scene's reactions, with the pointer's position
// in canvas units: a studio that broadcasts when touched, a panel that closes on a tap outside.
// Owned by its object.
class PointerEventTrigger : public Component, public PointerHandler {
public:
    void OnPointerEnter(const PointerEvent& event) override { onPointerEnter(event.position); }
    void OnPointerExit(const PointerEvent& event) override { onPointerExit(event.position); }
    void OnPointerDown(const PointerEvent& event) override { onPointerDown(event.position); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp(event.position); }
    void OnPointerClick(const PointerEvent& event) override { onPointerClick(event.position); }

    Reaction<Vector2> onPointerEnter;
    Reaction<Vector2> onPointerExit;
    Reaction<Vector2> onPointerDown;
    Reaction<Vector2> onPointerUp;
    Reaction<Vector2> onPointerClick;
};

} // namespace lumo
