#pragma once
#include "platform/Math.h"

#include <vector>

namespace lumo {

// One event from the player, already in canvas units (origin at the canvas centre, y up).
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, Back, DeveloperPanel };
    Kind kind = Kind::PointerDown;
    Vector2 position;   // pointer events
    float wheel = 0.0f; // Wheel: positive scrolls content down (towards its end)
    int pointerId = 0;  // mouse = 0, touches 1..
};

// The events of this frame, filled by the platform driver (or an automation script) and taken by
// the interface's event system at the start of the frame. Owned by the platform driver.
class Input {
public:
    void Push(const InputEvent& e) { pending.push_back(e); }
    void PushPointerDown(Vector2 p, int id = 0) { Push({InputEvent::Kind::PointerDown, p, 0.0f, id}); }
    void PushPointerMove(Vector2 p, int id = 0) { Push({InputEvent::Kind::PointerMove, p, 0.0f, id}); }
    void PushPointerUp(Vector2 p, int id = 0) { Push({InputEvent::Kind::PointerUp, p, 0.0f, id}); }
    void PushWheel(Vector2 p, float amount) { Push({InputEvent::Kind::Wheel, p, amount, 0}); }
    void PushBack() { Push({InputEvent::Kind::Back, {}, 0.0f, 0}); }
    // The developers' key (F12 on the desktop); a player's device has none.
    void PushDeveloperPanel() { Push({InputEvent::Kind::DeveloperPanel, {}, 0.0f, 0}); }

    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events;
        events.swap(pending);
        return events;
    }
    bool empty() const { return pending.empty(); }

private:
    std::vector<InputEvent> pending;
};

} // namespace lumo
