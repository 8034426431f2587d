/*
 * Runs the lucky wheel from the advertisement that earns a spin to the payment of the prize.
 * SpinWheel draws the slice first and writes it to the store; FixedUpdate then turns the wheels
 * through three phases that share idDuration and duration and end on that slice. After a short
 * pause GotReward starts the rest period and announces the prize, and ClaimReward pays it once. A
 * prize left unclaimed is read back by RestorePrize at the next Start. The rest time itself lives
 * in DataManager's save, and SetButtons derives the visible button from it and isRewarded.
 */
#include "rewards/SpinnerManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PreferenceKeys.h"
#include "notation/CurrencyDisplay.h"
#include "notation/NotationExtension.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/ParticleScript.h"
#include "presentation/SfxManager.h"
#include "rewards/DiamondManager.h"
#include "rewards/FreeMultiplierManager.h"
#include "rewards/SpinRewardItem.h"
#include "services/AdsLoader.h"
#include "services/RewardedAdRequest.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace lumo {
namespace {

constexpr int32_t kSecondsPerHour = 3600;
constexpr float kPulseScale = 1.2f;    // the earned spin button grows to this and back
constexpr float kPulseSeconds = 0.4f;  // one way of the pulse
constexpr float kCoinSeconds = 1.0f;   // the coin shower of a profit prize

// The kept prize's text: the slice's id, the profit it pays and whether its rest has started.
struct KeptPrize {
    int32_t slice = 0;
    double profit = 0.0;
    bool restStarted = false;
};

// Reads what KeepPrize writes: "3 1500 1" gives slice 3, a profit of 1500 and a started rest. Each
// number must be followed by a blank, and the end is tested before the character is read.
std::optional<KeptPrize> ReadKeptPrize(const std::string& text) {
    KeptPrize kept;
    const char* end = text.data() + text.size();
    const auto slice = std::from_chars(text.data(), end, kept.slice);
    if (slice.ec != std::errc{} || slice.ptr == end || *slice.ptr != ' ') return std::nullopt;
    const auto profit = std::from_chars(slice.ptr + 1, end, kept.profit);
    if (profit.ec != std::errc{} || profit.ptr == end || *profit.ptr != ' ') return std::nullopt;
    // std::from_chars also accepts "inf" and "nan", which must not reach the player's currency.
    if (!std::isfinite(kept.profit) || kept.profit < 0.0) return std::nullopt;
    const std::string_view rest(profit.ptr + 1, static_cast<size_t>(end - profit.ptr - 1));
    // Comparing the whole remainder also rejects trailing characters, so "3 1500 10" is malformed.
    if (rest != "0" && rest != "1") return std::nullopt;
    kept.restStarted = rest == "1";
    return kept;
}

} // namespace

SpinnerManager::~SpinnerManager() {
    // Cleared only when it still points here, so that a later instance that has taken over stays
    // registered.
    if (current == this) current = nullptr;
}

void SpinnerManager::Start() {
    current = this;
    SetButtons();
    // The first tick brings clock and buttons in line with the stored rest; if none is left, Tick
    // cancels its own repetition through DeactivateTimer.
    InvokeRepeating([this] { Tick(); }, 0.0f, 1.0f);
    DriveWheels(0.0f);
    // Comes after the tick is scheduled, because it may call ActivateTimer, which cancels and
    // reschedules it. The slices must already be in rewardItems, or the kept prize finds no match
    // and is dropped.
    RestorePrize();
}

void SpinnerManager::FixedUpdate() {
    if (isSpinning) RollingVelo();
}

void SpinnerManager::OnDestroy() {
    if (current == this) current = nullptr;
}

void SpinnerManager::AdsRewarded() {
    // The earned spin stays valid until StepRunOut clears it at the end of a spin.
    isRewarded = true;
    SetButtons();
}

void SpinnerManager::ConnectAdRequest(RewardedAdRequest& request) {
    request.onRewardedObtained.Connect([this] { AdsRewarded(); });
    if (showAdsButton == nullptr) return;
    // The click handler keeps this address, so the request must outlive the button's connection.
    RewardedAdRequest* asked = &request;
    showAdsButton->onClick.Connect([asked] {
        if (AdsLoader* ads = AdsLoader::Instance()) ads->LoadRewardedVideo(asked);
    });
}

