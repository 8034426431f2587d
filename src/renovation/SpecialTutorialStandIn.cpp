#include "renovation/SpecialTutorialStandIn.h"

#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"

namespace lumo {

void SpecialTutorialStandIn::SetSpecialTutorial() {
    if (popUp == nullptr || notice == nullptr) return;
    if (state == 1) {
        popUp->ShowPopUp(notice);
    } else if (state == 2) {
        popUp->HidePopUp(notice);
    }
}

void SpecialTutorialStandIn::Dismiss() {
    // Only a notice that is showing can be dismissed; a stray close leaves the warning unshown.
    if (state != 1) return;
    state = 2;
    SetSpecialTutorial();
}

} // namespace lumo
