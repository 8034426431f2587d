/*
 * Keeps the boost's display in step with the remaining time held in the game state. Start,
 * OnEnable and AddMultiplier schedule a repeating Tick, which takes off a second, redraws the
 * panel and cancels the schedule once nothing remains. The ticking flag keeps those three entry
 * points from scheduling twice.
 */
#include "rewards/FreeMultiplierManager.h"

#include "economy/DataManager.h"
#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lumo {
namespace {

int32_t Remaining() {
    const DataManager* dm = DataManager::Instance();
    // Missing game state counts as no time left.
    return dm != nullptr ? dm->localSave.multiplierTimeRemainings : 0;
}

} // namespace

void FreeMultiplierManager::Start() {
    begun = true;
    SetIconActive(Remaining() > 0);
    StartTicking();
}

void FreeMultiplierManager::OnEnable() {
    // Does nothing until Start has run, since Start does its own scheduling. Later it resumes the
    // step only if time remains.
    if (begun && Remaining() > 0) StartTicking();
}

void FreeMultiplierManager::AddMultiplier(int32_t seconds) {
    if (Remaining() <= 0) StartTicking();
    if (DataManager* dm = DataManager::Instance()) dm->AddMultiplierTime(seconds);
    SetIconActive(Remaining() > 0);
}

void FreeMultiplierManager::Tick() {
    DataManager* dm = DataManager::Instance();
    if (dm == nullptr) return;
    dm->TickMultiplierTimePerSecond();
    // Read after the second is taken off, so the step that uses up the last second already shows
    // the idle panel.
    const int32_t remaining = dm->localSave.multiplierTimeRemainings;
    if (remaining <= 0) {
        ShowIdle();
        StopTicking();
        return;
    }
    ShowRunning(remaining, dm->localSave.multiplierTimeTotals);
}

void FreeMultiplierManager::StopTimer() {
    if (DataManager* dm = DataManager::Instance()) dm->StopMultiplierTime();
}

void FreeMultiplierManager::StartTicking() {
    // One step at a time: a second schedule would take two seconds off every second.
    if (ticking) return;
    // Records whether a schedule was really made; if not, the flag stays false and a later call
    // can try again.
    ticking = static_cast<bool>(InvokeRepeating([this] { Tick(); }, 0.0f, kTickSeconds));
}

void FreeMultiplierManager::StopTicking() {
    CancelInvoke();
    ticking = false;
}

void FreeMultiplierManager::SetIconActive(bool active) {
    // Remembered even without an animator, so IconActive() still answers.
    iconActive = active;
    if (iconAnimator) iconAnimator(active);
}

void FreeMultiplierManager::ShowIdle() {
    if (durationOverlay != nullptr) durationOverlay->SetEnabled(false);
    if (bodyText != nullptr) bodyText->SetText(noMultiplier);
    if (timerBar != nullptr) timerBar->SetActive(false);
    if (buttonText != nullptr) buttonText->SetText(getMultiplier);
}

void FreeMultiplierManager::ShowRunning(int32_t remaining, int32_t totals) {
    const std::string clock = NotationExtension::LUMOShortTimeFormat(remaining);
    if (durationOverlay != nullptr) {
        durationOverlay->SetEnabled(true);
        durationOverlay->SetText(clock);
    }
    if (bodyText != nullptr) bodyText->SetText(activeMultiplier);
    if (timerText != nullptr) timerText->SetText(clock);
    if (timerBar != nullptr) timerBar->SetActive(true);
    // Single precision, like the bar's own fill amount.
    const float share = totals > 0 ? static_cast<float>(remaining) / static_cast<float>(totals) : 0.0f;
    // With 45 of 180 seconds left the bar is a quarter full. A total of zero gives an empty bar
    // instead of a division by zero.
    if (timerProgressBar != nullptr) timerProgressBar->SetFillAmount(share);
    if (buttonText != nullptr) buttonText->SetText(addMultiplier);
}

} // namespace lumo