bool SpinnerManager::IsRewardPopUpShown() const { return rewardPopUp != nullptr && rewardPopUp->activeInHierarchy(); }

bool SpinnerManager::IsSpinnerPopUpShown() const { return spinnerPopUp != nullptr && spinnerPopUp->activeInHierarchy(); }

// --- Buttons and the rest timer ---

void SpinnerManager::SetButtons() {
    // The pulse loops without end, so the old one is killed before a new one may start further
    // down.
    StopSpinButtonPulse();
    // Rest wins over everything: while it runs only the timer button shows. Otherwise isRewarded
    // chooses between the spin button and the advertisement button, so just one of the three is
    // active.
    const bool resting = RestRemaining() > 0;
    if (spinButton != nullptr) {
        spinButton->object().SetActive(isRewarded && !resting);
        spinButton->SetInteractable(true);
    }
    if (showAdsButton != nullptr) {
        showAdsButton->object().SetActive(!isRewarded && !resting);
        showAdsButton->SetInteractable(true);
    }
    if (timerButton != nullptr) timerButton->SetActive(resting);
    if (labelText != nullptr) labelText->SetText(resting ? kRestingLabel : kReadyLabel);
    if (isRewarded && spinButton != nullptr) {
        SceneTweens::Scale(spinButton->object(), kPulseScale, kPulseSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(true);
    }
}

void SpinnerManager::Tick() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    data->TickSpinnerTimePerSecond();
    // Read after the tick so that both clocks show the updated time, and so that the tick that
    // reaches 0 frees the buttons at once.
    const int32_t remaining = data->localSave.spinnerTimeRemainings;
    if (remaining <= 0) {
        DeactivateTimer();
        return;
    }
    const std::string shown = NotationExtension::LUMOShortTimeFormat(remaining);
    if (durationOverlay != nullptr) {
        durationOverlay->SetEnabled(true);
        durationOverlay->SetText(shown);
    }
    if (timerText != nullptr) timerText->SetText(shown);
}

void SpinnerManager::ActivateTimer() {
    // The rest is added before SetButtons runs, since SetButtons reads it to decide which button
    // to show.
    if (DataManager* data = DataManager::Instance()) data->AddSpinnerTime(kRestSeconds);
    // One repeating tick at a time: a second one would count the rest down twice as fast.
    CancelInvoke();
    InvokeRepeating([this] { Tick(); }, 0.0f, 1.0f);
    SetButtons();
}

void SpinnerManager::DeactivateTimer() {
    if (durationOverlay != nullptr) durationOverlay->SetEnabled(false);
    CancelInvoke();
    SetButtons();
}

void SpinnerManager::StopTimer() {
    // Touches only the stored time; the clocks and buttons follow when the next Tick finds no rest
    // left.
    if (DataManager* data = DataManager::Instance()) data->StopSpinnerTime();
}

// --- The draw ---

SpinRewardItem* SpinnerManager::PickReward(const std::vector<SpinRewardItem*>& items, float r) {
    // Walks the running sum of the weights. With chances 0.5, 0.3 and 0.2 and r = 0.6, the sums
    // 0.5 and 0.8 pick the second slice; a value equal to a sum belongs to the slice that reached
    // it.
    float sum = 0.0f;
    SpinRewardItem* lastWeighted = nullptr;
    for (SpinRewardItem* item : items) {
        if (item == nullptr) continue;
        sum += item->chance;
        if (item->chance > 0.0f) lastWeighted = item;
        if (r <= sum) return item;
    }
    // Chances of 1 in total can add up to a hair under 1 in floats; the draw still finds a slice.
    if (lastWeighted != nullptr) return lastWeighted;
    // Reached only when no slice has a positive weight; the last entry may itself be null, and
    // callers handle that.
    return items.empty() ? nullptr : items.back();
}

