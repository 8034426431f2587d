#pragma once
#include "economy/EconomyServices.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/SequenceHandle.h"
#include "presentation/TutorialHooks.h"
#include "renovation/SpecialTutorialTarget.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumo {

class Button;
class FooterButtonsManager;
class GuideAnimationController;
class Label;
class PreferenceStore;
class SceneObject;
class ScrollView;
class TowerManager;
class UiSystem;
class WelcomeBackUIManager;

// The scene objects the tutorial reveals, hides, covers and points with. The play scene's tutorial
// builder fills it; any part may be null, and what is null is skipped (a test builds only what it
// looks at).
struct TutorialLayout {
    // The play screen, revealed part by part.
    SceneObject* headerGroup = nullptr;
    SceneObject* revenueText = nullptr;    // the money display
    SceneObject* diamondDisplay = nullptr; // the header's diamond counter
    Button* diamondButton = nullptr;       // the counter's own button
    SceneObject* settingButton = nullptr;
    SceneObject* nextBuy = nullptr;        // the tower-wide buy-amount button's object
    Button* nextBuyButton = nullptr;
    SceneObject* doubleProfit = nullptr;   // the profit-multiplier (x3 boost) button
    SceneObject* spinner = nullptr;        // the lucky wheel's button
    SceneObject* footerGroup = nullptr;    // the footer menu
    SceneObject* nextBuyOverlay = nullptr; // cover over the buy-amount button while it is locked
    SceneObject* headerOverlay = nullptr;  // dim over the header
    // The tutorial's own layer.
    SceneObject* tutorialCanvas = nullptr;
    SceneObject* overlay = nullptr;        // the dim behind the guide
    SceneObject* phone = nullptr;          // the large phone with the guide
    SceneObject* phoneIncomingCall = nullptr;
    SceneObject* bubble1 = nullptr;        // each bubble holds a rich-text label named "label"
    SceneObject* bubble3 = nullptr;
    SceneObject* phoneSmall = nullptr;     // the small phone over the shop and renovation screens
    SceneObject* bubbleSmall1 = nullptr;
    SceneObject* bubbleSmall2 = nullptr;
    SceneObject* cursor = nullptr;         // the pointing hand; its origin is the fingertip
    std::array<SceneObject*, 10> cursorPos{}; // the controls the hand points at (see PointAt)
    // Where the hand points instead while an anchor is hidden: the first floor's first-purchase
    // button stands in for its broadcast control until the floor has opened.
    std::array<SceneObject*, 10> cursorPosWhileHidden{};
    std::array<Vector3, 4> smallPhonePos{};   // local places of the small phone; 0 is not used
    // Covers on the screens opened from the footer.
    SceneObject* shopOverlay = nullptr;
    SceneObject* phoneOverlay = nullptr;
    SceneObject* freeProfitButton = nullptr;  // the shop's free profit offer, shown at its step
    std::array<SceneObject*, 4> prestigeOverlays{}; // explanation, reset, reminder, low gain
    SceneObject* prestigeButton = nullptr;    // the renovate control lit above the covers
    ScrollView* prestigeScroll = nullptr;     // the renovation screen's bonus track
    // The profit multiplier's pop-up.
    SceneObject* popUpOverlay = nullptr;      // the dim behind pop-ups
    SceneObject* multiplierPopUp = nullptr;
    Button* multiplierCloseButton = nullptr;
    SceneObject* multiplierFreeButton = nullptr;
};

