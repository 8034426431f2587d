#pragma once
#include <cstdint>

namespace lumo {

// The screens that the pop-up stacks and the back key reach without owning them. Each screen's
// component (or a small adapter the play scene makes for it) implements its interface; a null
// pointer means the screen is not in the scene, and whatever would use it is skipped.

// The welcome-back screen: the offer of the money earned while the game was closed.
class WelcomeBackHooks {
public:
    virtual ~WelcomeBackHooks() = default;

    // Offline earnings are still waiting to be shown: a save was found, money was made while away
    // and the player was away more than 30 seconds. Closing a screen then brings the offer up.
    virtual bool WelcomeBackCondition() const = 0;
    // Fires the screen's onHasSave reaction, which brings the offer up.
    virtual void onHasSave() = 0;

    virtual bool IsWelcomeBackUIShown() const = 0;  // the main panel is shown in the scene
    virtual bool IsMultiplyPopUpShown() const = 0;  // the "multiply your earnings" panel is shown
    virtual void HidePopUp() = 0;                   // closes the main panel
    virtual void ClaimReward() = 0;                 // takes the reward from the multiply panel

    // The rule every implementation answers WelcomeBackCondition with, from the game state's
    // hasSaves, primaryCurrencyGeneratedWhileOffline and timePassed.
    static bool ConditionHolds(bool hasSaves, double generatedWhileOffline, int32_t timePassed) {
        return hasSaves && generatedWhileOffline > 0.0 && timePassed > kMinimumSecondsAway;
    }
    static constexpr int32_t kMinimumSecondsAway = 30; // shorter absences are not worth an offer
};

// The footer's row of menu buttons.
class FooterButtonsTarget {
public:
    virtual ~FooterButtonsTarget() = default;
    virtual void DeactivateAllButton() = 0; // lowers every raised footer button
};

// The lucky wheel.
class SpinnerTarget {
public:
    virtual ~SpinnerTarget() = default;
    virtual bool IsRewardPopUpShown() const = 0;  // the prize panel is shown in the scene
    virtual bool IsSpinnerPopUpShown() const = 0; // the wheel panel is shown in the scene
    virtual void ClaimReward() = 0;
    virtual void ResetWheel() = 0;
    // The wheel turns, or has stopped and its prize is about to come up: the panel stays open.
    virtual bool IsTurning() const { return false; }
};

// The drone that flies past with an offer.
class DroneTarget {
public:
    virtual ~DroneTarget() = default;
    virtual bool IsAdsPanelShown() const = 0;     // the offer panel is shown in the scene
    virtual double droneMoneyReward() const = 0;  // the plain reward, paid without an advertisement
    virtual void ShowMoneyReward(double reward) = 0;
};

} // namespace lumo