float SpinnerManager::SliceAngle(int32_t id, int32_t count) {
    // Slices are spaced evenly: id 2 of 8 lies at 90 degrees plus kSliceOffset. The count must not
    // be 0, which SpinWheel ensures by refusing an empty wheel.
    return 360.0f / static_cast<float>(count) * static_cast<float>(id) + kSliceOffset;
}

void SpinnerManager::RandomReward() {
    // A drawValue function, when set, replaces the random number and so decides the slice.
    const float r = drawValue ? drawValue() : DrawUniform();
    SpinRewardItem* item = PickReward(rewardItems, r);
    selectedReward = item;
    if (item != nullptr) SetReward(*item);
}

void SpinnerManager::SetReward(SpinRewardItem& item) {
    // Each prize kind fills a different subset of the texts, so leftovers of the previous prize
    // have to be hidden first.
    HidePrizeTexts();
    const std::string value = std::to_string(item.rewardValue);
    switch (item.rewardType) {
    case SpinRewardType::Multiplier:
        if (rewardImage != nullptr) rewardImage->SetSprite(multiplierSprite);
        ShowText(rewardDescriptionText, "3X Profit selama ");
        ShowText(rewardValueText, value);
        ShowText(rewardTypeText, "Jam");
        break;
    case SpinRewardType::Profit: {
        if (rewardImage != nullptr) rewardImage->SetSprite(profitSprite);
        ShowText(rewardDescriptionText, "Profit selama " + value + " jam sebesar");
        DataManager* data = DataManager::Instance();
        // The amount is fixed here, at the draw, and ClaimReward pays this same figure even if the
        // tower's earnings change meanwhile. Two hours are asked for as 7,200 seconds.
        profitReward = data != nullptr ? data->GetTowerGeneratedCurrencyInSeconds(item.rewardValue * kSecondsPerHour, false) : 0.0;
        if (rewardMoneyText != nullptr) {
            rewardMoneyText->object().SetActive(true);
            rewardMoneyText->SetDisplay(profitReward, false);
        }
        break;
    }
    case SpinRewardType::Diamond:
        if (rewardImage != nullptr) rewardImage->SetSprite(diamondSprite);
        ShowText(rewardValueText, value);
        ShowText(rewardTypeText, "Berlian");
        break;
    }
}

void SpinnerManager::HidePrizeTexts() {
    for (Label* label : {rewardDescriptionText, rewardValueText, rewardTypeText}) {
        if (label != nullptr) label->object().SetActive(false);
    }
    if (rewardMoneyText != nullptr) rewardMoneyText->object().SetActive(false);
}

void SpinnerManager::ShowText(Label* label, const std::string& text) {
    if (label == nullptr) return;
    label->object().SetActive(true);
    label->SetText(text);
}

float SpinnerManager::DrawUniform() {
    // Just past 1 as the open end, so that 1 itself can be drawn.
    std::uniform_real_distribution<float> unit(0.0f, std::nextafter(1.0f, 2.0f));
    // The clamp keeps a result that lands just above 1, or is rounded up to the open end, inside 0
    // to 1.
    return std::fmin(unit(random), 1.0f);
}

// --- The spin ---

void SpinnerManager::SpinWheel() {
    // A second call during a spin would redraw the prize under a turning wheel; an empty list
    // would make the later phases divide by 0.
    if (isSpinning || rewardItems.empty()) return;
    RandomReward();
    prizeWaiting = selectedReward != nullptr;
    // Kept from the draw on: the prize is paid even if the game ends before the wheel stops.
    if (prizeWaiting) KeepPrize(false);
    // duration is a countdown that each phase reloads for the next one, and idDuration says which
    // phase it belongs to.
    duration = kFullSpeedSeconds;
    idDuration = 0;
    for (Rigidbody2D* body : {rewardWheel, rewardPinWheel}) {
        if (body != nullptr) body->SetFixedRotation(false);
    }
    // From here FixedUpdate advances the phases and SpinRewardPin lets the pins click.
    isSpinning = true;
    if (spinButton != nullptr) spinButton->SetInteractable(false);
    StopSpinButtonPulse();
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySpinnerStartSfx();
}

