/*
 * Runs one floor of the tower: it advances the production cycle, carries out taps, purchases and
 * hiring, and repaints the floor's widgets from the result. The rules sit in FloorCycle, which
 * gets the floor together with `_idle`; the methods here call it and then refresh the views that
 * read the changed state. FixedUpdate repeats the money-dependent refreshes on every step, so a
 * change made elsewhere shows up without a notification. Pop-ups that announce a bonus are worked
 * out before the purchase or hire, while the old levels can still be read. Crew figures are built
 * at run time as copies of the host's settings and follow the host's level.
 */
#include "tower/FloorManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorCycle.h"
#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "notation/CurrencyDisplay.h"
#include "notation/NotationExtension.h"
#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SfxManager.h"
#include "presentation/SplitBar.h"
#include "presentation/TutorialHooks.h"
#include "services/AnalyticsManager.h"
#include "services/StoreReviewScript.h"
#include "tower/Helpers.h"
#include "tower/HireHostButton.h"
#include "tower/MilestoneMarkerUIManager.h"
#include "tower/SlidingDoorController.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkin.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace lumo {
namespace {

// Floors at or below this cycle time pay once a second and show a full bar.
constexpr float kFastestCycle = 0.2f;
// Above this cycle time the floor shows a clock counting down its cycle.
constexpr float kLongCycle = 1.0f;
// Pips in one milestone tier, and the number of tiers before the colours start over.
constexpr int32_t kPipsPerTier = 6;
constexpr int32_t kTierCount = 8;
// Crew member k (1-based) of a floor is the studio's crew figure order × 5 + offset[k - 1].
constexpr std::array<int32_t, 7> kCrewOffsets{-4, 0, -4, -1, 0, -1, 0};
// How far the pop-ups climb. A zero-length move by the same amount downwards ends their sequences,
// so both moves must use one constant or the pop-up would drift with each showing.
constexpr float kRevenueRise = 100.0f;
constexpr float kMultiplierRise = 70.0f;

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char may hold. The conversion goes byte by byte.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TutorialHooks* Tutorial() { return TutorialHooks::Instance(); }

int32_t TutorialState() {
    const TutorialHooks* t = Tutorial();
    // Without a tutorial the state reads 0, which is neither 11 nor 19, so UpdateGenerateButton
    // does not block the button on its account.
    return t != nullptr ? t->tutorialState() : 0;
}

void PlayCoinSound() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayCoinSfx();
}

// "<sprite name="clock"> HH:MM:SS" for the whole seconds left; the hours wrap at a day.
std::string ClockText(float secondsLeft) {
    // Fractions are cut off and negative times become 0. For example 90061.9 seconds gives 90061,
    // which is 25 hours, 1 minute and 1 second, and shows as 01:01:01.
    const auto left = static_cast<int64_t>(secondsLeft);
    const int64_t total = left < 0 ? 0 : left;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<sprite name=\"clock\"> %02lld:%02lld:%02lld",
                  static_cast<long long>((total / 3600) % 24), static_cast<long long>((total / 60) % 60),
                  static_cast<long long>(total % 60));
    return buffer;
}

// Two overloads share the null check: this one switches the object itself, the template below
// switches the object a widget sits on.
void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

template <typename Widget>
void Show(Widget* widget, bool shown) {
    if (widget != nullptr) widget->object().SetActive(shown);
}

