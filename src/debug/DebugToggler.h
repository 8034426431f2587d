#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class GameEvent;

// The developer panel's debug switch: sets the game state service's debug flag and tells the
// debug read-outs through the two events. On the developer panel; the scene owns the events.
class DebugToggler : public Component {
public:
    void ToggleDebug(bool toggle);

    GameEvent* toggleDebugOn = nullptr;  // raised when debug goes on
    GameEvent* toggleDebugOff = nullptr; // raised when it goes off
};

} // namespace lumo
