#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class PopUpItem;
class SpecialTutorialStandIn;

// Until the tutorial shows the guide's low-gain warning, a notice stands in for it; the back key
// closes that notice like any other, and a warning closed so counts as dismissed. Owned by the
// play scene's services object, beside the stand-in it watches.
class LowGainNoticeWatch : public Component {
public:
    void Update() override; // the warning is up (state 1) but its notice is gone: dismissed

    SpecialTutorialStandIn* warning = nullptr;
    PopUpItem* notice = nullptr;
};

} // namespace lumo
