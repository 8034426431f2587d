/*
 * Offers the earnings made during an absence and settles how they are multiplied and paid. Start
 * and OnEventRaised open the panel under a shared condition; from there a plain close or a granted
 * offer runs through HidePopUp. Without a multiplication that leads straight to
 * PlayClosingSequence; with one, isMultiplySuccess holds the coins back until ClaimReward has
 * credited profitMultiplied. The single amount was credited at loading, so the claim pays only the
 * extra part. PlayClosingSequence sets the data manager's timePassed to 0, so whatever shows or
 * logs the absence has to run before it.
 */
#include "rewards/WelcomeBackUIManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "notation/CurrencyDisplay.h"
#include "platform/JsonNumbers.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"
#include "presentation/ParticleScript.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/TutorialHooks.h"

namespace lumo {
namespace {

// Null when the object is in no scene or the scene has no engine; HidePopUp then skips the
// animation.
TweenManager* TweensOf(const SceneObject& object) {
    Scene* scene = object.scene();
    Engine* engine = scene != nullptr ? scene->engine() : nullptr;
    return engine != nullptr ? &engine->tweens() : nullptr;
}

bool ShownInScene(const SceneObject* panel) { return panel != nullptr && panel->activeInHierarchy(); }

// A part of zero or less adds nothing, which is how TimeAwayText leaves out empty units.
void AppendPart(std::string& text, int32_t amount, const char* word) {
    if (amount > 0) text += std::to_string(amount) + word;
}

} // namespace

void WelcomeBackUIManager::Start() {
    // A missing phone stack counts as an empty one, so it does not block the offer.
    const bool offer = WelcomeBackCondition() &&
                       (phoneUIPopUp == nullptr || phoneUIPopUp->CurrentlyShownPopUps().empty());
    if (offer) {
        onHasSave();
        hasSave = true;
    }
    // The tutorial waits for this flag before it decides whether to present its step.
    checkDataFinished = true;
}

// Unlike Start, this leaves hasSave and checkDataFinished alone, and it also holds the offer back
// while the tutorial layer is shown. The base class handler runs last whether or not the offer was
// made.
void WelcomeBackUIManager::OnEventRaised() {
    const size_t phoneCount = phoneUIPopUp != nullptr ? phoneUIPopUp->CurrentlyShownPopUps().size() : 0;
    const DataManager* dm = Data();
    Log::Info("phone ui popup = " + std::to_string(phoneCount));
    Log::Info("time passed = " + std::to_string(dm != nullptr ? dm->timePassed : 0));
    Log::Info("offline revenue = " + FormatJsonDouble(OfflineProfit()));
    const bool tutorialShown = tutorialCanvasShown && tutorialCanvasShown();
    if (WelcomeBackCondition() && phoneCount == 0 && !tutorialShown) onHasSave();
    GameEventListener::OnEventRaised();
}

bool WelcomeBackUIManager::WelcomeBackCondition() const {
    const DataManager* dm = Data();
    return dm != nullptr && ConditionHolds(dm->hasSaves, dm->primaryCurrencyGeneratedWhileOffline, dm->timePassed);
}

bool WelcomeBackUIManager::IsWelcomeBackUIShown() const { return ShownInScene(welcomeBackUI); }

bool WelcomeBackUIManager::IsMultiplyPopUpShown() const { return ShownInScene(multiplyPopUp); }

void WelcomeBackUIManager::SetWelcomeText() {
    const double profit = OfflineProfit();
    const DataManager* dm = Data();
    // Without a profit above zero the time away is taken as 0 too, so the panel shows an empty
    // time text and zero amounts.
    const int32_t away = profit > 0.0 && dm != nullptr ? dm->timePassed : 0;
    if (timeText != nullptr) timeText->SetText(TimeAwayText(away));
    const double shown = profit > 0.0 ? profit : 0.0;
    Show(moneyText, shown);
    Show(moneyTextX2, shown * 2.0);
    Show(moneyTextX5, shown * 5.0);
    // The new texts are measured now, so the panel is laid out around them as it opens.
    if (welcomeBackUI != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(*welcomeBackUI);
}

void WelcomeBackUIManager::ProfitX2() {
    // Once multiplied, the panel is on its way out: the earnings are doubled once.
    if (isMultiplySuccess) return;
    DataManager* dm = Data();
    const double profit = OfflineProfit();
    // The x1 was credited at loading; the offer adds the second one.
    profitMultiplied = profit;
    // A missing data manager is answered like a shortage of diamonds: nothing is charged and the
    // panel stays open.
    if (dm == nullptr || !dm->HaveSomeDiamonds(diamondCost)) {
        OnDiamondNotEnough.Invoke();
        return;
    }
    dm->SpendDiamond(diamondCost);
    // Must be set before HidePopUp, which reads it to choose the result panel over the coins. It
    // also stops a second press from charging again.
    isMultiplySuccess = true;
    // The result shows the total while the claim pays the difference: for a profit of 100 it reads
    // 200 and ClaimReward adds 100.
    Show(moneyResultText, profit * 2.0);
    HidePopUp();
}

void WelcomeBackUIManager::ShowAd() {
    // Captured before the advertisement starts, because ProfitX5 works out its credit from this
    // copy.
    profitWhileOffline = OfflineProfit();
    Log::Info("log-profit before ads = " + FormatJsonDouble(profitWhileOffline));
    if (!rewardedAdLoaded || !rewardedAdLoaded()) return;
    // Cleared before asking, so a reward that arrives while the request is made still counts.
    watchedAd = false;
    onBeginWatchAd.Invoke();
}

// Asks for the advertisement without the loaded check that ShowAd makes.
void WelcomeBackUIManager::ShowVideoNetworkAd() {
    profitWhileOffline = OfflineProfit();
    Log::Info("log-profit before ads = " + FormatJsonDouble(profitWhileOffline));
    watchedAd = false;
    onBeginWatchAd.Invoke();
}

// Only notes the reward; the multiplication happens in CloseAd, so on this path the reward has to
// arrive before the close.
void WelcomeBackUIManager::GetRewardFromAd() { watchedAd = true; }

void WelcomeBackUIManager::GetRewardFromVideoNetworkAd() {
    // The second network reports only a finished view, so the reward is also the close.
    watchedAd = true;
    CloseAd();
}

void WelcomeBackUIManager::CloseAd() {
    if (watchedAd) {
        ProfitX5();
        return;
    }
    onNotFinishWatchAd.Invoke();
}

// With 100 earned offline, 400 is kept for the claim and the result panel reads 500.
void WelcomeBackUIManager::ProfitX5() {
    // The x1 was credited at loading; the advertisement adds four more.
    profitMultiplied = profitWhileOffline * 4.0;
    isMultiplySuccess = true;
    Show(moneyResultText, OfflineProfit() * 5.0);
    HidePopUp();
}

// Credits the extra at once instead of leaving it to ClaimReward, and does not set
// isMultiplySuccess itself.
void WelcomeBackUIManager::DebugProfitX5() {
    const double extra = profitWhileOffline * 4.0;
    if (DataManager* dm = Data(); dm != nullptr && dm->localSave.primaryCurrency != nullptr) {
        dm->localSave.primaryCurrency->Add(extra);
    }
    Log::Info("log-profit after ads = " + FormatJsonDouble(profitWhileOffline) + " x 4 = " + FormatJsonDouble(extra));
    HidePopUp();
}

// Starts the panel's exit and decides what follows without waiting for the animation: the result
// panel or the closing coins begin while the old panel is still leaving.
void WelcomeBackUIManager::HidePopUp() {
    // Read before the tween below turns the bar to 0, since FinishLeaving has to put this angle
    // back.
    const float topBarRotation = topBar != nullptr ? topBar->localRotation() : 0.0f;
    TweenManager* tweens = welcomeBackUI != nullptr ? TweensOf(*welcomeBackUI) : nullptr;
    if (tweens == nullptr) {
        // Outside a live scene nothing animates: the panel is gone at once.
        FinishLeaving(topBarRotation);
    } else {
        if (topBar != nullptr) {
            SceneObject* bar = topBar;
            tweens->To([bar] { return bar->localRotation(); }, [bar](float r) { bar->SetLocalRotation(r); }, 0.0f,
                       kStraightenSeconds)
                .SetUpdate(true)
                .SetTarget(bar);
        }
        SceneObject* panel = welcomeBackUI;
        // The slide waits kLeaveDelay (0.1 s), by which time the bar's 0.05 s turn is over, and
        // then takes another 0.1 s. Only y is written; x and z are read afresh at each step.
        tweens->To([panel] { return panel->localPosition().y; },
                   [panel](float y) {
                       Vector3 p = panel->localPosition();
                       p.y = y;
                       panel->SetLocalPosition(p);
                   },
                   kLeaveDistance, kLeaveSeconds)
            .SetEase(Ease::InQuad)
            .SetDelay(kLeaveDelay)
            .SetUpdate(true)
            .SetTarget(panel)
            .OnComplete([this, topBarRotation] { FinishLeaving(topBarRotation); });
    }
    // A granted multiplication shows its result first; the coins follow the claim.
    if (isMultiplySuccess) {
        // Returning here keeps the data manager's timePassed, which the closing sequence still
        // needs after the claim to choose its length.
        onMultiplySuccess.Invoke();
        return;
    }
    const DataManager* dm = Data();
    const int32_t away = dm != nullptr ? dm->timePassed : 0;
    Log::Info("DataManager Time Passed = " + std::to_string(away));
    Log::Info("Welcome Time Passed = " + std::to_string(away));
    PlayClosingSequence();
}

// Credits the extra amount, then clears the flag and the amount, so a repeated call adds 0 and a
// later offer can be multiplied again.
void WelcomeBackUIManager::ClaimReward() {
    if (DataManager* dm = Data(); dm != nullptr && dm->localSave.primaryCurrency != nullptr) {
        dm->localSave.primaryCurrency->Add(profitMultiplied);
    }
    if (parentPopUp != nullptr) parentPopUp->HidePopUpToBottom(ItemOf(multiplyPopUp));
    isMultiplySuccess = false;
    profitMultiplied = 0.0;
    PlayClosingSequence();
}

// The remainder is taken before the division, so each unit counts only what the larger ones leave.
// For 93,784 seconds: 1 day, then 7,384 / 3,600 = 2 hours, 184 / 60 = 3 minutes and 4 seconds,
// giving "1 Hari 2 Jam 3 Menit 4 Detik".
std::string WelcomeBackUIManager::TimeAwayText(int32_t seconds) {
    constexpr int32_t kDay = 86'400;
    constexpr int32_t kHour = 3'600;
    constexpr int32_t kMinute = 60;
    std::string text;
    AppendPart(text, seconds / kDay, " Hari ");
    AppendPart(text, seconds % kDay / kHour, " Jam ");
    AppendPart(text, seconds % kHour / kMinute, " Menit ");
    AppendPart(text, seconds % kMinute, " Detik");
    return text;
}

// Each limit belongs to the shorter shower: 1,800 seconds gives 0.75 and 1,801 gives 1.
float WelcomeBackUIManager::CoinShowerSeconds(int32_t secondsAway) {
    if (secondsAway <= 1'800) return 0.75f;
    if (secondsAway <= 21'600) return 1.0f;
    if (secondsAway <= 86'400) return 2.0f;
    return 3.0f;
}

DataManager* WelcomeBackUIManager::Data() { return DataManager::Instance(); }

double WelcomeBackUIManager::OfflineProfit() {
    const DataManager* dm = Data();
    return dm != nullptr ? dm->primaryCurrencyGeneratedWhileOffline : 0.0;
}

// The slide ended kLeaveDistance away, so the panel is moved back to the origin for its next
// opening.
void WelcomeBackUIManager::FinishLeaving(float topBarRotation) {
    if (parentPopUp != nullptr) parentPopUp->HidePopUp(ItemOf(welcomeBackUI));
    if (topBar != nullptr) topBar->SetLocalRotation(topBarRotation);
    if (welcomeBackUI != nullptr) welcomeBackUI->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void WelcomeBackUIManager::PlayClosingSequence() {
    DataManager* dm = Data();
    // Copied before the data manager's value is cleared below; the shower's length and the
    // particle script both use this copy. Without a data manager it is 0, which gives the shortest
    // shower.
    timePassed = dm != nullptr ? dm->timePassed : 0;
    const float length = CoinShowerSeconds(timePassed);
    if (particleScript != nullptr) {
        particleScript->timePassed = timePassed;
        particleScript->StartGenerateParticle(length);
    }
    // This absence has been shown; the next resume measures a new one.
    if (dm != nullptr) dm->timePassed = 0;
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    // Waits as long as the shower lasts, so the tutorial does not start over the coins.
    if (tutorial != nullptr && tutorial->isTutorial()) StartRoutine(InitiateTutorialAfter(length));
}

Routine WelcomeBackUIManager::InitiateTutorialAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // Checked after the wait, so the callback that counts is the one set at that moment.
    if (tutorialInitiate) tutorialInitiate();
}

PopUpItem* WelcomeBackUIManager::ItemOf(SceneObject* panel) {
    return panel != nullptr ? panel->GetComponent<PopUpItem>() : nullptr;
}

void WelcomeBackUIManager::Show(CurrencyDisplay* display, double amount) {
    if (display != nullptr) display->SetDisplay(amount, false);
}

} // namespace lumo
