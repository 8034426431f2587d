#pragma once
#include "platform/Math.h"

namespace lumo {

// One pointer event as a handler receives it, in canvas units.
struct PointerEvent {
    Vector2 position;
    int pointerId = 0; // mouse 0, touches 1..
};

// A component that reacts to the pointer derives from this as well. The interface system finds the
// nearest object at or above the hit graphic that has an enabled handler and sends it every event
// of that press; each hook is optional.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // Also sent when the press turns into a scroll view's drag (no click follows then).
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // A release over the same handler the press went to.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

} // namespace lumo
