#include "economy/FloorCycle.h"

#include "economy/Currency.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Floors faster than this pay once a second instead of once a cycle.
constexpr float kFastestCycle = 0.2f;
// The timer sums the fixed steps in double, and 0.02 has no exact binary value: fifty steps add up to
// just under one second. A time counts as reached when the timer is within this share of one step
// of it, so a cycle ends on the step that reaches its time and not on the one after.
constexpr double kStepSlack = 0.01;
// The step itself is a float, off from the step meant by up to one part in 2^24; over a cycle of
// hours that shortfall outgrows the share of one step above.
constexpr double kStepRounding = 1.0 / 16777216.0;

// The whole cycles in `timer`, counting a timer just short of a cycle's end as having reached it.
int64_t CyclesReached(double timer, double cycle, double slack) {
    return static_cast<int64_t>((timer + slack) / cycle);
}

// What is left of `timer` past `cycles` whole cycles; none when it fell just short of their end.
double RemainderPast(double timer, double cycle, int64_t cycles) {
    const double rest = timer - static_cast<double>(cycles) * cycle;
    return rest > 0.0 ? rest : 0.0;
}

FloorStepResult StepNormal(Floor& floor, bool& idle, double cycle, double slack) {
    FloorStepResult result;
    const int64_t cycles = CyclesReached(floor.timer, cycle, slack);
    if (cycles <= 0) return result;
    floor.timer = RemainderPast(floor.timer, cycle, cycles);
    if (!FloorCycle::HostWorking(floor)) {
        floor.timer = 0.0;
        idle = true;
        result.becameIdle = true;
    }
    for (int64_t i = 0; i < cycles; ++i) {
        result.credited += floor.GetGeneratedCurrency(true);
        floor.Generate();
    }
    result.finishedCycle = cycles > 0;
    return result;
}

FloorStepResult StepFast(Floor& floor, bool& idle, double cycle, double slack) {
    FloorStepResult result;
    if (floor.timer + slack < 1.0) return result;
    if (!FloorCycle::HostWorking(floor)) {
        idle = true;
        result.becameIdle = true;
    }
    // The part beyond one second is dropped.
    floor.timer = 0.0;
    result.credited = floor.GetGeneratedCurrency(true) / cycle;
    if (floor.generatedCurrency != nullptr) floor.generatedCurrency->Add(result.credited);
    result.finishedCycle = true;
    return result;
}

// LevelUp pays and recalculates every floor; setting the host to work is the hire's own part.
bool Hire(FloorHost& host) {
    if (!host.LevelUp()) return false;
    host.working = true;
    return true;
}

} // namespace

bool FloorCycle::HostWorking(const Floor& floor) {
    return floor.host != nullptr && floor.host->level > 0 && floor.host->working;
}

FloorStepResult FloorCycle::Step(Floor& floor, bool& idle, float delta) {
    if (idle) return {};
    floor.timer += static_cast<double>(delta);
    const double cycle = static_cast<double>(floor.Duration());
    const double slack = static_cast<double>(delta) * kStepSlack + cycle * kStepRounding;
    return cycle > static_cast<double>(kFastestCycle) ? StepNormal(floor, idle, cycle, slack) : StepFast(floor, idle, cycle, slack);
}

FloorTap FloorCycle::Tap(Floor& floor, bool& idle) {
    FloorTap tap;
    if (floor.owned <= 0) return tap;
    // The timer keeps its value (normally 0), so a full cycle follows.
    idle = false;
    tap.started = true;
    if (floor.host != nullptr && floor.host->level > 0 && !floor.host->working) {
        floor.host->working = true;
        tap.wokeHost = true;
    }
    return tap;
}

FloorPurchase FloorCycle::BuyLevels(Floor& floor, bool& idle, int32_t amount) {
    FloorPurchase purchase;
    if (IsGift(floor)) {
        // No payment, no recalculation, no event; one level whatever the amount.
        floor.owned = 1;
        purchase.bought = true;
        purchase.gift = true;
    } else {
        purchase.bought = floor.Buy(amount);
    }
    // Counted from the level reached, so the gift opens floor 1 whatever the amount asked.
    purchase.opened = floor.owned - amount <= 0;
    if (purchase.opened) purchase.tap = Tap(floor, idle);
    return purchase;
}

bool FloorCycle::HireHost(Floor& floor, bool& idle) {
    if (floor.host == nullptr || !Hire(*floor.host)) return false;
    idle = false;
    return true;
}

bool FloorCycle::HireGlobalHost(FloorHost& host) { return Hire(host); }

bool FloorCycle::IdleAfterLoad(const Floor& floor) {
    const bool hired = floor.host != nullptr && floor.host->level > 0;
    return hired ? false : floor.timer <= 0.0;
}

bool FloorCycle::IsGift(const Floor& floor) { return floor.order == 1 && floor.owned == 0; }

double FloorCycle::PurchasePrice(const Floor& floor, int32_t amount) {
    return IsGift(floor) ? 0.0 : floor.GetTotalCostForNextBuy(amount);
}

int32_t FloorCycle::MaxBuyAmount(const Floor& floor) {
    const double p = static_cast<double>(floor.priceMultiplier);
    const double money = floor.buyWithCurrency != nullptr ? floor.buyWithCurrency->amount : 0.0;
    const float oneMinusP = 1.0f - floor.priceMultiplier;
    // Solves the geometric price sum for the level count. With p = 2, owned = 0, initialPrice = 10
    // and 75 in money, x is 8.5, its base-2 logarithm about 3.09, and the result 3 levels for 70.
    const double x = std::pow(p, floor.owned) - money * (static_cast<double>(oneMinusP) / floor.initialPrice);
    const double levels = std::floor(std::log(x) / std::log(p) - floor.owned);
    // The cap keeps the cast within int32_t, and a NaN or infinite result counts as 0.
    const int32_t n = std::isfinite(levels) && levels > 0 ? static_cast<int32_t>(std::min(levels, 2.0e9)) : 0;
    // Gives 1 even when not one level is affordable, so the caller still has to let CanBuy or Buy
    // decide.
    return n == 0 ? 1 : n;
}

} // namespace lumo