void SpinnerManager::RollingVelo() {
    const int32_t id = selectedReward != nullptr ? selectedReward->id : 0;
    Log::Info("selected reward = " + std::to_string(id));
    const float dt = time().fixedDeltaTime;
    // A phase that ends hands over to the next within the same step.
    if (idDuration == 0) StepFullSpeed(dt);
    if (idDuration == 1) StepTravel(dt);
    if (idDuration == 2) StepRunOut(dt);
}

void SpinnerManager::StepFullSpeed(float dt) {
    DriveWheels(kFullSpeed);
    duration -= dt;
    if (duration > 0.0f) return;
    const int32_t id = selectedReward != nullptr ? selectedReward->id : 0;
    idDuration = 1;
    // The travel time in seconds is the slice's share of the circle: id 2 of 8 gives 0.25, so
    // higher ids travel longer before the run-out.
    duration = static_cast<float>(id) / static_cast<float>(rewardItems.size());
    Log::Info("duration = " + std::to_string(duration));
}

void SpinnerManager::StepTravel(float dt) {
    DriveWheels(kFullSpeed);
    duration -= dt;
    if (duration > kTravelOvershoot) return;
    DriveWheels(0.0f);
    const int32_t id = selectedReward != nullptr ? selectedReward->id : 0;
    // Fixed steps rarely end exactly on the wanted angle, so the wheels are set to it here. The
    // run-out then starts from the exact place of the slice.
    TurnWheelsTo(SliceAngle(id, static_cast<int32_t>(rewardItems.size())));
    duration = kRunOutSeconds;
    idDuration = 2;
}

void SpinnerManager::StepRunOut(float dt) {
    // From full speed down to 0 over the run-out: two whole turns, ending where the travel left it.
    DriveWheels(duration * kFullSpeed * 0.25f);
    duration -= dt;
    if (duration > 0.0f) return;
    DriveWheels(0.0f);
    isRewarded = false;
    isSpinning = false;
    // Marks the pause in which the wheel has stopped but the prize is not yet announced; GotReward
    // ends it.
    prizeComing = true;
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySpinnerEndSfx();
    StartRoutine(RewardAfterStop());
}

Routine SpinnerManager::RewardAfterStop() {
    co_await WaitSecondsUnscaled(kRewardDelay);
    GotReward();
}

void SpinnerManager::GotReward() {
    prizeComing = false;
    ActivateTimer();
    // The flag is rewritten only after the rest has been added, because RestorePrize takes a "1"
    // to mean that it need not start the rest itself.
    if (prizeWaiting) KeepPrize(true);
    onRewardObtained.Invoke();
}

// --- The prize ---

void SpinnerManager::ClaimReward() {
    // The claim button and the back key can both reach a prize panel on its way out: pay once.
    if (!prizeWaiting || selectedReward == nullptr) return;
    prizeWaiting = false;
    // The kept text goes before the payment, so that a later start finds no prize to pay a second
    // time.
    ForgetPrize();
    DataManager* data = DataManager::Instance();
    const int32_t value = selectedReward->rewardValue;
    switch (selectedReward->rewardType) {
    case SpinRewardType::Diamond:
        if (data != nullptr) data->AddDiamonds(value);
        if (diamondManager != nullptr) diamondManager->UpdateDisplay();
        break;
    case SpinRewardType::Profit:
        if (data != nullptr && data->localSave.primaryCurrency != nullptr) data->localSave.primaryCurrency->Add(profitReward);
        if (particleScript != nullptr) particleScript->StartGenerateParticle(kCoinSeconds);
        break;
    case SpinRewardType::Multiplier:
        if (multiplierManager != nullptr) multiplierManager->AddMultiplier(value * kSecondsPerHour);
        break;
    }
}

// --- The kept prize ---

void SpinnerManager::KeepPrize(bool restStarted) const {
    if (store == nullptr || selectedReward == nullptr) return;
    char profit[32];
    // std::to_chars ignores the locale and writes the shortest text that reads back as the same
    // double, at most 24 characters, so the buffer suffices. Slice 3 with 1500 before the rest
    // gives "3 1500 0".
    const auto written = std::to_chars(profit, profit + sizeof profit, profitReward);
    const std::string text = std::to_string(selectedReward->id) + " " + std::string(profit, written.ptr) + " " +
                             (restStarted ? "1" : "0");
    // A failed write is only logged: the prize can still be claimed in this run.
    if (!store->SetString(PreferenceKeys::PREF_WHEEL_PRIZE, text)) Log::Warning("The wheel's prize could not be kept");
}