TweenHandle MoveUp(SceneObject& object, float by, float duration) {
    TweenHandle move = SceneTweens::MoveLocal(object, {0.0f, by, 0.0f}, duration);
    // Relative means the vector is an offset from where the object stands, so a later move by the
    // negative amount brings it back.
    move.SetRelative();
    return move;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Production cycle

void FloorManager::FixedUpdate() {
    if (floor == nullptr) return;
    // An idle floor is not stepped, so its timer bar needs no redraw here; whatever makes it idle
    // or wakes it refreshes the overlay itself.
    if (!_idle) {
        const FloorStepResult step = FloorCycle::Step(*floor, _idle, time().fixedDeltaTime);
        if (step.finishedCycle) {
            UpdateIdleOverlay();
            // Only a cycle that ends in idleness gets the pop-up and its coin sound. A floor that
            // runs straight on into its next cycle pays without them.
            if (step.becameIdle) ShowRevenuePopUp(step.credited);
        }
        UpdateTimerBar();
    }
    // These run for idle floors too, because the money, the tutorial state and the other floors'
    // levels can change while this floor stands still.
    UpdateGenerateInSecondsText();
    UpdateHireHostButton();
    UpdateBuyButton();
    UpdateGenerateButton();
    // In maximum mode the amount follows the money on every step.
    if (maxBuy) SetNextBuyMax();
}

void FloorManager::Generate() {
    // With no floor a default FloorTap is passed on, so the tutorial check in ShowTap still takes
    // place.
    ShowTap(floor != nullptr ? FloorCycle::Tap(*floor, _idle) : FloorTap{});
}

void FloorManager::ShowTap(const FloorTap& tap) {
    if (tap.started) {
        UpdateIdleOverlay();
        if (tap.wokeHost) UpdateHostAnimation();
    }
    // Checked for any tap, including one that did not start a cycle.
    if (TutorialHooks* t = Tutorial()) t->CheckTutorial(std::vector<int32_t>{4, 7, 9});
}

void FloorManager::Buy() {
    if (floor == nullptr) return;
    const int32_t levelBefore = floor->owned;
    // Copied once so that the milestone preview and the purchase work with the same number of
    // levels.
    const int32_t amount = nextBuyAmount;
    // The pop-ups are worked out from the levels before the purchase changes them.
    ShowCrossedMilestones(levelBefore, amount);
    const FloorPurchase purchase = FloorCycle::BuyLevels(*floor, _idle, amount);
    // A floor that has just opened was tapped, so its first cycle runs at once.
    if (purchase.opened) ShowTap(purchase.tap);
    UpdateOwnedText();
    UpdateGenerateInSecondsText();
    UpdateHireHostButton();
    UpdateMilestone();
    // Passing null means "the tower's selected skin". The repaint is needed because the first
    // level switches the floor from its closed picture to its open one.
    SetSkin(nullptr);
    RunBuyHooks(levelBefore);
    // Tests the level reached, not the crossing of 25, so the call is repeated for each later
    // purchase on this floor.
    if (floor->owned >= 25) {
        if (TutorialHooks* t = Tutorial()) t->PlaySpecialTutorPref(38);
    }
    PlayCoinSound();
}

// Predicts which milestones the purchase will pass and announces them; it changes no levels. It
// must run before BuyLevels, since CanBuy and the lowest floor level are read as they are now. The
// caller guarantees a floor.
void FloorManager::ShowCrossedMilestones(int32_t levelBefore, int32_t amount) {
    const int32_t after = levelBefore + amount;
    const bool affordable = floor->CanBuy(amount);
    TowerManager* tower = Tower();
    if (const DataManager* data = DataManager::Instance()) {
        const int32_t lowestNow = data->GetLowestFloorLevel();
        const int32_t lowestAfter = data->GetLowestFloorLevelAfterLevelUp(*floor, after);
        const int32_t global = data->GetPreviousGlobalFloorMilestoneAtLevel(after);
        FloorUnlock* unlock = data->GetLatestGlobalFloorUnlockOnLevel(after);
        // The bonus for all floors depends on the lowest level in the tower. With a milestone of
        // 25, raising the last floor from 24 to 25 passes the test, but if another floor is still
        // at 10 the lowest stays at 10 and nothing is shown.
        if (lowestNow < global && lowestAfter >= global && affordable && unlock != nullptr && tower != nullptr) {
            tower->ShowMultiplierPopUpOnFloors(unlock->targetFloors, *unlock);
        }
    }
    const int32_t milestone = floor->GetPreviousMilestoneAtLevel(after);
    // The milestone must lie above the old level and not above the new one. With 25 as the
    // milestone, going from 20 to 30 passes, while going from 25 to 30 does not, because 25 was
    // already reached.
    if (!(levelBefore < milestone && after >= milestone && affordable)) return;
    const int32_t unlockId = floor->GetLatestUnlockIdOnLevel(after);
    // Placed after the crossing test, so later purchases between two milestones send no event.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        if (floor->order == 10) analytics->LogFloor10BonusEvent(unlockId);
        if (floor->order == 5) analytics->LogFloor5BonusEvent(unlockId);
    }
    FloorUnlock* unlock = floor->GetLatestUnlockOnLevel(after);
    if (unlock != nullptr && tower != nullptr) tower->ShowMultiplierPopUpOnFloors(unlock->targetFloors, *unlock);
    Log::Info("next unlock floor " + std::to_string(floor->order) + " level id = " + std::to_string(unlockId));
}

// Runs after the purchase, so `floor->owned` is already the new level; the old one has to be
// handed in for the review prompt. The caller guarantees a floor.
void FloorManager::RunBuyHooks(int32_t levelBefore) {
    TutorialHooks* t = Tutorial();
    switch (floor->order) {
    case 1: RunFirstFloorTutorialHooks(); break;
    case 3:
        if (t != nullptr && t->isTutorial() && !t->IsNextBuyElementShown()) t->ShowNextBuyElement();
        break;
    case 4: CheckTutorial(21); break;
    case 5: CheckTutorial(24); break;
    case 6: CheckTutorial(27); break;
    case 7: CheckTutorial(28); break;
    default: break;
    }
    const DataManager* data = DataManager::Instance();
    StoreReviewScript* review = StoreReviewScript::Instance();
    if (data != nullptr && review != nullptr) {
        review->CheckAfterPurchase(floor->order, levelBefore, data->localSave.totalPrestige);
    }
}

