#pragma once
#include "platform/scene/Component.h"

namespace lumo {

// A panel that a pop-up stack can show: the dialogs, screens and offers that open over the tower.
// Lives on the panel's own object; the PopUpManager that shows it keeps a plain pointer to it.
class PopUpItem : public Component {
public:
    // Whether the item's own object is switched on (its own flag, not its parents').
    bool isActive() const;
    // Shows or hides the item's object.
    void ShowPopUp(bool show);
};

} // namespace lumo
