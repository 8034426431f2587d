/*
 * Shows the rating and what a renovation would bring, and carries out two ways to gain stars:
 * renovating, or paying diamonds. Both change the local save of the DataManager, looked up afresh
 * on each call, and only log a warning when there is none. A renovation changes the save first,
 * then announces it, then redraws the tower and the rating from it. The diamond path ends in
 * OnDiamondNotEnough or OnGotRating.
 */
#include "renovation/PrestigeDebug.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Renovation.h"
#include "notation/NotationExtension.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "renovation/WholeStars.h"
#include "tower/TowerManager.h"

#include <cmath>
#include <string>

namespace lumo {

void PrestigeDebug::Start() { UpdateDisplay(); }

void PrestigeDebug::UpdateDisplay() {
    const DataManager* dm = Data();
    if (dm == nullptr || prestigeDisplay == nullptr) return;
    // Whole stars only: 12.9 stars read 12.
    const double whole = WholeStars::Held(dm->localSave.currentRatings);
    prestigeDisplay->SetText("RATING\n<size=200%>" + NotationExtension::LUMOTowerRatingFormat(whole) + "</size>");
}

void PrestigeDebug::SetText() {
    const DataManager* dm = Data();
    if (dm == nullptr || body == nullptr) return;
    // The total at the last renovation plus this run's money: 500 before and 200 since give 700.
    const double lifetimeMoney = dm->localSave.moneyTotalsOnLastPrestige + RunMoney(*dm);
    body->SetText("Total Revenue selama bermain:\n" + NotationExtension::LUMOTowerFormat(lifetimeMoney) +
                  "\nSaat reset akan mendapatkan:\n" +
                  NotationExtension::LUMOTowerRatingFormat(
                      WholeStars::Added(dm->localSave.currentRatings, dm->RenovationStars(plainBonusMultiplier))) +
                  " Rating");
}

void PrestigeDebug::Prestige(float bonusMultiplier) {
    DataManager* dm = Data();
    if (dm == nullptr) {
        Log::Warning("PrestigeDebug: no game state service; nothing was renovated");
        return;
    }
    Renovation::Renovate(*dm, bonusMultiplier);
    // Raised once the save has changed but before the tower reloads, and also when there is no
    // tower manager.
    onRenovated();
    if (towerManager != nullptr) {
        towerManager->LoadGame();
        // Bound to the reset records, the floors are drawn afresh as at a start, so none goes on
        // showing the levels of the run that was given up.
        towerManager->ResetState();
        towerManager->CheckOwnedFloor();
        towerManager->UpdateCurrencyText();
    }
    UpdateDisplay();
}

void PrestigeDebug::UseDiamond(int32_t diamondCost) {
    DataManager* dm = Data();
    if (dm == nullptr) {
        Log::Warning("PrestigeDebug: no game state service; no stars for diamonds");
        return;
    }
    if (ratingEarnedText != nullptr) {
        // Worked out before the stars are added below, because the gain is measured against the
        // rating held now. The text is set even when the diamonds then fall short.
        const double added = WholeStars::Added(dm->localSave.currentRatings, dm->GetNextPrestigeRatings());
        ratingEarnedText->SetText("<sprite name=\"rating_star\"> " + NotationExtension::LUMOTowerRatingFormat(added) + "!");
    }
    if (!dm->HaveSomeDiamonds(diamondCost)) {
        OnDiamondNotEnough();
        return;
    }
    dm->SpendDiamond(diamondCost);
    // Read once, before the totals change, so all three grow by the same amount.
    const double stars = dm->GetNextPrestigeRatings();
    LocalSave& save = dm->localSave;
    // Counted as stars received for money: the next renovation gives that many fewer.
    save.lifetimeRatingsEarned += stars;
    save.currentRatings += stars;
    save.lifetimeRatingWithoutPrestige += stars;
    save.moneyTotalsOnLastDiamondPrestige += RunMoney(*dm);
    OnGotRating();
}

DataManager* PrestigeDebug::Data() { return DataManager::Instance(); }

double PrestigeDebug::RunMoney(const DataManager& dm) {
    // A missing currency record counts as no money earned.
    const Currency* money = dm.localSave.primaryCurrency;
    return money != nullptr ? money->totalAmount : 0.0;
}

} // namespace lumo
