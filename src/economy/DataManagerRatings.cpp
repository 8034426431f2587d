// Ratings (stars): the rating multiplier, stars for a renovation, the forecast and the renovation.
#include "economy/DataManager.h"

#include "economy/Currency.h"
#include "economy/FiniteAmount.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "platform/JsonNumbers.h"
#include "platform/Log.h"

#include <cmath>

namespace lumo {
namespace {

// Converts lifetime money into stars, forecasts when a renovation becomes worthwhile and carries
// the renovation out. Stars grow with the square root of money, so four times the money gives
// twice the stars, and those already received are subtracted. Bonus stars are tracked apart in
// lifetimeRatingBonus, so they never reduce what money can still earn. Prestige takes its gain
// from the same helper as RenovationStars, resets the run, reapplies the table bonuses and saves.
constexpr double kStarsScale = 150.0;       // stars earned by 10^15 Rupiah of lifetime money
constexpr double kMoneyUnit = 1e15;
constexpr float kForecastStep = 3600.0f;    // the forecast tries whole hours
constexpr float kForecastHorizon = 604800.0f; // and gives up after seven days
constexpr double kTutorialRenovationStars = 50.0;

} // namespace

// Adds to ratingMultiplier without resetting it, so the base share must be set beforehand and a
// second call would count the same multipliers twice.
void DataManager::CalculateRatingMultipliers() {
    for (const Multiplier* m : ratingMultipliers) {
        if (m->Unlocked()) ratingMultiplier += static_cast<double>(m->multiplier);
    }
}

// With 4e15 of lifetime money the formula gives 150 * 2 = 300; a player holding 120 stars, 20 of
// them bonus, has received 100 and gets 200. The result is not rounded.
double DataManager::GetNextPrestigeRatings() const {
    const double lifetime = localSave.moneyTotalsOnLastPrestige + localSave.primaryCurrency->totalAmount;
    const double received = localSave.currentRatings - localSave.lifetimeRatingBonus;
    return kStarsScale * std::sqrt(lifetime / kMoneyUnit) - received;
}

DataManager::RenovationGain DataManager::GainOfRenovation(float bonusMultiplier) const {
    const bool tutorial = services.tutorial != nullptr && services.tutorial->isTutorial();
    const double stars = tutorial ? 0.0 : GetNextPrestigeRatings();
    // The tutorial's stars are booked wholly as bonus, so they don't count as received for money.
    // Otherwise 200 earned stars with a factor of 0.5 bring a bonus of 100.
    const double bonus = tutorial ? kTutorialRenovationStars : stars * static_cast<double>(bonusMultiplier);
    return RenovationGain{stars, bonus};
}

double DataManager::RenovationStars(float bonusMultiplier) const {
    // Summed exactly as Prestige sums it, so a promise made from it never misses by a rounding.
    const RenovationGain gain = GainOfRenovation(bonusMultiplier);
    return gain.stars + gain.bonus;
}

double DataManager::GetNextPrestigeRatingsInSeconds(int32_t seconds) {
    forecastedRevenue = std::fabs(GetTowerGeneratedCurrencyInSeconds(seconds, false));
    const double lifetime = localSave.moneyTotalsOnLastPrestige + localSave.primaryCurrency->totalAmount;
    const double received = localSave.currentRatings - localSave.lifetimeRatingBonus;
    // The forecast money is added inside the root; stars worked out separately for it and summed
    // would come out too high.
    return kStarsScale * std::sqrt((lifetime + forecastedRevenue) / kMoneyUnit) - received;
}

// Inverts the star formula for one star more than received: with 149 received the goal is 150, a
// share of 1, so 1e15 of lifetime money. The result is zero or negative once enough has been
// earned.
double DataManager::GetMinimumRevenueToGetRating() {
    expectedRatingMinimum = localSave.currentRatings - localSave.lifetimeRatingBonus + 1.0;
    const double share = expectedRatingMinimum / kStarsScale;
    expectedRevenueMinimum = share * share * kMoneyUnit - localSave.moneyTotalsOnLastPrestige;
    return expectedRevenueMinimum - localSave.primaryCurrency->totalAmount;
}

void DataManager::CheckForRatingForecast() {
    // A player who never renovated has no goal to reach: with no stars, 0 >= 0 would otherwise
    // cancel a notice that was never planned.
    if (localSave.currentRatings <= 0.0) return;
    currentNextRating = GetNextPrestigeRatings();
    expectedRating = localSave.currentRatings * 0.5;
    // With 200 stars held the goal is 100, so a renovation worth 80 starts the forecast.
    if (currentNextRating < expectedRating) {
        StartRatingForecast();
    } else if (services.notifications != nullptr) {
        // A renovation is already worth half the stars held: nothing to announce.
        services.notifications->CancelTimeToPrestigeNotif();
    }
}

void DataManager::StartRatingForecast() {
    if (localSave.currentRatings <= 0.0) return;
    forecastInterval = 0.0f;
    isForecasting = true;
    while (true) {
        currentNextRating = GetNextPrestigeRatings();
        expectedRating = localSave.currentRatings * 0.5;
        forecastInterval += kForecastStep;
        forecastedRating = GetNextPrestigeRatingsInSeconds(static_cast<int32_t>(forecastInterval));
        // Tested before the goal, so a goal first met beyond the horizon is dropped. Hour 168
        // equals the horizon and is still tried; hour 169 ends the loop, which bounds it.
        if (forecastInterval > kForecastHorizon) {
            Log::Info("Notif more than 7 days");
            if (services.notifications != nullptr) services.notifications->CancelTimeToPrestigeNotif();
            break;
        }
        if (forecastedRating >= expectedRating) {
            Log::Info("Time to achieve rating " + FormatJsonDouble(expectedRating) + " = " +
                      FormatJsonInt(static_cast<int64_t>(forecastInterval)));
            if (services.notifications != nullptr) {
                services.notifications->ScheduleTimeToPrestigeNotif(static_cast<int32_t>(forecastInterval));
            }
            break;
        }
    }
    isForecasting = false;
}

void DataManager::Prestige(float bonusMultiplier) {
    ratingMultiplier = INIT_RATING_MULTIPLIER;
    // Must be computed before the lines below change the bonus and money totals it reads.
    const RenovationGain gain = GainOfRenovation(bonusMultiplier);
    localSave.lifetimeRatingBonus += gain.bonus;
    // Banks this run's money before totalAmount is zeroed, so lifetime money is unchanged by the
    // renovation.
    localSave.moneyTotalsOnLastPrestige += localSave.primaryCurrency->totalAmount;
    localSave.timeSinceLastPrestige = GetCurrentTime();
    localSave.totalPrestige += 1;
    if (services.analytics != nullptr) services.analytics->LogRenovasiEvent(localSave.totalPrestige);
    localSave.AddRatings(gain.stars + gain.bonus);
    localSave.lastPlay = 0;
    localSave.primaryCurrency->amount = 0.0;
    localSave.primaryCurrency->totalAmount = 0.0;
    localSave.globalHost->level = 0;
    for (Floor* floor : localSave.floors) {
        floor->owned = 0;
        floor->timer = 0.0;
        floor->host->level = 0;
        floor->host->working = false;
        floor->ResetMultiplier();
        floor->CalculateMultiplier();
    }
    // Follows the floor reset, which would wipe the free levels granted here, and the added stars,
    // which decide the milestones reached.
    ApplyRatingUpgrade();
    SaveLocalData();
}

void DataManager::ApplyRatingUpgrade() {
    if (!tables.ratingUpgrades.has_value() || tables.ratingUpgrades->empty()) return;
    int32_t skin = 0;
    int32_t rowNumber = 0;
    for (const RatingUpgradeData& row : ratingUpgradesData.rows) {
        // Counted before the milestone test, so analytics gets the row's position in the table,
        // starting at 1, even when earlier rows are skipped.
        ++rowNumber;
        if (row.milestone > localSave.currentRatings) continue;
        if (services.analytics != nullptr) services.analytics->LogRatingBonusEvent(rowNumber);
        if (row.type == 2) {
            // Builds on the base share that Prestige has just restored.
            ratingMultiplier += static_cast<double>(row.effect);
        } else if (row.type == 3) {
            Floor* floor = FloorOfOrder(row.floororder);
            // Levels from several rows for one floor add up, and the sum saturates instead of
            // overflowing.
            if (floor != nullptr) floor->owned = SaturatingSum(floor->owned, TruncatedInt32(row.effect));
        } else if (row.type == 4) {
            skin = static_cast<int32_t>(row.effect) - 1;
        }
    }
    if (services.skinChanger != nullptr) {
        services.skinChanger->ChangeSkin(skin, true);
    } else {
        Log::Info("DataManager: no tower skin changer yet; skin " + std::to_string(skin) + " waits for the next load");
    }
}

} // namespace lumo
