/*
 * Adds the test ad network to the engine's systems in Start and remembers that engine, so
 * OnDestroy removes it from the same one.
 */
#include "services/SceneAdNetwork.h"

#include "platform/scene/Engine.h"

#include <utility>

namespace lumo {

SceneAdNetwork::SceneAdNetwork(TestAdBehaviour behaviour) : network(std::move(behaviour)) {}

void SceneAdNetwork::Start() {
    registeredWith = engine();
    if (registeredWith != nullptr) registeredWith->AddSystem(&network);
}

void SceneAdNetwork::OnDestroy() {
    if (registeredWith != nullptr) registeredWith->RemoveSystem(&network);
    registeredWith = nullptr;
}

} // namespace lumo
