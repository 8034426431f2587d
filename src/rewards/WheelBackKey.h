#pragma once
#include "platform/scene/Component.h"
#include "presentation/BackKeyTargets.h"

namespace lumo {

class SceneObject;
class SpinnerManager;

// What the back key asks of the lucky wheel, passed on to the wheel's controller. The prize panel
// lies inside the wheel's panel, not on a stack, so taking the prize by the back key also puts the
// panel away, as its claim button does. Owned by the header's wheel button in the play scene.
class WheelBackKey : public Component, public SpinnerTarget {
public:
    bool IsRewardPopUpShown() const override;
    bool IsSpinnerPopUpShown() const override;
    void ClaimReward() override;   // the controller takes the prize, then the prize panel hides
    void ResetWheel() override;
    bool IsTurning() const override;

    SpinnerManager* spinner = nullptr;
    SceneObject* prize = nullptr; // the prize panel
};

} // namespace lumo