void FloorManager::RunFirstFloorTutorialHooks() {
    TutorialHooks* t = Tutorial();
    if (t == nullptr) return;
    const int32_t owned = floor->owned;
    const int32_t state = t->tutorialState();
    // The order of the branches matters, as one purchase can jump several levels. At state 14,
    // going from 12 to 22 levels matches no exact check below, so this branch moves the tutorial
    // on to 18. Level 16 at state 14 is likewise caught by the second branch before the exact test
    // for 16.
    if (owned >= 21 && state >= 14 && state <= 17) {
        t->BypassTutorial(18, true);
    } else if (owned >= 16 && owned <= 20 && state >= 14 && state <= 15) {
        t->BypassTutorial(16, true);
    } else if (owned == 15) {
        t->CheckTutorial(14);
    } else if (owned == 16) {
        t->CheckTutorial(15);
    } else if (owned == 20) {
        t->CheckTutorial(16);
    } else if (owned == 21) {
        t->CheckTutorial(17);
    }
}

void FloorManager::SetNextBuy(int32_t amount) {
    // Must be cleared, or the next fixed step would replace the chosen amount with the maximum
    // again.
    maxBuy = false;
    nextBuyAmount = amount;
    if (nextBuyText != nullptr) nextBuyText->SetText(plusString + std::to_string(amount));
    UpdateBuyButton();
}

void FloorManager::SetNextBuyMax() {
    maxBuy = true;
    // Without a floor the previous amount stays and is shown again.
    if (floor != nullptr) nextBuyAmount = FloorCycle::MaxBuyAmount(*floor);
    if (nextBuyText != nullptr) nextBuyText->SetText(plusString + std::to_string(nextBuyAmount));
    UpdateBuyButton();
}

void FloorManager::HireHost() {
    // Leaves before any effect is shown when the host cannot go up a level, so the pop-up, the
    // sound and the payment go together.
    if (floor == nullptr || floor->host == nullptr || !floor->host->canLevelUp()) return;
    FloorHost& hired = *floor->host;
    // The factor is shown before the level is paid for.
    const FloorHostUpgrade* upgrade = hired.GetNextUpgrade();
    TowerManager* tower = Tower();
    // The target floors are optional: an upgrade without them raises no pop-up here, but the hire
    // still goes ahead.
    if (upgrade != nullptr && upgrade->targetFloors.has_value() && tower != nullptr) {
        tower->ShowMultiplierPopUpOnFloors(*upgrade->targetFloors, *upgrade);
    }
    FloorCycle::HireHost(*floor, _idle);
    UpdateIdleOverlay();
    // The figure is switched on before UpdateHostAnimation starts it, and that call also adds the
    // crew the new level brings.
    if (host != nullptr && hired.level > 0) host->SetActive(true);
    PlayCoinSound();
    UpdateHostAnimation();
    UpdateHireHostButton();
    if (floor->order == 1) {
        if (TutorialHooks* t = Tutorial()) t->PlaySpecialTutorPref(20);
    }
}

// Repaints the whole floor from its current data, whatever the widgets showed before. Nothing here
// changes the floor's levels.
void FloorManager::ResetState() {
    if (floor == nullptr) return;
    if (floorImage != nullptr) floorImage->SetSprite(floor->background);
    if (floorNameText != nullptr) floorNameText->SetText(Upper(floor->name));
    if (FloorCycle::HostWorking(*floor)) _idle = false;
    const bool hired = floor->host != nullptr && floor->host->level > 0;
    if (host != nullptr) {
        // The host's skin goes by the floor's id, whereas the crew's skins in SetCrews go by its
        // order.
        host->SetFigureSkin("host-" + std::to_string(floor->id));
        host->SetFigureAnimation("idle-biasa");
        host->SetActive(hired);
    }
    // Settles `_idle` before the timer bar is drawn, because an idle floor shows an empty bar
    // whatever its timer says.
    UpdateIdleStateAfterLoad();
    UpdateTimerBar();
    UpdateHireHostButton();
    UpdateIdleOverlay();
    UpdateGenerateInSecondsText();
    UpdateBuyButton();
    UpdateOwnedText();
    UpdateHostAnimation();
    UpdateMilestone();
    Show(floorUiDisplay, floor->owned > 0);
    if (lockedOverlay != nullptr) {
        // Any owned level means an open door. The doors are set directly to their end state, as
        // this is a repaint and not the moment of opening.
        if (floor->owned != 0) {
            lockedOverlay->InstantOpenDoor();
        } else {
            lockedOverlay->InstantCloseDoor();
        }
    }
    SetSkin(nullptr);
}

