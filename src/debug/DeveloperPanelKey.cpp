#include "debug/DeveloperPanelKey.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace lumo {

void DeveloperPanelKey::OnEnable() {
    listened = UiSystem::Of(engine());
    if (listened == nullptr) return;
    connection = listened->onDeveloperPanel.Connect([this] { pressed = true; });
}

// Acted on in the frame's update, not inside the interface's event handling, so the panel's
// objects change while nothing walks them.
void DeveloperPanelKey::Update() {
    if (!pressed) return;
    pressed = false;
    if (panel != nullptr) panel->SetActive(!panel->activeSelf());
}

void DeveloperPanelKey::OnDisable() {
    // The interface system may already be gone (it is destroyed before the engine's scene).
    if (listened != nullptr && UiSystem::Of(engine()) == listened) listened->onDeveloperPanel.Disconnect(connection);
    listened = nullptr;
    pressed = false;
}

} // namespace lumo
