/*
 * Runs the tower: Start registers the instance, sets up the repeating money display and autosave,
 * resets the floors and binds them to the save's records. The floor managers and the global host
 * manager hold pointers to those records, so LoadGame must follow each LoadLocalData. Buy amounts,
 * skins and tutorial overlays are passed on from here to the floor managers, and skins also to the
 * roof and the base.
 */
#include "tower/TowerManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/LocalSave.h"
#include "platform/Log.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTweens.h"
#include "presentation/TutorialHooks.h"
#include "services/RewardedAdFlag.h"
#include "tower/BaseManager.h"
#include "tower/FloorManager.h"
#include "tower/GlobalHostManager.h"

#include <string>

namespace lumo {
namespace {

TowerManager* gInstance = nullptr;

// The buy amount that stands for "as many levels as the money allows".
constexpr int32_t kMaxBuyAmount = 1000;
constexpr const char* kMaxBuyText = "MAKS";
constexpr float kMoneyRefreshSeconds = 0.2f;
constexpr float kAutosaveSeconds = 300.0f;
// The opening scroll from the roof to the foot of the tower.
constexpr float kOpeningScrollDelay = 0.5f;
constexpr float kScrollSeconds = 2.0f;
// The tutorial waits at this step for the opening scroll to end.
constexpr int32_t kOpeningScrollTutorialStep = 33;

// The step after `amount` in the cycle 1, 10, 100, maximum; anything else starts it over.
int32_t NextInCycle(int32_t amount) {
    switch (amount) {
    case 1: return 10;
    case 10: return 100;
    case 100: return kMaxBuyAmount;
    default: return 1;
    }
}

} // namespace

TowerManager::~TowerManager() {
    // Only the registered tower clears the pointer, so destroying an older one does not unregister
    // its successor.
    if (gInstance == this) gInstance = nullptr;
}

TowerManager* TowerManager::Instance() { return gInstance; }

void TowerManager::Start() {
    gInstance = this;
    // No initial delay: the money shows and the game is saved in the first frame already.
    InvokeRepeating([this] { UpdateCurrencyText(); }, 0.0f, kMoneyRefreshSeconds);
    InvokeRepeating([this] { SaveGame(); }, 0.0f, kAutosaveSeconds);
    // Must come before CheckOwnedFloor, because it clears the globalHostHireable flag which that
    // call may set.
    ResetState();
    DataManager* dm = DataManager::Instance();
    localSave = dm != nullptr ? &dm->localSave : nullptr;
    // Starting from the maximum makes SetNextBuy wrap round: 1000 falls into the default case of
    // NextInCycle and gives 1, shown as "+1".
    nextBuyAmount = kMaxBuyAmount;
    SetNextBuy();
    if (towerScroller != nullptr) towerScroller->SetVerticalNormalizedPosition(0.0f);
    LoadGame();
    // Runs after LoadGame so that it judges the saved floors, not the ones the managers held
    // before.
    CheckOwnedFloor();
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    const bool firstPlay = dm != nullptr && dm->isFirstPlay;
    if (firstPlay || (tutorial != nullptr && tutorial->tutorialState() == 0)) StartScrollingAnimation();
}

void TowerManager::OnApplicationPause(bool paused) {
    if (paused) {
        SaveGame();
        OnApplicationPauseEvent();
        return;
    }
    DataManager* dm = DataManager::Instance();
    // The store holds an older state when the save at the pause failed: loading it would take back
    // what the player did since. The state in memory goes on; the next save tries to store it again.
    if (dm != nullptr && dm->savesFailing()) {
        Log::Warning("TowerManager: the save at the pause failed; resuming the game as it was");
        return;
    }
    if (dm != nullptr) dm->LoadLocalData();
    LoadGame();
    // The views are refreshed only once LoadGame has bound them to the reloaded records.
    MatchFloorsToLoad();
    // Coming back from a rewarded advertisement is not coming back to the game.
    if (AfterRewardedAd()) {
        // Cleared so that the next ordinary resume raises its event again; the reload above has
        // happened in either case.
        ClearRewardedAdFlags();
        return;
    }
    OnApplicationResumeEvent();
}

void TowerManager::OnApplicationQuit() { SaveGame(); }

// Rebinds the managers to the save's records, matching floors by id. A floor whose id is not in
// the save keeps its present record, and without saves nothing is rebound, the global host
// included.
void TowerManager::LoadGame() {
    const DataManager* dm = DataManager::Instance();
    if (dm == nullptr || !dm->hasSaves) return;
    const LocalSave& save = dm->localSave;
    for (FloorManager* manager : floorManagers) {
        if (manager == nullptr || manager->floor == nullptr) continue;
        for (Floor* saved : save.floors) {
            if (saved != nullptr && saved->id == manager->floor->id) {
                // The manager shares the save's record instead of copying it, so what changes
                // through manager->floor is what SaveGame stores.
                manager->floor = saved;
                break;
            }
        }
    }
    // This may be null; GlobalHostManager then treats the host as locked and hides the figure.
    if (globalHostManager != nullptr) globalHostManager->globalHost = save.globalHost;
}

void TowerManager::MatchFloorsToLoad() {
    for (FloorManager* manager : floorManagers) {
        if (manager == nullptr) continue;
        manager->UpdateIdleStateAfterLoad();
        manager->UpdateTimerBar();
    }
}

void TowerManager::SaveGame() {
    if (DataManager* dm = DataManager::Instance()) dm->SaveLocalData();
}

void TowerManager::SetNextBuy() {
    // Repeated calls from 1 show "+10", "+100", the maximum text and then "+1" again.
    nextBuyAmount = NextInCycle(nextBuyAmount);
    const bool max = nextBuyAmount == kMaxBuyAmount;
    if (globalNextBuyText != nullptr) globalNextBuyText->SetText(max ? kMaxBuyText : "+" + std::to_string(nextBuyAmount));
    SetNextBuyAmount(max);
}

void TowerManager::SetNextBuyAmount(bool max) {
    for (FloorManager* manager : floorManagers) {
        if (manager == nullptr) continue;
        if (max) {
            // The floors get a call of their own for the maximum, so the marker 1000 is not taken
            // for a real count of levels.
            manager->SetNextBuyMax();
        } else {
            manager->SetNextBuy(nextBuyAmount);
        }
    }
}

void TowerManager::UpdateCurrencyText() {
    if (currencyText != nullptr && localSave != nullptr && localSave->primaryCurrency != nullptr) {
        currencyText->SetDisplay(localSave->primaryCurrency->amount, false);
    }
    // Raised on every tick, about five times a second, even when the amount is unchanged or there
    // is no text to write.
    OnCurrencyUpdated();
}

void TowerManager::ShowMultiplierPopUpOnFloors(const std::vector<Floor*>& floors, const Multiplier& multiplier) {
    for (const Floor* target : floors) {
        if (target == nullptr) continue;
        for (FloorManager* manager : floorManagers) {
            // Compared by order and not by pointer, so an upgrade may name Floor records other
            // than those bound to the managers. The first manager with that order shows the pop-up
            // and ends the search.
            if (manager != nullptr && manager->floor != nullptr && manager->floor->order == target->order) {
                manager->ShowMultiplierPopUp(multiplier);
                break;
            }
        }
    }
}

void TowerManager::CheckOwnedFloor() {
    for (const FloorManager* manager : floorManagers) {
        if (manager == nullptr) continue;
        // One floor without a record or with level 0 is enough to leave the flag untouched. This
        // method only ever sets it; ResetState is what clears it.
        if (manager->floor == nullptr || manager->floor->owned == 0) return;
    }
    if (globalHostManager != nullptr) globalHostManager->globalHostHireable = true;
}

void TowerManager::ResetState() {
    for (FloorManager* manager : floorManagers) {
        if (manager != nullptr) manager->ResetState();
    }
    if (globalHostManager != nullptr) {
        globalHostManager->SetSkin(selectedSkin);
        globalHostManager->globalHostHireable = false;
    }
    if (baseManager != nullptr) baseManager->SetSkin(selectedSkin);
    nextBuyAmount = kMaxBuyAmount;
    // This moves the ScrollView on the tower's own object, while the scroll animations move
    // towerScroller.
    if (ScrollView* view = OwnScrollView()) view->SetVerticalNormalizedPosition(0.0f);
    SetNextBuy();
}

void TowerManager::ChangeSkin(const TowerSkin* skin) {
    // Stored before the calls below, because GlobalHostManager::SetSkin prefers selectedSkin to
    // its argument and would otherwise dress the roof in the previous skin.
    selectedSkin = skin;
    for (FloorManager* manager : floorManagers) {
        if (manager != nullptr) manager->SetSkin(skin);
    }
    if (globalHostManager != nullptr) globalHostManager->SetSkin(skin);
    if (baseManager != nullptr) baseManager->SetSkin(skin);
}

void TowerManager::StartScrollingAnimation() {
    if (TutorialHooks* tutorial = TutorialHooks::Instance(); tutorial != nullptr && tutorial->isTutorial()) {
        // No tutorial step may start while the tower rolls past.
        tutorial->SetTutorialPlaying(true);
    }
    if (towerScroller == nullptr) return;
    // Position 1 is the roof and 0 the foot, so the view jumps to the top and then rolls down.
    towerScroller->SetVerticalNormalizedPosition(1.0f);
    UiTweens::NormalizedPosition(*towerScroller, {0.0f, 0.0f}, kScrollSeconds)
        .SetEase(Ease::OutQuart)
        .SetDelay(kOpeningScrollDelay)
        .OnComplete([] {
            // Looked up again instead of captured, since this runs about 2.5 seconds later: 0.5 of
            // delay and 2 of scrolling.
            TutorialHooks* tutorial = TutorialHooks::Instance();
            if (tutorial == nullptr) return;
            // The flag is dropped before CheckTutorial, as no step may start while it is set.
            if (tutorial->isTutorialPlaying()) tutorial->SetTutorialPlaying(false);
            tutorial->CheckTutorial(kOpeningScrollTutorialStep);
        });
}

void TowerManager::ScrollToBottom() {
    if (towerScroller == nullptr) return;
    const float from = towerScroller->verticalNormalizedPosition();
    // The time shrinks with the distance left: from halfway up it is 2.0 * 0.5 = 1 second, and at
    // the foot 0.
    UiTweens::NormalizedPosition(*towerScroller, {0.0f, 0.0f}, kScrollSeconds * from).SetEase(Ease::OutQuart);
}

void TowerManager::ToggleTutorialOverlays(bool isOn) {
    for (SceneObject* overlay : {roofTopOverlay, baseOverlay, undergroundOverlay}) {
        if (overlay != nullptr) overlay->SetActive(isOn);
    }
    for (FloorManager* manager : floorManagers) {
        if (manager != nullptr) manager->ToggleTutorialOverlays(isOn);
    }
}

void TowerManager::HighlightFirstFloor() {
    ToggleTutorialOverlays(true);
    // Lifted after all overlays are on; in the other order ToggleTutorialOverlays would cover the
    // first floor again.
    if (!floorManagers.empty() && floorManagers.front() != nullptr) floorManagers.front()->ToggleFloorOverlay(false);
}

void TowerManager::HighlightFirstFloorBuyButton() {
    ToggleTutorialOverlays(true);
    if (!floorManagers.empty() && floorManagers.front() != nullptr) {
        // Only the buy button's overlay is lifted here, so the floor's own overlay stays as the
        // call above left it.
        floorManagers.front()->ToggleBuyButtonOverlay(false);
    }
}

ScrollView* TowerManager::OwnScrollView() const { return GetComponent<ScrollView>(); }

bool TowerManager::AfterRewardedAd() const {
    for (const RewardedAdFlag* flag : rewardedAdFlags) {
        // A single raised flag is enough, whichever advertisement it belongs to.
        if (flag != nullptr && flag->IsAfterShowingRewardedAd()) return true;
    }
    return false;
}

void TowerManager::ClearRewardedAdFlags() {
    for (RewardedAdFlag* flag : rewardedAdFlags) {
        if (flag != nullptr) flag->ClearAfterShowingRewardedAd();
    }
}

} // namespace lumo
