#pragma once
#include "platform/scene/Reaction.h"
#include "platform/ui/Selectable.h"

namespace lumo {

// A pressable widget: fires onClick when a press is released over it while it is interactable.
// Owned by its object; the scene connects to onClick.
class Button : public Selectable {
public:
    Reaction<> onClick;

protected:
    void Press() override { onClick(); }
};

} // namespace lumo
