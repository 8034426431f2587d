#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

namespace lumo {

class GameEvent;

// Answers one GameEvent with a reaction while its object is active: it registers on enable and
// unregisters on disable. Screens that need more (the welcome-back screen) derive from it.
class GameEventListener : public Component {
public:
    ~GameEventListener() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnEventRaised(); // fires `response`

    GameEvent* gameEvent = nullptr; // set by the scene
    Reaction<> response;

private:
    bool registered = false;
};

} // namespace lumo
