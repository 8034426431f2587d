#include "rewards/SpinRewardPin.h"

#include "presentation/SfxManager.h"
#include "rewards/SpinnerManager.h"

namespace lumo {

void SpinRewardPin::OnCollisionExit2D(const Contact2D& contact) { PinLeft(contact); }

void SpinRewardPin::OnTriggerExit2D(const Contact2D& contact) { PinLeft(contact); }

void SpinRewardPin::PinLeft(const Contact2D& contact) {
    if (contact.otherTag != kPinTag) return;
    const SpinnerManager* spinner = SpinnerManager::Instance();
    // A wheel at rest or being reset does not click, even if a pin slides off the pointer.
    if (spinner == nullptr || !spinner->isSpinning) return;
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySpinnerTickSfx();
}

} // namespace lumo
