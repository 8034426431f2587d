#include "platform/ui/Toggle.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace lumo {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    const bool changed = on != value;
    on = value;
    ShowCheckmark();
    if (!changed) return;
    if (on && owningGroup != nullptr) owningGroup->TurnOthersOff(*this);
    if (notify) onValueChanged(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (owningGroup == newGroup) return;
    if (owningGroup != nullptr) owningGroup->Leave(*this);
    owningGroup = newGroup;
    if (owningGroup == nullptr) return;
    owningGroup->Join(*this);
    // Joining while on makes this the group's one.
    if (on) owningGroup->TurnOthersOff(*this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

// Scenes usually hand over the checkmark after adding the toggle; it shows right from the first frame.
void Toggle::Start() { ShowCheckmark(); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::Press() {
    if (on && owningGroup != nullptr && !owningGroup->allowSwitchOff) return;
    SetIsOn(!on);
}

void Toggle::ShowCheckmark() const {
    if (graphic != nullptr) graphic->SetEnabled(on);
}

} // namespace lumo
