#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/SequenceHandle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class Button;
class CurrencyDisplay;
class FigureAnimationController;
class Floor;
struct FloorTap;
class HireHostButton;
class Image;
class Label;
class MilestoneMarkerUIManager;
class Multiplier;
class SceneObject;
class SlidingDoorController;
class SplitBar;
struct TowerSkin;
class TowerManager;

// The controller of one studio floor: it plays the floor's rules (the fixed-step cycle, the tap,
// purchases with the tower-wide buy amount, hiring) through FloorCycle, the same functions the
// balance simulator runs, and adds around them everything the floor shows, the milestone pop-ups
// and the tutorial, review and analytics hooks. One per floor, on the floor's object; the tower
// controller lists and binds them.
class FloorManager : public Component {
public:
    void FixedUpdate() override;

    // Logic.
    void Generate();
    void Buy();
    void SetNextBuy(int32_t amount);
    void SetNextBuyMax();
    void HireHost();
    void ResetState();
    void UpdateIdleStateAfterLoad();
    bool Idle() const { return _idle; }
    int32_t nextBuy() const { return nextBuyAmount; }
    void CheckTutorial(int32_t id);

    // View refreshes.
    void UpdateTimerBar();
    void UpdateIdleOverlay();
    void UpdateGenerateInSecondsText();
    void UpdateBuyButton();
    void UpdateOwnedText();
    void UpdateGenerateButton();
    void UpdateHireHostButton();
    void UpdateHostAnimation();
    void UpdateMilestone();
    void SetSkin(const TowerSkin* skin);
    // Effects.
    void ShowRevenuePopUp(double revenue);
    void ShowMultiplierPopUp(const Multiplier& multiplier);
    void ShowCoinParticle(SceneObject& target);
    // Crews.
    void SetCrews();
    void SpawnCrews();
    void SpawnCrew(int32_t crewNumber);
    void EnableCrews();
    void DisableCrews();
    // Tutorial dimming.
    void ToggleTutorialOverlays(bool on);
    void ToggleFloorOverlay(bool on);
    void ToggleBaseOverlay(bool on);
    void ToggleBuyButtonOverlay(bool on);
    void PlayButtonSfx();

    TowerManager* towerManager = nullptr;
    Floor* floor = nullptr; // re-bound by the tower controller after every load

    // View fields, set by the authored scene.
    SceneObject* notifBubble = nullptr;
    SceneObject* floorOverlay = nullptr;
    SceneObject* baseOverlay = nullptr;
    SceneObject* buyButtonOverlay = nullptr;
    Image* floorImage = nullptr;
    SplitBar* timerBar = nullptr;
    Image* milestoneOverlay = nullptr;
    SceneObject* idleOverlay = nullptr;
    SceneObject* idleOverlayContent = nullptr; // the pulsing part
    SlidingDoorController* lockedOverlay = nullptr;
    SceneObject* floorUiDisplay = nullptr;     // shown once the floor is open
    Label* floorNameText = nullptr;
    Label* generateInSecondsText = nullptr;
    Label* longTimerText = nullptr;
    Label* nextBuyText = nullptr;
    Label* ownedCountText = nullptr;
    CurrencyDisplay* buyButtonText = nullptr;
    Button* buyButton = nullptr;
    Button* generateButton = nullptr;
    FigureAnimationController* host = nullptr;
    HireHostButton* hireHostButton = nullptr;
    std::vector<MilestoneMarkerUIManager*> markers; // pips of the current tier
    SplitBar* milestoneProgress = nullptr;
    int32_t milestoneTier = 1;
    std::vector<Color> tierColors;
    Label* multiplierPopUp = nullptr;
    CurrencyDisplay* revenuePopUp = nullptr;
    Image* floorSkin = nullptr;
    SceneObject* particleParent = nullptr;
    SceneObject* coinParticle = nullptr;  // burst templates (hidden); copies are started
    SceneObject* moneyParticle = nullptr;
    std::vector<FigureAnimationController*> crews;

    // Seconds a copied coin burst plays before it removes itself (the templates are still images).
    float burstDuration = 0.6f;
    // Pips lit in the current tier (read by the info panel and tests).
    int32_t litMilestonePips() const { return milestoneTrackerIndicator; }

private:
    // The tower controller the scene set; logs once when it set none.
    TowerManager* Tower() const;
    void SetDoorSkin(const TowerSkin& skin);
    // The milestone pop-ups a purchase of `amount` levels from `levelBefore` earns (before paying).
    void ShowCrossedMilestones(int32_t levelBefore, int32_t amount);
    // The idle overlay, the host's animation and the tutorial after a tap (or a purchase that opened).
    void ShowTap(const FloorTap& tap);
    // The tutorial, review-prompt and special-tutorial steps after a tap on the buy button.
    void RunBuyHooks(int32_t levelBefore);
    void RunFirstFloorTutorialHooks();
    void BuildIdlePulse();
    void SetRevenuePopUpAlpha(float alpha);
    TweenHandle FadeRevenuePopUp(float alpha, float duration);
    void FlashMilestoneOverlay();
    void RemoveCrews();
    void ShowCrews(bool shown);
    // A copy of a burst template under particleParent at `at`, playing; `alive` drops when it ends.
    void StartBurst(const SceneObject& burstTemplate, Vector3 at, const std::shared_ptr<bool>& alive);
    Routine CoinParticleRoutine(Vector3 at);

    int32_t nextBuyAmount = 0;
    bool maxBuy = false;
    bool _idle = true;
    std::string plusString = "+";
    double prevTotalCostForNextBuy = -999.0;
    mutable bool towerMissingLogged = false; // the missing tower controller was reported
    int32_t milestoneTrackerIndicator = 0;
    SequenceHandle idleOverlaySequences;     // the idle pulse, made once
    SequenceHandle multiplierPopUpSequence;  // running pop-up animations
    SequenceHandle revenuePopUpSequence;
    SequenceHandle milestoneFlashSequence;
};

} // namespace lumo
