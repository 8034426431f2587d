#pragma once
#include "platform/scene/Component.h"

#include <cstdint>

namespace lumo {

class SceneObject;
class UiSystem;

// Opens and closes the developer panel on the desktop's developer key (F12). On an object that
// stays active while the panel is hidden (the services' holder); the play scene sets the panel.
class DeveloperPanelKey : public Component {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    SceneObject* panel = nullptr;

private:
    UiSystem* listened = nullptr; // whose key we hear
    uint32_t connection = 0;      // our callback on listened->onDeveloperPanel
    bool pressed = false;         // the key went down since the last frame
};

} // namespace lumo