void SpinnerManager::ForgetPrize() const {
    if (store != nullptr) store->DeleteKey(PreferenceKeys::PREF_WHEEL_PRIZE);
}

// A prize drawn in an earlier run and never claimed: set up as it was drawn (at the profit it was
// worth then), its rest started if that run ended before the wheel stopped, and shown once the
// scene allows.
void SpinnerManager::RestorePrize() {
    if (store == nullptr || !store->HasKey(PreferenceKeys::PREF_WHEEL_PRIZE)) return;
    const std::string text = store->GetString(PreferenceKeys::PREF_WHEEL_PRIZE);
    const std::optional<KeptPrize> kept = ReadKeptPrize(text);
    SpinRewardItem* item = nullptr;
    for (SpinRewardItem* slice : rewardItems) {
        // Malformed text leaves kept empty, so nothing matches and the prize is dropped below,
        // just as for an id no slice has.
        if (kept && slice != nullptr && slice->id == kept->slice) item = slice;
    }
    if (item == nullptr) {
        Log::Warning("The kept wheel prize \"" + text + "\" names no slice; it is dropped");
        ForgetPrize();
        return;
    }
    selectedReward = item;
    SetReward(*item);
    // Must follow SetReward, which has just computed the profit at today's pace; the kept amount
    // replaces it, and the label is written again to match.
    profitReward = kept->profit;
    if (rewardMoneyText != nullptr && item->rewardType == SpinRewardType::Profit) {
        rewardMoneyText->SetDisplay(profitReward, false);
    }
    prizeWaiting = true;
    if (!kept->restStarted) ActivateTimer();
    // Stored with the rest marked as started, so that yet another restart before the claim does
    // not add the rest again.
    KeepPrize(true);
    StartRoutine(ShowRestoredPrize());
}

Routine SpinnerManager::ShowRestoredPrize() {
    // A frame for the other screens of the start (the welcome back) to come up first.
    co_await WaitNextFrame();
    if (canShowRestoredPrize) co_await WaitUntil([this] { return canShowRestoredPrize(); });
    // Checked again because the wait can be long and the prize may no longer be open when it ends.
    if (HasPrizeWaiting()) onPrizeRestored.Invoke();
}

// --- The wheels ---

void SpinnerManager::ResetWheel() {
    for (Rigidbody2D* body : {rewardWheel, rewardPinWheel}) {
        if (body == nullptr) continue;
        body->object().SetLocalRotation(0.0f);
        // The body follows its object at the next step; until then it would still read the old angle.
        body->SetAngle(body->object().worldRotation());
        body->SetAngularVelocity(0.0f);
    }
}

void SpinnerManager::DriveWheels(float degreesPerSecond) {
    // Both bodies get the same speed, which keeps the pins in step with the slices; a missing body
    // is skipped.
    for (Rigidbody2D* body : {rewardWheel, rewardPinWheel}) {
        if (body != nullptr) body->SetAngularVelocity(degreesPerSecond);
    }
}

void SpinnerManager::TurnWheelsTo(float degrees) {
    for (Rigidbody2D* body : {rewardWheel, rewardPinWheel}) {
        if (body != nullptr) body->SetAngle(degrees);
    }
}

void SpinnerManager::StopSpinButtonPulse() {
    if (spinButton == nullptr) return;
    SceneTweens::Kill(spinButton->object());
    // Killing the tween can leave the button partway between 1 and kPulseScale, so its normal size
    // is restored by hand.
    spinButton->object().SetLocalScale({1.0f, 1.0f, 1.0f});
}

int32_t SpinnerManager::RestRemaining() const {
    const DataManager* data = DataManager::Instance();
    // Without a DataManager the wheel counts as rested, so the timer button stays hidden.
    return data != nullptr ? data->localSave.spinnerTimeRemainings : 0;
}

} // namespace lumo
