#pragma once
#include "platform/scene/Reaction.h"
#include "platform/ui/Selectable.h"

namespace lumo {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it (unless it is the one that is on in a group that must keep
// one on), a checkmark graphic is shown while on, and onValueChanged tells the new value.
// Owned by its object.
class Toggle : public Selectable {
public:
    bool isOn() const { return on; }
    void SetIsOn(bool value);
    // Sets the value and the checkmark without firing onValueChanged (loading saved settings).
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return owningGroup; }
    void SetGroup(ToggleGroup* newGroup);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    Graphic* graphic = nullptr; // the checkmark: enabled while on
    Reaction<bool> onValueChanged;

protected:
    void Press() override;

private:
    friend class ToggleGroup;

    bool on = false;
    ToggleGroup* owningGroup = nullptr;

    void Set(bool value, bool notify);
    void ShowCheckmark() const;
};

} // namespace lumo
