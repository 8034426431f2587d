#include "tutorial/TutorialManager.h"

#include "economy/Floor.h"
#include "economy/PreferenceKeys.h"
#include "economy/SkipTutorial.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"
#include "rewards/WelcomeBackUIManager.h"
#include "tower/FloorManager.h"
#include "tower/TowerManager.h"

#include <algorithm>
#include <utility>

namespace lumo {
namespace {

// The steps a tap anywhere leaves.
constexpr int32_t kTapSteps[] = {0, 1, 2, 3, 13, 30, 31, 34, 36};

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

} // namespace

TutorialManager::TutorialManager(PreferenceStore& preferences, TowerManager* tower)
    : towerManager(tower), store(preferences) {}

TutorialManager::~TutorialManager() {
    if (registered && TutorialHooks::Instance() == this) TutorialHooks::SetInstance(nullptr);
}

void TutorialManager::OnDestroy() {
    incomingCallSequence.Kill();
    sequence1.Kill();
    if (Engine* running = engine()) {
        for (const auto& [bubble, scale] : ownScales) running->tweens().KillTarget(bubble);
    }
    if (registered && TutorialHooks::Instance() == this) TutorialHooks::SetInstance(nullptr);
    registered = false;
}

int32_t TutorialManager::ResumeStep(int32_t stored) {
    switch (stored) {
    case 23: return 22;
    case 26: return 25;
    case 30:
    case 31:
    case 32: return 29;
    case 33: return 34;
    case 36: return 37;
    default: return stored;
    }
}

bool TutorialManager::IsTapStep(int32_t step) {
    return std::find(std::begin(kTapSteps), std::end(kTapSteps), step) != std::end(kTapSteps);
}

std::string TutorialManager::PromptKey(int32_t id) { return PreferenceKeys::SpecialTutorKey(id); }

// Runs when the scene is built, before any Start: the tower controller's Start asks for the step.
void TutorialManager::Awake() {
    TutorialHooks::SetInstance(this);
    registered = true;
    using namespace PreferenceKeys;
    // A save from before the tutorial existed belongs to a player who is past it.
    if (store.HasKey(PREF_LOCAL_SAVE) && !store.HasKey(PREF_TUTORIAL_STATE)) {
        Say("Tutorial: a save without a tutorial step counts as finished");
        SkipTutorial(store);
    }
    // A new game stores its step at once, so no save is ever written without one.
    if (!store.HasKey(PREF_TUTORIAL_STATE)) store.SetInt(PREF_TUTORIAL_STATE, 0);
    int32_t stored = store.GetInt(PREF_TUTORIAL_STATE, 0);
    if (stored < 0) {
        Log::Warning("Tutorial: the stored step " + std::to_string(stored) + " is below 0; the tutorial starts over");
        stored = 0;
    }
    state = ResumeStep(stored);
    tutorialOn = state < maxTutorialState;
}

// After the game state has loaded. A first play has no stored step and so starts at 0; a finished
// step stored beforehand (`--skip-tutorial`, or a store that outlived its save) is not run again.
void TutorialManager::Start() {
    SetUI();
    Show(layout.tutorialCanvas, false);
    StartRoutine(WaitForWelcomeBack());
}

Routine TutorialManager::WaitForWelcomeBack() {
    WelcomeBackUIManager* welcome = welcomeBackManager;
    co_await WaitUntil([welcome] { return welcome == nullptr || welcome->checkDataFinished; });
    hasSave = welcome != nullptr && welcome->hasSave;
    // When the welcome-back screen shows, it hands over itself once it has closed.
    if (tutorialOn && !hasSave) Initiate();
}

void TutorialManager::SetUI() {
    const TutorialLayout& l = layout;
    const bool on = tutorialOn;
    for (SceneObject* part : {l.footerGroup, l.revenueText, l.diamondDisplay, l.settingButton, l.nextBuy, l.spinner,
                              l.doubleProfit}) {
        Show(part, !on);
    }
    Show(l.shopOverlay, on && state == 23);
    Show(l.freeProfitButton, on && state == 23);
    if (on && state >= 6) {
        Show(l.revenueText, true);
        Show(l.settingButton, true);
    }
    if (on && state >= 23) {
        Show(l.footerGroup, true);
        Show(l.diamondDisplay, true);
    }
    if (on && state >= 25) Show(l.doubleProfit, true);
    if (on && state >= 28) Show(l.spinner, true);
    if (FloorLevel(2) >= 1) Show(l.nextBuy, true);
    Show(l.headerGroup, true);
}

int32_t TutorialManager::FloorLevel(size_t index) const {
    if (towerManager == nullptr || index >= towerManager->floorManagers.size()) return 0;
    const FloorManager* manager = towerManager->floorManagers[index];
    return manager != nullptr && manager->floor != nullptr ? manager->floor->owned : 0;
}

void TutorialManager::OnEnable() {
    listened = UiSystem::Of(engine());
    if (listened != nullptr) pressConnection = listened->onPointerDown.Connect([this] { OnTap(); });
}

void TutorialManager::OnDisable() {
    // The interface system may already be gone (it is destroyed before the engine's scene).
    if (listened != nullptr && UiSystem::Of(engine()) == listened) listened->onPointerDown.Disconnect(pressConnection);
    listened = nullptr;
}

// A press anywhere, controls included.
void TutorialManager::OnTap() {
    if (tutorialOn && !playing) {
        PlaySpecialTutorPref(21);
        PlaySpecialTutorPref(39);
        // One tap may both close a prompt and leave a tap step.
        if (IsTapStep(state)) Advance();
    }
    if (tutorialOn) return;
    // Once the main run has ended, a host or milestone prompt met later still closes on a tap.
    if (!playing) {
        PlaySpecialTutorPref(21);
        PlaySpecialTutorPref(39);
    }
    if (!playing && special == 1) {
        special = 2;
        SetSpecialTutorial();
    }
}

void TutorialManager::LateUpdate() {
    const SceneObject* pointed = AnchorOf(pointedIndex);
    if (layout.cursor == nullptr || pointed == nullptr || !layout.cursor->activeSelf()) return;
    const Vector2 at = RectUtility::WorldCenter(*pointed);
    layout.cursor->SetPosition({at.x, at.y, layout.cursor->position().z});
}

void TutorialManager::CheckTutorial(int32_t id) {
    if (tutorialOn && state == id && !playing) Advance();
}

void TutorialManager::CheckTutorial(const std::vector<int32_t>& ids) {
    if (!tutorialOn || playing) return;
    if (std::find(ids.begin(), ids.end(), state) != ids.end()) Advance();
}

void TutorialManager::CheckTutorial() {
    if (tutorialOn) Advance();
}

void TutorialManager::NextTutorial() { Advance(); }

void TutorialManager::Advance() {
    playing = true;
    ++state;
    SetTutorial();
}

void TutorialManager::BypassTutorial(int32_t id, bool autoSet) {
    state = id;
    StoreStep();
    if (autoSet) SetTutorial();
}

void TutorialManager::Initiate() {
    Show(layout.tutorialCanvas, tutorialOn);
    SetTutorial();
}

void TutorialManager::SetTutorial() {
    StoreStep();
    playing = true;
    HideCursor();
    PresentStep(state);
    ReArmHostPrompt();
}

// A host prompt that was shown but not followed by a hire comes back the next time.
void TutorialManager::ReArmHostPrompt() {
    if (HasPrompt(19) && !HasPrompt(20)) store.DeleteKey(PromptKey(19));
}

void TutorialManager::StoreStep() {
    if (!store.SetInt(PreferenceKeys::PREF_TUTORIAL_STATE, state)) {
        Log::Warning("Tutorial: the step " + std::to_string(state) + " could not be stored");
    }
}

bool TutorialManager::HasPrompt(int32_t id) const { return store.HasKey(PromptKey(id)); }

void TutorialManager::StorePrompt(int32_t id) { store.SetInt(PromptKey(id), 1); }

void TutorialManager::StartDelay(std::function<void()> after) { StartRoutine(ReadyDelay(std::move(after))); }

// Until it ends no event advances the tutorial; it is never cancelled, so it clears the flag
// whatever step shows by then.
Routine TutorialManager::ReadyDelay(std::function<void()> after) {
    co_await WaitSeconds(kReadyDelay);
    playing = false;
    if (after) after();
}

void TutorialManager::Say(const std::string& line) const {
    if (diagnostic) {
        diagnostic(line);
    } else {
        Log::Info(line);
    }
}

bool TutorialManager::IsNextBuyElementShown() const {
    return layout.nextBuy != nullptr && layout.nextBuy->activeSelf();
}

void TutorialManager::ShowNextBuyElement() { Show(layout.nextBuy, true); }

void TutorialManager::MoveCursorTo(int32_t cursorPosIndex) {
    if (cursorPosIndex < 0 || cursorPosIndex >= static_cast<int32_t>(layout.cursorPos.size())) return;
    pointedIndex = cursorPosIndex;
}

SceneObject* TutorialManager::AnchorOf(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(layout.cursorPos.size())) return nullptr;
    const auto i = static_cast<size_t>(index);
    SceneObject* control = layout.cursorPos[i];
    SceneObject* standIn = layout.cursorPosWhileHidden[i];
    if (standIn != nullptr && (control == nullptr || !control->activeInHierarchy())) return standIn;
    return control;
}

bool TutorialManager::IsPhoneShown() const {
    const auto shown = [](const SceneObject* phone) { return phone != nullptr && phone->activeInHierarchy(); };
    return shown(layout.phone) || shown(layout.phoneSmall);
}

bool TutorialManager::IsCanvasShown() const {
    return layout.tutorialCanvas != nullptr && layout.tutorialCanvas->activeInHierarchy();
}

const SceneObject* TutorialManager::PointedControl() const {
    if (layout.cursor == nullptr || !layout.cursor->activeInHierarchy()) return nullptr;
    return AnchorOf(pointedIndex);
}

} // namespace lumo
