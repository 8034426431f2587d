#pragma once
#include "platform/scene/Component.h"
#include "renovation/SpecialTutorialTarget.h"

namespace lumo {

class PopUpItem;
class PopUpManager;

// Stands in for the tutorial's low-gain warning until the tutorial exists: state 1 shows the
// warning notice (the guide's advice to collect more profit first), state 2 hides it; closing the
// notice (its button or the back key) dismisses it as a tap would. Owned by its object in the play
// scene, which sets the notice and its stack.
// TODO: replaced by the tutorial controller's own warning on the guide's phone.
class SpecialTutorialStandIn : public Component, public SpecialTutorialTarget {
public:
    int32_t specialState() const override { return state; }
    void SetSpecialState(int32_t value) override { state = value; }
    void SetSpecialTutorial() override;
    // The notice was closed: 1 -> 2 and presented (hidden).
    void Dismiss();

    PopUpManager* popUp = nullptr; // the stack the notice is shown on
    PopUpItem* notice = nullptr;   // the warning

private:
    int32_t state = 0;
};

} // namespace lumo
