#pragma once
#include "platform/scene/Component.h"
#include "platform/services/TestAdNetwork.h"

namespace lumo {

class Engine;

// The built-in test ad network when the program brings no network of its own: owned by the play
// scene's services object, it hears the engine's frames from the scene's start to its end.
class SceneAdNetwork : public Component {
public:
    explicit SceneAdNetwork(TestAdBehaviour behaviour);

    // Registered before the adapters start (the scene lists this component first): their first
    // loads count from the first frame.
    void Start() override;
    // Leaves the engine before the network goes with this component.
    void OnDestroy() override;

    TestAdNetwork network;

private:
    Engine* registeredWith = nullptr; // the engine the network is registered with; null: none
};

} // namespace lumo
