#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "presentation/BackKeyTargets.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace lumo {

class Button;
class CurrencyDisplay;
class DiamondManager;
class FreeMultiplierManager;
class Image;
class Label;
class ParticleScript;
class PreferenceStore;
class RewardedAdRequest;
class Rigidbody2D;
class SceneObject;
class SpinRewardItem;

// The lucky wheel: one spin per watched rewarded advertisement, then an hour of rest. The prize
// is drawn by weight before the wheel moves; the wheel is then driven on the fixed step, in three
// phases, so that it stops on the drawn slice. One per play scene (Instance()), on an object that
// stays active while the wheel panel is closed (its rest timer and the spin run on this object);
// the scene sets every field and shows the prize panel from onRewardObtained. A drawn prize is
// kept in the preference store until it is claimed, so neither a closed panel nor a quit loses
// it: the next start brings it up again through onPrizeRestored.
class SpinnerManager : public Component, public SpinnerTarget {
public:
    ~SpinnerManager() override;
    // The wheel that started last; null before that and after it is destroyed.
    static SpinnerManager* Instance() { return current; }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The rewarded advertisement paid: one spin is earned.
    void AdsRewarded();
    // The spin button: draws the prize and sets the wheel turning.
    void SpinWheel();
    // The prize panel's claim button (and the back key): credits the drawn prize, once per spin.
    void ClaimReward() override;
    // Both wheels back to angle 0 and at rest.
    void ResetWheel() override;
    // Developer command: ends the rest at once.
    void StopTimer();
    // Makes the advertisement button start `request` through AdsLoader, and the request's reward
    // earn a spin. The scene calls it once with the wheel's own request.
    void ConnectAdRequest(RewardedAdRequest& request);

    bool IsRewardPopUpShown() const override;
    bool IsSpinnerPopUpShown() const override;
    bool IsTurning() const override { return isSpinning || prizeComing; }
    // A prize drawn and not claimed, and the wheel at rest: opening the panel shows it.
    bool HasPrizeWaiting() const { return prizeWaiting && !IsTurning(); }

    // The steps of the behaviour, public for the scene's developer tools and the tests.
    void Tick();
    void SetButtons();
    void RandomReward();
    void SetReward(SpinRewardItem& item);
    void GotReward();
    void ActivateTimer();
    void DeactivateTimer();
    void RollingVelo();

    // The slice a draw of `r` picks: walking the slices in order and adding up their chances, the
    // first whose running sum reaches r. Should rounding leave the sum under r, the last slice
    // with a chance above 0. Null only when there is no slice.
    static SpinRewardItem* PickReward(const std::vector<SpinRewardItem*>& items, float r);
    // The wheel angle (degrees) at which slice `id` of `count` sits under the pointer.
    static float SliceAngle(int32_t id, int32_t count);

    static constexpr int32_t kRestSeconds = 3600;        // rest after each spin
    static constexpr float kFullSpeed = -360.0f;         // degrees per second, clockwise
    static constexpr float kFullSpeedSeconds = 2.0f;     // phase 0
    static constexpr float kTravelOvershoot = -0.01f;    // phase 1 ends once its timer passes this
    static constexpr float kRunOutSeconds = 4.0f;        // phase 2
    static constexpr float kSliceOffset = 22.5f;         // centres the pointer on a 45-degree slice
    static constexpr float kRewardDelay = 0.2f;          // unscaled seconds from the stop to the prize
    static constexpr const char* kReadyLabel = "MENANGKAN HADIAH!";
    static constexpr const char* kRestingLabel = "PUTAR LAGI NANTI!";

    Rigidbody2D* rewardWheel = nullptr;    // the wheel artwork's body
    Rigidbody2D* rewardPinWheel = nullptr; // the body carrying the pins; driven like rewardWheel
    Button* showAdsButton = nullptr;       // starts the advertisement that earns a spin
    Button* spinButton = nullptr;          // shown once the advertisement paid
    Label* durationOverlay = nullptr;      // the rest timer over the wheel
    Label* timerText = nullptr;            // the rest timer on timerButton
    Label* labelText = nullptr;            // headline
    SceneObject* timerButton = nullptr;    // shown while the wheel rests
    bool isRewarded = false;               // a spin has been earned and not used (not saved)
    bool isSpinning = false;
    SceneObject* spinnerPopUp = nullptr;   // the wheel panel (the back key looks at it)
    SceneObject* rewardPopUp = nullptr;    // the prize panel (the back key looks at it)
    std::string diamondSprite;             // prize pictures, under data/
    std::string profitSprite;
    std::string multiplierSprite;
    Image* rewardImage = nullptr;          // the prize picture on the panel
    Label* rewardDescriptionText = nullptr;
    Label* rewardValueText = nullptr;
    Label* rewardTypeText = nullptr;
    CurrencyDisplay* rewardMoneyText = nullptr; // the profit amount
    double profitReward = 0.0;             // what the drawn Profit prize pays, fixed at the draw
    std::vector<SpinRewardItem*> rewardItems; // the slices, in draw order
    SpinRewardItem* selectedReward = nullptr; // the drawn slice
    Reaction<> onRewardObtained;           // the wheel has stopped: show the prize panel
    Reaction<> onPrizeRestored;            // a prize kept from an earlier run: open the wheel with it
    // Whether the wheel may come up now with a kept prize; null: at once.
    std::function<bool()> canShowRestoredPrize;
    PreferenceStore* store = nullptr;      // keeps the drawn prize; null: kept in memory only
    FreeMultiplierManager* multiplierManager = nullptr; // takes x3 time
    DiamondManager* diamondManager = nullptr;           // refreshed after diamonds
    ParticleScript* particleScript = nullptr;           // coins for a profit prize
    float duration = 0.0f;                 // the phase timer of the spin, seconds
    int32_t idDuration = 0;                // spin phase: 0, 1 or 2
    // Where the draw's r comes from: uniform on [0, 1], both ends included. Tests replace it.
    std::function<float()> drawValue;

private:
    static inline SpinnerManager* current = nullptr;
    std::mt19937 random{std::random_device{}()};
    bool prizeWaiting = false;             // drawn and not yet claimed
    bool prizeComing = false;              // stopped; the prize comes up after kRewardDelay

    float DrawUniform();
    int32_t RestRemaining() const;
    void DriveWheels(float degreesPerSecond);
    void TurnWheelsTo(float degrees);
    void StopSpinButtonPulse();
    void ShowText(Label* label, const std::string& text);
    void HidePrizeTexts();
    void StepFullSpeed(float dt);
    void StepTravel(float dt);
    void StepRunOut(float dt);
    Routine RewardAfterStop();
    void KeepPrize(bool restStarted) const;
    void ForgetPrize() const;
    void RestorePrize();
    Routine ShowRestoredPrize();
};

} // namespace lumo
