/*
 * Hands each call to the spinner and returns its answers unchanged; spinner and prize are used
 * without a null check, so both must be set first.
 */
#include "rewards/WheelBackKey.h"

#include "platform/scene/SceneObject.h"
#include "rewards/SpinnerManager.h"

namespace lumo {

bool WheelBackKey::IsRewardPopUpShown() const { return spinner->IsRewardPopUpShown(); }

bool WheelBackKey::IsSpinnerPopUpShown() const { return spinner->IsSpinnerPopUpShown(); }

void WheelBackKey::ClaimReward() {
    spinner->ClaimReward();
    prize->SetActive(false);
}

void WheelBackKey::ResetWheel() { spinner->ResetWheel(); }

bool WheelBackKey::IsTurning() const { return spinner->IsTurning(); }

} // namespace lumo
