#include "services/GameEvent.h"

#include "services/GameEventListener.h"

#include <algorithm>

namespace lumo {

void GameEvent::Raise() {
    // By index from the back: a listener removing itself (or one already called) only shifts
    // entries already visited, so nobody still waiting is skipped.
    for (size_t i = listeners.size(); i > 0; --i) {
        // Several removals in one call can leave the index past the end; carry on from the end.
        if (i > listeners.size()) i = listeners.size();
        if (i == 0) break;
        listeners[i - 1]->OnEventRaised();
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) { listeners.push_back(listener); }

void GameEvent::UnregisterListener(GameEventListener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) listeners.erase(found);
}

} // namespace lumo