// The tutorial controller: a numbered run of 38 steps that leads a new player from the ringing
// phone to the first renovation, the one-off prompts for hosts and milestones, and the warning
// that a renovation would bring few stars. One per play scene, on the services' holder, reachable
// through TutorialHooks::Instance(); the tower, the pop-ups and the back key report to it.
class TutorialManager : public Component,
                        public TutorialHooks,
                        public SpecialTutorialTarget,
                        public TutorialQuery {
public:
    TutorialManager(PreferenceStore& store, TowerManager* towerManager);
    ~TutorialManager() override;

    // Reads the stored step (moved out of the screens it lies inside), sets the screen for it and
    // waits for the welcome-back check. Runs before the tower controller's Start.
    void Awake() override;
    void Start() override;
    // Listens for presses anywhere: a press advances a tap step or dismisses what waits for a tap.
    void OnEnable() override;
    void OnDisable() override;
    // The hand follows the control it points at.
    void LateUpdate() override;
    // Ends the pops and sequences it started: their callbacks point back at this controller.
    void OnDestroy() override;

    // What the other parts of the game ask and report.
    bool isTutorial() const override { return tutorialOn; }
    int32_t tutorialState() const override { return state; }
    bool isTutorialPlaying() const override { return playing; }
    void SetTutorialPlaying(bool value) override { playing = value; }
    int32_t specialState() const override { return special; }
    void SetSpecialState(int32_t value) override { special = value; }

    // Advances when the tutorial runs, stands at `id` and no step is presenting.
    void CheckTutorial(int32_t id) override;
    void CheckTutorial(const std::vector<int32_t>& ids) override;
    // Advances whenever the tutorial runs.
    void CheckTutorial();
    void NextTutorial();
    // Stores `id` as the step; presents it only with `autoSet`.
    void BypassTutorial(int32_t id, bool autoSet) override;
    // Shows the layer while the tutorial runs and presents the current step.
    void Initiate();
    // Presents the current step.
    void SetTutorial();

    // The one-off prompts and the low-gain warning.
    void PlaySpecialTutorPref(int32_t id) override;
    void CheckSpecialTutorial(int32_t id) override;
    void CheckSpecialTutorialPref(int32_t id);
    void SetSpecialTutorial() override;

    bool IsNextBuyElementShown() const override;
    void ShowNextBuyElement() override;
    void MoveCursorTo(int32_t cursorPosIndex) override;
    bool IsPhoneShown() const override;
    // Whether the tutorial's layer shows (the welcome-back screen waits while it does).
    bool IsCanvasShown() const;
    // The control the hand points at while it shows; null otherwise. The dims leave it lit.
    const SceneObject* PointedControl() const;

    // The step read at start-up after the moves out of the screens: 23 -> 22, 26 -> 25,
    // 30..32 -> 29, 33 -> 34, 36 -> 37.
    static int32_t ResumeStep(int32_t stored);
    // The steps a tap anywhere advances.
    static bool IsTapStep(int32_t step);
    // "specialTutor-N".
    static std::string PromptKey(int32_t id);

    TutorialLayout layout;
    TowerManager* towerManager = nullptr;
    FooterButtonsManager* footerButtonsManager = nullptr;
    WelcomeBackUIManager* welcomeBackManager = nullptr; // null: no welcome-back check to wait for
    GuideAnimationController* guideAnimation = nullptr;
    GuideAnimationController* guideAnimationSmall = nullptr;
    int32_t maxTutorialState = 37;   // a stored step below it means the tutorial still runs
    bool hasSave = false;            // the welcome-back screen was offered at start-up
    // Says a line's diagnostic; the default writes it to the log.
    std::function<void(const std::string&)> diagnostic;

    static constexpr float kReadyDelay = 0.5f;     // seconds after a bubble's pop before events count
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPhoneCallX = -176.95f; // where the phone stands once answered
    static constexpr int32_t kLastStep = 37;

private:
    // The step table and the shared actions (TutorialSteps.cpp).
    void PresentStep(int32_t step);
    void PresentOpening(int32_t step);
    void PresentFirstFloor(int32_t step);
    void PresentLevels(int32_t step);
    void PresentHost(int32_t step);
    void PresentShop(int32_t step);
    void PresentMultiplier(int32_t step);
    void PresentRenovation(int32_t step);
    void PresentEnd(int32_t step);
    void StartIncomingCall();
    void PlayAnswerSequence();
    // Writes the line into the bubble and pops it; then `afterPop`, by default the ready delay.
    void Say(SceneObject* bubble, const std::string& text, std::function<void()> afterPop = {});
    void Pop(SceneObject* bubble, std::function<void()> done);
    void PointAt(int32_t index);
    void HideCursor();
    void Close();
    void Log(const std::string& phase);
    void LockScroll(bool locked);
    void SetDim(bool on);
    void SetLayer(bool on);
    void Highlight();
    void Covers(bool on);
    void ScrollDown();
    void Hello();
    void Speak();
    void SmallHello();
    void SmallSpeak();
    void Footer(int32_t id);
    void SmallPhoneAt(int32_t index);
    void TrackLocked(bool locked);
    void LockNextBuy(bool locked);
    void SetGenerateUsable(bool usable);
    void FirstFloorNotice(const char* text); // null hides the notice
    void SayOnRenovationScreen(int32_t place, bool hello, const char* line, std::function<void()> afterPop = {});
    void ShowRenovationCovers(int32_t shownCover, bool showButton);
    void HideRenovationCovers();
    void ShowDiamondCounterLocked(bool locked);

    // Start-up and advancing (TutorialManager.cpp).
    void SetUI();
    void Advance();
    void OnTap();
    // The anchor's control, or its stand-in while the control is hidden.
    SceneObject* AnchorOf(int32_t index) const;
    void StartDelay(std::function<void()> after = {});
    Routine ReadyDelay(std::function<void()> after);
    Routine WaitForWelcomeBack();
    void ReArmHostPrompt();
    bool HasPrompt(int32_t id) const;
    void StorePrompt(int32_t id);
    void StoreStep();
    void Say(const std::string& line) const;
    int32_t FloorLevel(size_t index) const;

    // The prompts (TutorialPrompts.cpp).
    void ShowHostPrompt();
    void ShowHostHired();
    void CloseHostPrompt();
    void ShowMilestonePrompt();
    void CloseMilestonePrompt();
    void ShowLowGainWarning();
    void DismissLowGainWarning();

    PreferenceStore& store;
    int32_t state = 0;              // the current main step
    int32_t special = 0;            // the low-gain warning: 0 idle, 1 shown, 2 dismissed, 3 closing
    bool tutorialOn = false;        // the main tutorial runs
    bool playing = false;           // a step is being presented; no event advances meanwhile
    bool registered = false;        // this controller is the hooks' instance
    UiSystem* listened = nullptr;   // whose presses we hear
    uint32_t pressConnection = 0;
    int32_t pointedIndex = -1;      // the anchor the hand points at; -1: none
    SequenceHandle incomingCallSequence; // the ringing loop
    SequenceHandle sequence1;            // the answer at step 1
    std::vector<std::pair<SceneObject*, Vector3>> ownScales; // the bubbles' authored scales
};

} // namespace lumo