void FloorManager::UpdateIdleStateAfterLoad() {
    if (floor != nullptr) _idle = FloorCycle::IdleAfterLoad(*floor);
    UpdateIdleOverlay();
}

void FloorManager::CheckTutorial(int32_t id) {
    if (TutorialHooks* t = Tutorial()) t->CheckTutorial(id);
}

TowerManager* FloorManager::Tower() const {
    return Helpers::BoundTower(towerManager, towerMissingLogged, "FloorManager");
}

// ---------------------------------------------------------------------------------------------
// View refreshes

void FloorManager::UpdateTimerBar() {
    if (timerBar == nullptr || floor == nullptr) return;
    const float cycle = floor->Duration();
    if (_idle) {
        timerBar->fillAmount = 0.0f;
    } else {
        // A timer of 1.5 in a 6 second cycle fills a quarter of the bar. The comparison also keeps
        // a cycle of zero out of the division.
        timerBar->fillAmount = cycle > kFastestCycle ? static_cast<float>(floor->timer / static_cast<double>(cycle)) : 1.0f;
    }
}

void FloorManager::UpdateIdleOverlay() {
    if (idleOverlay == nullptr) return;
    idleOverlay->SetActive(_idle);
    // The pulse is not stopped when the overlay hides, so an existing one is kept in use. Without
    // the IsActive test, repeated refreshes would stack sequences that fight over the same scale.
    if (_idle && !idleOverlaySequences.IsActive()) BuildIdlePulse();
}

