#pragma once
#include "platform/scene/Component.h"

#include <vector>

namespace lumo {

class Toggle;

// Keeps at most one of its toggles on: turning one on turns the others off. Without
// allowSwitchOff, clicking the one that is on leaves it on. Owned by its object; toggles join it
// with Toggle::SetGroup.
class ToggleGroup : public Component {
public:
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    const std::vector<Toggle*>& toggles() const { return members; }

    void OnDestroy() override;

    bool allowSwitchOff = false;

private:
    friend class Toggle;

    std::vector<Toggle*> members;

    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // Turns every other toggle off, telling each.
    void TurnOthersOff(const Toggle& keep);
};

} // namespace lumo
