/*
 * Holds the list of member toggles and, when one turns on, switches the rest off through their own
 * SetIsOn.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace lumo {

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : members) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::OnDestroy() {
    const std::vector<Toggle*> leaving = std::move(members);
    members.clear();
    for (Toggle* t : leaving) t->owningGroup = nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
    if (std::find(members.begin(), members.end(), &toggle) == members.end()) members.push_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) { std::erase(members, &toggle); }

void ToggleGroup::TurnOthersOff(const Toggle& keep) {
    // A copy is walked because SetIsOn can fire onValueChanged, whose listeners may make toggles
    // join or leave the group.
    const std::vector<Toggle*> snapshot = members;
    for (Toggle* t : snapshot) {
        if (t != &keep) t->SetIsOn(false);
    }
}

} // namespace lumo
