/*
 * Prices a floor's levels, sells them and works out what a cycle earns. A purchase raises the
 * level, takes the money and asks the bound tower to recalculate every floor, so that the speed
 * and revenue factors read by the earning methods match the new level. Those factors are stored
 * and hold until the next recalculation, while the x3 boost is asked of the tower at each call.
 * Milestone questions are passed to Milestones with the floor's own list.
 */
#include "economy/Floor.h"

#include "economy/Currency.h"
#include "economy/EconomyServices.h"
#include "economy/FiniteAmount.h"
#include "economy/Milestones.h"
#include "economy/Multiplier.h"

#include <cmath>

namespace lumo {
namespace {

// Below this effective cycle time, further factors go to revenue instead of speed.
constexpr float kFastestCycle = 0.2f;

} // namespace

double Floor::GetTotalCostForNextBuy(int32_t amount) const {
    // Geometric sum of the next `amount` level prices. The precisions are part of the rule: powers in
    // 64-bit, (1 - p) in 32-bit; p = 1 gives NaN, which no comparison accepts.
    const double p = static_cast<double>(priceMultiplier);
    // With p = 2, 3 levels owned and 2 asked for, the powers are 8 and 32, so the result is (8 -
    // 32) / -1 = 24 first-level prices: 8 for the fourth level plus 16 for the fifth.
    const double from = std::pow(p, owned);
    const double to = std::pow(p, static_cast<double>(owned) + amount);
    const float oneMinusP = 1.0f - priceMultiplier;
    return (from - to) / static_cast<double>(oneMinusP) * initialPrice;
}

bool Floor::CanBuy(int32_t amount) const {
    return amount > 0 && buyWithCurrency != nullptr && GetTotalCostForNextBuy(amount) <= buyWithCurrency->amount;
}

bool Floor::Buy(int32_t amount) {
    const double price = GetTotalCostForNextBuy(amount);
    // Written as a negated <= so that a NaN price is refused; price > amount would be false for
    // NaN and let the purchase through.
    if (buyWithCurrency == nullptr || !(price <= buyWithCurrency->amount)) return false;
    // The unlock is recognised by the level still being 0, so this has to run before the level
    // goes up.
    if (owned == 0 && economy != nullptr) economy->ReportFloorUnlock(order);
    owned = SaturatingSum(owned, amount);
    buyWithCurrency->amount = FiniteSum(buyWithCurrency->amount, -price);
    if (economy != nullptr) economy->CalculateAllFloorMultipliers();
    return true;
}

double Floor::GetGeneratedCurrency(bool withFreeMultiplier) const {
    const double revenue = revenueMultiplier * (initialRevenue * owned);
    const bool boosted = withFreeMultiplier && economy != nullptr && economy->ProfitBoostRunning();
    return revenue * (boosted ? 3.0 : 1.0);
}

void Floor::Generate() {
    if (owned > 0 && generatedCurrency != nullptr) generatedCurrency->Add(GetGeneratedCurrency(true));
}

double Floor::GetCurrencyGeneratedPerSecond() const {
    return GetGeneratedCurrency(true) / static_cast<double>(_duration / speedMultiplier);
}

void Floor::RegisterMultiplier(Multiplier* m) {
    floorMultiplier.push_back(m);
    CalculateMultiplier();
}

void Floor::ResetMultiplier() {
    speedMultiplier = 1.0f;
    revenueMultiplier = 1.0;
}

void Floor::CalculateMultiplier() {
    ResetMultiplier();
    // Registration order decides the split between speed and revenue. A base cycle of 0.5 s with
    // three x2 factors goes 0.5, 0.25, 0.125 s: the first two raise the speed, the third finds
    // 0.125 below the limit and doubles revenue.
    for (const Multiplier* m : floorMultiplier) {
        if (!m->Unlocked()) continue;
        if (m->Kind() == MultiplierKind::RatingUpgrade) {
            revenueMultiplier *= static_cast<double>(m->multiplier);
        } else if (_duration / speedMultiplier >= kFastestCycle) {
            // The factor that crosses the line still goes to speed in full.
            speedMultiplier *= m->multiplier;
        } else {
            revenueMultiplier *= static_cast<double>(m->multiplier);
        }
    }
    if (economy == nullptr) return;
    revenueMultiplier *= economy->RatingBonus();
    revenueMultiplier *= economy->PaidMultiplier();
}

int32_t Floor::GetNextMilestoneAtLevel(int32_t level) const { return Milestones::NextAt(floorUnlocks, level); }
int32_t Floor::GetPreviousMilestoneAtLevel(int32_t level) const { return Milestones::PreviousAt(floorUnlocks, level); }
FloorUnlock* Floor::GetLatestUnlockOnLevel(int32_t level) const { return Milestones::LatestUnlockAt(floorUnlocks, level); }
int32_t Floor::GetLatestUnlockIdOnLevel(int32_t level) const { return Milestones::LatestUnlockIdAt(floorUnlocks, level); }
int32_t Floor::unlockedMilestoneCount() const { return Milestones::UnlockedCount(floorUnlocks, owned); }
int32_t Floor::nextMilestone() const { return Milestones::NextAt(floorUnlocks, owned); }
int32_t Floor::previousMilestone() const { return Milestones::PreviousAt(floorUnlocks, owned); }

} // namespace lumo