void FloorManager::BuildIdlePulse() {
    Engine* running = engine();
    if (idleOverlayContent == nullptr || running == nullptr) return;
    SceneObject& content = *idleOverlayContent;
    // One round lasts 0.2 + 0.2 + 0.1 + 0.5 = 1 second. It ends at scale 1, so the next round
    // starts without a jump, and -1 repeats it without end.
    idleOverlaySequences = running->tweens().CreateSequence();
    idleOverlaySequences.Append(SceneTweens::Scale(content, 1.2f, 0.2f).SetEase(Ease::OutSine))
        .Append(SceneTweens::Scale(content, 0.8f, 0.2f).SetEase(Ease::InSine))
        .Append(SceneTweens::Scale(content, 1.0f, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.5f);
    idleOverlaySequences.SetLoops(-1);
}

void FloorManager::UpdateGenerateInSecondsText() {
    if (floor == nullptr) return;
    // A floor not yet opened earns nothing, so both texts are hidden and the rest is skipped.
    if (floor->owned == 0) {
        Show(generateInSecondsText, false);
        Show(longTimerText, false);
        return;
    }
    const double perCycle = floor->GetGeneratedCurrency(true);
    const float cycle = floor->Duration();
    std::string text;
    if (cycle > kFastestCycle) {
        text = NotationExtension::LUMOTowerFormat(perCycle);
    } else {
        // Fast floors show a rate instead of the pay per cycle: 50 per 0.1 second cycle is
        // formatted as 500 with "/s" after it.
        text = NotationExtension::LUMOTowerFormat(perCycle / static_cast<double>(cycle)) + "/s";
    }
    if (generateInSecondsText != nullptr) {
        generateInSecondsText->SetText(std::move(text));
        Show(generateInSecondsText, true);
    }
    const bool longCycle = cycle > kLongCycle;
    if (longTimerText != nullptr) {
        // Shows what is left, not what has passed: a cycle of 3600 seconds with the timer at 600
        // leaves 3000, written 00:50:00.
        if (longCycle) longTimerText->SetText(ClockText(static_cast<float>(static_cast<double>(cycle) - floor->timer)));
        Show(longTimerText, longCycle);
    }
}

void FloorManager::UpdateBuyButton() {
    if (floor == nullptr) return;
    const bool affordable = floor->CanBuy(nextBuyAmount);
    if (buyButton != nullptr) buyButton->SetInteractable(affordable);
    // Repeated on each refresh while the amount is affordable, thus on many fixed steps in a row;
    // CheckTutorial has to cope with repeated calls.
    if (affordable) CheckTutorial(10);
    const double price = floor->GetTotalCostForNextBuy(nextBuyAmount);
    // The price is rewritten only when it changed.
    if (price != prevTotalCostForNextBuy) {
        if (buyButtonText != nullptr) buyButtonText->SetDisplay(price, false);
        prevTotalCostForNextBuy = price;
    }
}

void FloorManager::UpdateOwnedText() {
    if (floor != nullptr && ownedCountText != nullptr) ownedCountText->SetText(std::to_string(floor->owned));
}

void FloorManager::UpdateGenerateButton() {
    if (floor == nullptr || generateButton == nullptr) return;
    const int32_t state = TutorialState();
    // Tutorial states 11 and 19 lock the button even on an open floor.
    generateButton->SetInteractable(floor->owned != 0 && state != 11 && state != 19);
}

void FloorManager::UpdateHireHostButton() {
    if (floor == nullptr) return;
    bool shown = floor->owned > 0;
    const TutorialHooks* t = Tutorial();
    const TowerManager* tower = Tower();
    // The tutorial can only hold the button back further: a floor with no levels keeps it hidden
    // whatever the other floors have reached.
    if (shown && t != nullptr && t->isTutorial() && tower != nullptr) {
        // During the tutorial hosts appear once the first floor reaches 10 or the second opens.
        const auto& floors = tower->floorManagers;
        // Answers 0 for a slot that does not exist or has no floor, so an incomplete tower counts
        // as not yet advanced.
        const auto levelOf = [&](size_t i) {
            return i < floors.size() && floors[i] != nullptr && floors[i]->floor != nullptr ? floors[i]->floor->owned : 0;
        };
        shown = levelOf(0) >= 10 || levelOf(1) >= 1;
    }
    if (hireHostButton != nullptr) {
        Show(hireHostButton, shown);
        hireHostButton->UpdateButtons();
    }
    // Does not depend on whether the button is shown, and is asked again on each refresh while the
    // first floor's host can go up.
    if (floor->order == 1 && floor->host != nullptr && floor->host->canLevelUp()) {
        if (TutorialHooks* hooks = Tutorial()) hooks->PlaySpecialTutorPref(19);
    }
}

// Counts the reached unlocks in groups of six. Eight reached unlocks complete the first tier and
// light two pips in tier 2; exactly six leave no pip lit in tier 2. After 48 the count is back at
// tier 1 with no pip lit.
void FloorManager::UpdateMilestone() {
    if (floor == nullptr) return;
    int32_t lit = 0;
    int32_t tier = 1;
    for (const FloorUnlock* unlock : floor->floorUnlocks) {
        // Unlocks that cover several floors belong to the shared milestones, so just those listing
        // exactly one floor are counted for the pips.
        if (unlock->floors.size() != 1 || floor->owned < unlock->level) continue;
        if (++lit == kPipsPerTier) {
            lit = 0;
            tier = tier == kTierCount ? 1 : tier + 1;
        }
    }
    milestoneTrackerIndicator = lit;
    milestoneTier = tier;
    // Tiers count from 1 but the colour list from 0. If the list is too short the pointer stays
    // null and the widgets keep the colours they have.
    const auto tierIndex = static_cast<size_t>(tier - 1);
    const Color* tierColor = tierIndex < tierColors.size() ? &tierColors[tierIndex] : nullptr;
    if (tierColor != nullptr && floorNameText != nullptr) floorNameText->SetColor(*tierColor);
    for (size_t i = 0; i < markers.size(); ++i) {
        MilestoneMarkerUIManager* pip = markers[i];
        if (pip == nullptr) continue;
        pip->ToggleIndicator(static_cast<int32_t>(i) < lit);
        if (tierColor != nullptr && pip->indicator != nullptr) pip->indicator->SetColor(*tierColor);
    }
    if (milestoneProgress == nullptr) return;
    // The bar covers the stretch between two milestones: with 25 behind and 50 ahead, level 30
    // fills (30 - 25) / 25 = 0.2.
    const int32_t previous = floor->previousMilestone();
    const int32_t span = floor->nextMilestone() - previous;
    // Past the last milestone both ends read 0: the bar then stays full.
    milestoneProgress->fillAmount =
        span == 0 ? 1.0f : static_cast<float>(floor->owned - previous) / static_cast<float>(span);
    if (tierColor != nullptr) milestoneProgress->color = *tierColor;
}

void FloorManager::SetSkin(const TowerSkin* skin) {
    // The tower's selected skin wins over the argument, which serves as the fallback; with
    // neither, the floor keeps its present look.
    if (const TowerManager* tower = Tower(); tower != nullptr && tower->selectedSkin != nullptr) {
        skin = tower->selectedSkin;
    }
    if (skin == nullptr || floorSkin == nullptr || floor == nullptr) return;
    const std::string& picture = floor->owned > 0 ? skin->floorOpen : skin->floorClose;
    const Vector2 size = Helpers::GetSkinImageSize(*floorSkin, picture);
    Helpers::SetBoxSize(floorSkin->object(), size);
    floorSkin->SetSprite(picture);
    SetDoorSkin(*skin);
}

// The locked floor's sliding leaves wear the skin too; they keep their boxes, which slide.
void FloorManager::SetDoorSkin(const TowerSkin& skin) {
    if (lockedOverlay == nullptr) return;
    // A skin that names no picture for a leaf leaves that leaf's current picture in place.
    if (Image* left = lockedOverlay->leftDoor(); left != nullptr && !skin.doorLeft.empty()) left->SetSprite(skin.doorLeft);
    if (Image* right = lockedOverlay->rightDoor(); right != nullptr && !skin.doorRight.empty()) {
        right->SetSprite(skin.doorRight);
    }
}

// ---------------------------------------------------------------------------------------------
// Effects

void FloorManager::ShowRevenuePopUp(double revenue) {
    PlayCoinSound();
    CheckTutorial(5);
    if (revenuePopUp == nullptr) return;
    revenuePopUp->SetDisplay(revenue, false);
    // Finishes a pop-up still in flight first, so it is back at its resting height before the new
    // one starts. Otherwise the new climb would begin part of the way up.
    revenuePopUpSequence.Complete();
    SceneObject& popUp = revenuePopUp->object();
    // The last showing faded the pop-up to 0, so it has to be made opaque again before it appears.
    SetRevenuePopUpAlpha(1.0f);
    popUp.SetActive(true);
    Engine* running = engine();
    if (running == nullptr) return;
    // Grows from zero up to the scale the pop-up has now; OutBack swings slightly past that size
    // before settling.
    TweenHandle grow = running->tweens().From([&popUp] { return popUp.localScale(); },
                                              [&popUp](Vector3 s) { popUp.SetLocalScale(s); }, Vector3{}, 0.5f);
    grow.SetTarget(&popUp).SetEase(Ease::OutBack);
    // The growth takes 0 to 0.5 seconds and the climb 0.5 to 1.0. The fade is inserted at 0.7, so
    // it overlaps the climb and ends with it. The last move takes no time and returns the pop-up
    // to its start while it is invisible.
    revenuePopUpSequence = running->tweens().CreateSequence();
    revenuePopUpSequence.Append(grow)
        .Append(MoveUp(popUp, kRevenueRise, 0.5f))
        .Insert(0.7f, FadeRevenuePopUp(0.0f, 0.3f))
        .Append(MoveUp(popUp, -kRevenueRise, 0.0f));
    revenuePopUpSequence.SetTarget(&popUp);
    revenuePopUpSequence.OnComplete([this, &popUp] {
        popUp.SetActive(false);
        if (TutorialHooks* t = Tutorial()) t->CheckTutorial(std::vector<int32_t>{6, 8});
    });
}

// Needs a revenue pop-up; the callers have checked for one. With a group its single alpha covers
// both labels, so the labels' own alphas are left alone.
void FloorManager::SetRevenuePopUpAlpha(float alpha) {
    if (auto* group = revenuePopUp->object().GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
        return;
    }
    if (revenuePopUp->mainText != nullptr) revenuePopUp->mainText->SetAlpha(alpha);
    if (revenuePopUp->notationText != nullptr) revenuePopUp->notationText->SetAlpha(alpha);
}

TweenHandle FloorManager::FadeRevenuePopUp(float alpha, float duration) {
    if (auto* group = revenuePopUp->object().GetComponent<CanvasGroup>()) return UiTweens::Fade(*group, alpha, duration);
    // Without a group both labels fade together, driven by the main one's alpha.
    Engine* running = engine();
    if (running == nullptr) return {};
    CurrencyDisplay* display = revenuePopUp;
    return running->tweens()
        .To([display] { return display->mainText != nullptr ? display->mainText->color().a : 1.0f; },
            [this](float a) { SetRevenuePopUpAlpha(a); }, alpha, duration)
        .SetTarget(&display->object());
}

void FloorManager::ShowMultiplierPopUp(const Multiplier& multiplier) {
    // Factors of 1 or less are not worth announcing, and written this way the test also turns away
    // a NaN.
    if (!(multiplier.multiplier > 1.0f) || multiplierPopUp == nullptr) return;
    // Rounded to a whole number with halves going up, so 3 reads "Profit x3" and 2.5 reads "Profit
    // x3" as well.
    multiplierPopUp->SetText("Profit x" + std::to_string(std::lround(multiplier.multiplier)));
    // The running sequence ends with a drop of 70. It must be finished before the pop-up is placed
    // below, or that drop would pull it away from its new position.
    multiplierPopUpSequence.Complete();
    SceneObject& popUp = multiplierPopUp->object();
    if (milestoneOverlay != nullptr) popUp.SetPosition(milestoneOverlay->object().position());
    multiplierPopUp->SetAlpha(0.0f);
    popUp.SetActive(true);
    Engine* running = engine();
    if (running == nullptr) return;
    // Climb and fade-in share the first 0.2 seconds, the text then holds until 0.8 and fades out
    // by 1.0. The return move takes no time and happens while the text is transparent.
    multiplierPopUpSequence = running->tweens().CreateSequence();
    multiplierPopUpSequence.Append(MoveUp(popUp, kMultiplierRise, 0.2f))
        .Join(UiTweens::Fade(*multiplierPopUp, 1.0f, 0.2f))
        .AppendInterval(0.6f)
        .Append(UiTweens::Fade(*multiplierPopUp, 0.0f, 0.2f))
        .Append(MoveUp(popUp, -kMultiplierRise, 0.0f));
    multiplierPopUpSequence.SetTarget(&popUp);
    multiplierPopUpSequence.OnComplete([&popUp] { popUp.SetActive(false); });
    FlashMilestoneOverlay();
}

void FloorManager::FlashMilestoneOverlay() {
    Engine* running = engine();
    if (milestoneOverlay == nullptr || running == nullptr) return;
    // Ends an earlier flash before starting another, so two sequences do not write the overlay's
    // alpha at once.
    milestoneFlashSequence.Complete();
    milestoneFlashSequence = running->tweens().CreateSequence();
    milestoneFlashSequence.Append(UiTweens::Fade(*milestoneOverlay, 1.0f, 0.1f))
        .Insert(0.1f, UiTweens::Fade(*milestoneOverlay, 0.0f, 0.2f).SetEase(Ease::OutQuad));
    milestoneFlashSequence.SetTarget(&milestoneOverlay->object());
}

void FloorManager::ShowCoinParticle(SceneObject& target) {
    // The position is read now and handed over by value, so the routine does not need the target
    // afterwards.
    StartRoutine(CoinParticleRoutine(target.position()));
}

Routine FloorManager::CoinParticleRoutine(Vector3 at) {
    // Starts as false and is set only once a money burst exists. With no money template or no
    // particle parent it stays false, and the wait below ends without a burst to wait for.
    auto moneyAlive = std::make_shared<bool>(false);
    // The coin burst gets a flag of its own that nobody reads: the routine waits for the money
    // burst alone.
    if (coinParticle != nullptr) StartBurst(*coinParticle, at, std::make_shared<bool>(false));
    if (moneyParticle != nullptr) StartBurst(*moneyParticle, at, moneyAlive);
    // The flag lives in this routine's frame; the wait only borrows it.
    const bool* moneyBurstAlive = moneyAlive.get();
    co_await WaitUntil([moneyBurstAlive] { return !*moneyBurstAlive; });
    CheckTutorial(12);
}

// Builds a short-lived copy of the template's name, box and picture under the particle parent.
// `alive` is true from the moment the copy is shown until its swelling tween is gone, which is
// what CoinParticleRoutine waits on.
void FloorManager::StartBurst(const SceneObject& burstTemplate, Vector3 at, const std::shared_ptr<bool>& alive) {
    if (particleParent == nullptr) return;
    SceneObject* burst = particleParent->AddChild(burstTemplate.name());
    if (const RectTransform* box = burstTemplate.rect()) burst->MakeRect() = *box;
    if (const Image* picture = burstTemplate.GetComponent<Image>()) {
        Image* copy = burst->AddComponent<Image>(picture->sprite());
        copy->SetColor(picture->color());
        // The burst is drawn over the floor's controls and must not catch taps meant for them.
        copy->raycastTarget = false;
    }
    // Comes after the box has been copied, since that box carries the template's own placement.
    burst->SetPosition(at);
    burst->SetLocalScale({1.0f, 1.0f, 1.0f});
    burst->SetActive(true);
    *alive = true;
    // The burst swells and fades, then removes itself.
    TweenHandle swell = SceneTweens::Scale(*burst, 1.6f, burstDuration);
    // If the tween could not start, no callback would come: the burst would stay on screen and the
    // routine would wait forever. Both are therefore settled here.
    if (!swell.IsActive()) {
        burst->Destroy();
        *alive = false;
        return;
    }
    // The flag is cleared on kill and not on completion, so a tween that is cut short also
    // releases the waiting routine.
    swell.OnComplete([burst] { burst->Destroy(); }).OnKill([alive] { *alive = false; });
    if (auto* picture = burst->GetComponent<Image>()) UiTweens::Fade(*picture, 0.0f, burstDuration);
}

// ---------------------------------------------------------------------------------------------
// Host and crews

void FloorManager::UpdateHostAnimation() {
    // Comes first so that crew members added for a new level are already in the list when the
    // loops below start or stop them.
    SetCrews();
    if (floor == nullptr) return;
    if (FloorCycle::HostWorking(*floor)) {
        // This method is called repeatedly, so the flag keeps an animation that is already playing
        // from being restarted.
        if (host != nullptr && !host->isAnimating) host->StartHostAnimation();
        for (FigureAnimationController* crew : crews) {
            if (!crew->isAnimating) crew->StartCrewAnimation();
        }
        return;
    }
    if (host != nullptr) {
        // Clearing the flag lets the next call with a working host start the animation again.
        host->isAnimating = false;
        host->StopHostAnimation();
    }
    for (FigureAnimationController* crew : crews) {
        crew->isAnimating = false;
        crew->StopCrewAnimation();
    }
}

void FloorManager::SetCrews() {
    if (floor == nullptr) return;
    const int32_t level = floor->host != nullptr ? floor->host->level : 0;
    int32_t wanted = 0;
    // Levels 2 and 3 give one crew member, 4 and 5 give two, and so on up to six at level 12.
    // Levels 13 and 14 stay at six, and from 15 on there are seven, which is also the length of
    // kCrewOffsets.
    if (level >= 15) {
        wanted = 7;
    } else if (level >= 13) {
        wanted = 6;
    } else if (level >= 2) {
        wanted = level / 2;
    }
    if (wanted == 0) {
        RemoveCrews();
        return;
    }
    // Adds just the missing members, so those already there keep their figures. On the floor with
    // order 2, member 1 is figure 10 - 4 = 6 and member 2 is figure 10.
    for (auto i = static_cast<int32_t>(crews.size()) + 1; i <= wanted; ++i) {
        SpawnCrew(floor->order * 5 + kCrewOffsets[static_cast<size_t>(i - 1)]);
    }
    ShowCrews(level > 0);
}

void FloorManager::RemoveCrews() {
    for (FigureAnimationController* crew : crews) {
        crew->StopCrewAnimation();
        crew->SetActive(false);
        crew->object().Destroy();
    }
    // The controllers go with their destroyed objects, so the pointers must not stay in the list.
    crews.clear();
}

void FloorManager::ShowCrews(bool shown) {
    for (FigureAnimationController* crew : crews) crew->SetActive(shown);
}

void FloorManager::SpawnCrews() {
    if (floor == nullptr) return;
    if (crews.empty()) {
        // Takes the floor's five figures in a row, 11 to 15 for order 3, without regard to the
        // host's level; the level decides just whether they are shown. Existing crews are left as
        // they are.
        for (int32_t number = floor->order * 5 - 4; number <= floor->order * 5; ++number) SpawnCrew(number);
    }
    ShowCrews(floor->host != nullptr && floor->host->level > 0);
}

void FloorManager::SpawnCrew(int32_t crewNumber) {
    // The host supplies the figure data, box, scale and position for the copy, so without one
    // there is nothing to build from.
    if (host == nullptr) return;
    const SceneObject& hostObject = host->object();
    SceneObject& parent = hostObject.parent() != nullptr ? *hostObject.parent() : object();
    char skin[24];
    std::snprintf(skin, sizeof skin, "crew-%02d", crewNumber);
    // The running number keeps names apart when a figure recurs: with the first and third offsets
    // both -4, order 2 gives "crew-06-1" and "crew-06-3".
    SceneObject* member = parent.AddChild(std::string(skin) + "-" + std::to_string(crews.size() + 1));
    if (const RectTransform* box = hostObject.rect()) member->MakeRect() = *box;
    SkeletonFigure* figure = nullptr;
    if (host->figure != nullptr) {
        figure = member->AddComponent<SkeletonFigure>();
        figure->SetData(host->figure->data());
        figure->color = host->figure->color;
    }
    auto* crew = member->AddComponent<FigureAnimationController>();
    crew->figure = figure;
    crew->floorRect = host->floorRect;
    crew->idleBiasa = host->idleBiasa;
    crew->idleKedip = host->idleKedip;
    crew->idleMangap = host->idleMangap;
    crew->jalanBiasa = host->jalanBiasa;
    crew->jalanKedip = host->jalanKedip;
    crew->jalanMangap = host->jalanMangap;
    // Set after `figure` has been assigned, as the skin and the idle animation are meant for that
    // figure.
    crew->SetFigureSkin(skin);
    crew->PlayIdleAnimation();
    crew->SetSortingLayer("floor-crew", 0);
    crew->isAnimating = false;
    member->SetLocalScale(hostObject.localScale());
    const Vector3 at = hostObject.localPosition();
    // Takes the host's height and depth but starts at the middle, x = 0, of the shared parent.
    member->SetLocalPosition({0.0f, at.y, at.z});
    // Added hidden; SetCrews and SpawnCrews decide through ShowCrews when the member appears.
    crew->SetActive(false);
    crews.push_back(crew);
}

void FloorManager::EnableCrews() { ShowCrews(true); }

void FloorManager::DisableCrews() { ShowCrews(false); }

// ---------------------------------------------------------------------------------------------
// Tutorial dimming and sounds

void FloorManager::ToggleTutorialOverlays(bool on) {
    // Dims the three parts together; the tutorial can also switch them one at a time through the
    // methods below.
    ToggleFloorOverlay(on);
    ToggleBaseOverlay(on);
    ToggleBuyButtonOverlay(on);
}

void FloorManager::ToggleFloorOverlay(bool on) { Show(floorOverlay, on); }

void FloorManager::ToggleBaseOverlay(bool on) { Show(baseOverlay, on); }

void FloorManager::ToggleBuyButtonOverlay(bool on) { Show(buyButtonOverlay, on); }

void FloorManager::PlayButtonSfx() {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
}

} // namespace lumo
