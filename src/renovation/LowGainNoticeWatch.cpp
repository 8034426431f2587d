#include "renovation/LowGainNoticeWatch.h"

#include "presentation/PopUpItem.h"
#include "renovation/SpecialTutorialStandIn.h"

namespace lumo {

// The back key hides the notice without knowing it is the warning, so each frame the watch looks
// for the warning's notice gone while the warning is up, and dismisses it as its OK button would.
void LowGainNoticeWatch::Update() {
    if (warning == nullptr || notice == nullptr) return;
    if (warning->specialState() == 1 && !notice->isActive()) warning->Dismiss();
}

} // namespace lumo
