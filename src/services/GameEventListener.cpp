#include "services/GameEventListener.h"

#include "services/GameEvent.h"

namespace lumo {

GameEventListener::~GameEventListener() {
    // A listener dropped with its scene while still active must not stay in the event's list.
    if (registered && gameEvent != nullptr) gameEvent->UnregisterListener(this);
}

void GameEventListener::OnEnable() {
    if (gameEvent == nullptr || registered) return;
    gameEvent->RegisterListener(this);
    registered = true;
}

void GameEventListener::OnDisable() {
    if (!registered) return;
    if (gameEvent != nullptr) gameEvent->UnregisterListener(this);
    registered = false;
}

void GameEventListener::OnEventRaised() { response.Invoke(); }

} // namespace lumo
