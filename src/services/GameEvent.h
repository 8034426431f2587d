#pragma once
#include <string>
#include <vector>

namespace lumo {

class GameEventListener;

// One named happening of the game (paused, resumed, money changed, diamonds short, debug switched)
// that code raises without knowing who listens. An authored record: the play scene owns the events
// and hands them by pointer to whoever raises or listens.
class GameEvent {
public:
    explicit GameEvent(std::string eventName = {}) : name(std::move(eventName)) {}

    // Calls every listener, from the last registered to the first; a listener that unregisters
    // itself (or another already called) during its call makes nobody be skipped.
    void Raise();
    void RegisterListener(GameEventListener* listener);   // duplicates allowed
    void UnregisterListener(GameEventListener* listener); // its first occurrence; none: nothing

    std::string name;                          // for the log and the developers
    std::vector<GameEventListener*> listeners; // in registration order
};

} // namespace lumo
