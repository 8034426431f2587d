/*
 * Plays the tower in fixed steps in place of a player: floors advance, stopped ones are tapped
 * after a delay, and money goes to one chosen target. Plan scores the purchases from Options by
 * the wait to afford them plus their payback time, and BuyWhileAffordable buys the target and
 * plans again until the next is out of reach. IncomeGain tries a purchase on the live records and
 * rolls it back, reusing host results while the epoch and the recorded floors still match.
 * AfterLoad must run before the first Step and after every load, because it sizes the per-floor
 * state.
 */
#include "devtools/SimBot.h"

#include "devtools/Simulator.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorCycle.h"
#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "notation/NotationExtension.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

SimBot::SimBot(DataManager& dataManager, uint64_t seed, float step, bool taps)
    : dm(dataManager), random(seed), fixedStep(step), tapping(taps) {}

void SimBot::AfterLoad() {
    ++epoch;
    hostGains.assign(dm.localSave.floors.size() + 1, HostGain{});
    // The baseline has to be taken from the loaded state, since Execute compares against it to
    // tell whether a purchase reached a milestone.
    milestones = MilestoneFingerprint();
    floorStates.assign(dm.localSave.floors.size(), FloorState{});
    // The reset leaves idleSince and tapDelay at zero, so a floor that waits after the load is
    // tapped on the first step, without a reaction time.
    for (size_t i = 0; i < floorStates.size(); ++i) floorStates[i].idle = FloorCycle::IdleAfterLoad(FloorAt(i));
    Plan();
}

void SimBot::Step(double second) {
    now = second;
    // Floors run first, so what they earn in this step can already be spent in it. A floor that
    // stops here is not tapped in the same step, because its delay is at least 0.3 seconds.
    StepFloors();
    if (tapping) TapIdleFloors();
    BuyWhileAffordable();
}

// The cheapest price dates from the last Plan, which runs after every load and purchase. It is
// infinite when nothing has a finite price, and the answer is then false.
bool SimBot::CanAffordSomething() const { return cheapestPrice <= Money(); }

double SimBot::Money() const { return dm.localSave.primaryCurrency->amount; }

Floor& SimBot::FloorAt(size_t i) const { return *dm.localSave.floors[i]; }

const Floor* SimBot::FloorOfOrder(int32_t order) const {
    for (const Floor* floor : dm.localSave.floors) {
        if (floor->order == order) return floor;
    }
    return nullptr;
}

void SimBot::StepFloors() {
    for (size_t i = 0; i < dm.localSave.floors.size(); ++i) {
        FloorState& state = floorStates[i];
        const FloorStepResult r = FloorCycle::Step(FloorAt(i), state.idle, fixedStep);
        if (r.becameIdle) {
            // The delay is drawn once per stop rather than on each check. The draws share one
            // seeded generator in tower order, so changing the order of the floors or adding a
            // draw changes the course of a seeded run.
            state.idleSince = now;
            // A person needs a moment to notice the studio stopped and tap it again.
            state.tapDelay = std::uniform_real_distribution<double>(0.3, 1.2)(random);
        }
    }
}

void SimBot::TapIdleFloors() {
    for (size_t i = 0; i < dm.localSave.floors.size(); ++i) {
        FloorState& state = floorStates[i];
        if (!state.idle || FloorAt(i).owned <= 0) continue;
        if (now - state.idleSince >= state.tapDelay) FloorCycle::Tap(FloorAt(i), state.idle);
    }
}

// The tower's money per second as the bot sees it: hosted floors run flat out, tapped ones lose
// the reaction time after every cycle.
double SimBot::FloorIncome(const Floor& floor) const {
    if (floor.owned <= 0) return 0.0;
    const double cycle = static_cast<double>(floor.Duration());
    const double perCycle = floor.GetGeneratedCurrency(true);
    if (FloorCycle::HostWorking(floor)) return perCycle / cycle;
    if (!tapping) return 0.0;
    // The 0.75 is the mean of the 0.3 to 1.2 second tap delay. A 3 second cycle that pays 30
    // counts as 30 / 3.75 = 8 per second, against 10 with a working host. For cycles of 0.2
    // seconds or less, one second's worth of revenue is counted per 1.75 seconds.
    const double period = cycle > 0.2 ? cycle + 0.75 : 1.75;
    return (cycle > 0.2 ? perCycle : perCycle / cycle) / period;
}

double SimBot::TowerIncome() const {
    double total = 0.0;
    for (const Floor* floor : dm.localSave.floors) total += FloorIncome(*floor);
    return total;
}

// A level that crosses no milestone of its floor or of the tower only adds one level's revenue,
// which needs no recalculation.
bool SimBot::CrossesNoMilestone(const Floor& floor) const {
    // An unopened floor has no revenue per level to go by, so it takes the full trial. This also
    // keeps IncomeGain from dividing by zero levels.
    if (floor.owned <= 0) return false;
    const int32_t next = floor.nextMilestone();
    if (next != 0 && floor.owned + 1 >= next) return false;
    const int32_t global = dm.nextGlobalMilestone();
    return global == 0 || dm.GetLowestFloorLevelAfterLevelUp(floor, floor.owned + 1) < global;
}

// The floors whose multipliers a purchase can change: a host level's targets, or the targets of
// the milestone a level reaches (every floor for a tower-wide one).
std::vector<Floor*> SimBot::Affected(const SimPurchase& p) {
    if (p.host) {
        const FloorHost* host = p.floorIndex < 0 ? dm.localSave.globalHost : FloorAt(static_cast<size_t>(p.floorIndex)).host;
        const FloorHostUpgrade* next = host->GetNextUpgrade();
        std::vector<Floor*> floors = next != nullptr && next->targetFloors ? *next->targetFloors : std::vector<Floor*>{};
        // The host's own floor may already be among the targets. The duplicate is harmless, since
        // IncomeOf counts a floor once.
        if (p.floorIndex >= 0) floors.push_back(&FloorAt(static_cast<size_t>(p.floorIndex)));
        return floors;
    }
    Floor& floor = FloorAt(static_cast<size_t>(p.floorIndex));
    const int32_t global = dm.nextGlobalMilestone();
    if (global != 0 && dm.GetLowestFloorLevelAfterLevelUp(floor, floor.owned + 1) >= global) {
        return dm.localSave.floors;
    }
    std::vector<Floor*> floors{&floor};
    // The latest unlock may belong to a lower level that was passed long ago, so it counts only
    // when its level is exactly the one being bought.
    if (const FloorUnlock* reached = floor.GetLatestUnlockOnLevel(floor.owned + 1);
        reached != nullptr && reached->level == floor.owned + 1) {
        floors.insert(floors.end(), reached->targetFloors.begin(), reached->targetFloors.end());
    }
    return floors;
}

double SimBot::IncomeOf(const std::vector<Floor*>& floors) const {
    double total = 0.0;
    for (size_t i = 0; i < floors.size(); ++i) {
        // A floor listed twice counts once.
        const auto here = floors.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::find(floors.begin(), here, floors[i]) == here) total += FloorIncome(*floors[i]);
    }
    return total;
}

// The gain in income of one purchase, tried on the real records and undone. Only the floors it can
// change are recalculated, and their multipliers are put back afterwards.
double SimBot::IncomeGain(const SimPurchase& p) {
    if (!p.host && CrossesNoMilestone(FloorAt(static_cast<size_t>(p.floorIndex)))) {
        const Floor& floor = FloorAt(static_cast<size_t>(p.floorIndex));
        // One more level adds an equal share of the present income: 10 levels that earn 50 per
        // second give a gain of 5.
        return FloorIncome(floor) / floor.owned;
    }
    if (const std::optional<double> kept = CachedHostGain(p)) return *kept;
    const std::vector<Floor*> affected = Affected(p);
    const double before = IncomeOf(affected);
    // Entries match affected by index. All of them are taken before anything changes, so a floor
    // listed twice stores its original multipliers both times and is restored correctly.
    saved.clear();
    for (const Floor* f : affected) saved.emplace_back(f->speedMultiplier, f->revenueMultiplier);
    FloorHost* host = p.floorIndex < 0 ? dm.localSave.globalHost : FloorAt(static_cast<size_t>(p.floorIndex)).host;
    Floor* floor = p.floorIndex < 0 ? nullptr : &FloorAt(static_cast<size_t>(p.floorIndex));
    const bool wasWorking = host->working;
    if (p.host) {
        host->level += 1;
        host->working = true;
    } else {
        floor->owned += 1;
    }
    // The multipliers depend on the raised level, so they are recalculated after it changes and
    // before the new income is read.
    for (Floor* f : affected) f->CalculateMultiplier();
    const double after = IncomeOf(affected);
    if (p.host) {
        host->level -= 1;
        host->working = wasWorking;
    } else {
        floor->owned -= 1;
    }
    for (size_t i = 0; i < affected.size(); ++i) {
        affected[i]->speedMultiplier = saved[i].first;
        affected[i]->revenueMultiplier = saved[i].second;
    }
    // This must follow the rollback: KeepHostGain records levels and working hosts from the live
    // records, and the trial's values would never match the real state later.
    if (p.host) KeepHostGain(p, affected, after - before);
    return after - before;
}

std::optional<double> SimBot::CachedHostGain(const SimPurchase& p) const {
    if (!p.host) return std::nullopt;
    const HostGain& kept = hostGains[static_cast<size_t>(p.floorIndex + 1)];
    if (kept.epoch != epoch) return std::nullopt;
    // A plain level purchase does not move the epoch, so the levels and working hosts the gain was
    // computed from are compared here one by one. A single difference discards the kept gain.
    for (size_t i = 0; i < kept.floors.size(); ++i) {
        if (kept.floors[i]->owned != kept.owned[i] || FloorCycle::HostWorking(*kept.floors[i]) != kept.working[i]) {
            return std::nullopt;
        }
    }
    return kept.gain;
}

void SimBot::KeepHostGain(const SimPurchase& p, const std::vector<Floor*>& affected, double gain) {
    HostGain& kept = hostGains[static_cast<size_t>(p.floorIndex + 1)];
    kept.epoch = epoch;
    kept.floors = affected;
    kept.owned.clear();
    kept.working.clear();
    for (const Floor* floor : affected) {
        kept.owned.push_back(floor->owned);
        kept.working.push_back(FloorCycle::HostWorking(*floor));
    }
    kept.gain = gain;
}

int64_t SimBot::MilestoneFingerprint() const {
    int64_t reached = dm.unlockedGlobalMilestoneCount();
    // Each count is folded in at its own place, in tower order. One tower-wide milestone and
    // floors with 2 and 0 give (1 * 31 + 2) * 31 + 0 = 1023.
    for (const Floor* floor : dm.localSave.floors) reached = reached * 31 + floor->unlockedMilestoneCount();
    return reached;
}

std::vector<SimPurchase> SimBot::Options() const {
    std::vector<SimPurchase> list;
    for (size_t i = 0; i < dm.localSave.floors.size(); ++i) {
        const Floor& floor = FloorAt(i);
        list.push_back({static_cast<int32_t>(i), false, FloorCycle::PurchasePrice(floor, 1)});
        // Hosts are offered only on opened floors and only while an upgrade is left. Affected and
        // IncomeGain rely on this, as they use the host of a host purchase without checking it.
        if (floor.owned > 0 && floor.host != nullptr && floor.host->GetNextUpgrade() != nullptr) {
            list.push_back({static_cast<int32_t>(i), true, floor.host->GetNextLevelUpPrice()});
        }
    }
    const FloorHost* global = dm.localSave.globalHost;
    if (dm.GetLowestFloorLevel() > 0 && global->GetNextUpgrade() != nullptr) {
        list.push_back({-1, true, global->GetNextLevelUpPrice()});
    }
    return list;
}

// Picks the purchase that pays back its price soonest, counting the wait to afford it.
void SimBot::Plan() {
    target.reset();
    const std::vector<SimPurchase> options = Options();
    // The cheapest price gets its own pass because the scoring loop below skips some purchases,
    // and an affordable one must count even if it is not worth buying.
    cheapestPrice = std::numeric_limits<double>::infinity();
    for (const SimPurchase& p : options) {
        if (std::isfinite(p.price)) cheapestPrice = std::min(cheapestPrice, p.price);
    }
    double best = std::numeric_limits<double>::infinity();
    // The small lower bound avoids a division by zero when the tower earns nothing. Waits then
    // become huge but stay comparable.
    const double income = std::max(TowerIncome(), 1e-9);
    for (const SimPurchase& p : options) {
        if (!std::isfinite(p.price)) continue;
        const double wait = std::max(0.0, p.price - Money()) / income;
        // A priced purchase scores its wait plus a positive payback time, so one that waits at least
        // as long as the best so far cannot beat it: its gain need not be tried.
        if (p.price > 0.0 && wait >= best) continue;
        const double gain = IncomeGain(p);
        if (gain <= 0.0 && p.price > 0.0) continue;
        // With 100 in hand and an income of 10, a price of 200 with a gain of 5 scores 10 + 40 =
        // 50. A price of 80 with a gain of 1 scores 0 + 80 = 80, so the bot saves for the dearer
        // one. A free purchase scores -1 and beats every priced one.
        const double score = p.price <= 0.0 ? -1.0 : wait + p.price / gain;
        if (score < best) {
            best = score;
            target = p;
        }
    }
}

void SimBot::BuyWhileAffordable() {
    // Each purchase changes money, prices and gains, so the plan is remade before the next.
    // Execute holds a reference into target and has to finish before Plan resets it. Cheaper
    // purchases are left alone while the target is out of reach.
    while (target && target->price <= Money()) {
        Execute(*target);
        Plan();
    }
}

void SimBot::Execute(const SimPurchase& p) {
    Buy(p);
    // A host level or a milestone reached changes what every host trial reads.
    const int64_t reached = MilestoneFingerprint();
    if (p.host || reached != milestones) ++epoch;
    milestones = reached;
}

void SimBot::Buy(const SimPurchase& p) {
    if (p.floorIndex < 0) {
        FloorCycle::HireGlobalHost(*dm.localSave.globalHost);
        Note("global host to level " + std::to_string(dm.localSave.globalHost->level));
        return;
    }
    Floor& floor = FloorAt(static_cast<size_t>(p.floorIndex));
    bool& floorIdle = floorStates[static_cast<size_t>(p.floorIndex)].idle;
    if (p.host) {
        FloorCycle::HireHost(floor, floorIdle);
        Note("floor " + std::to_string(floor.order) + " host to level " + std::to_string(floor.host->level));
        return;
    }
    FloorCycle::BuyLevels(floor, floorIdle, 1);
    if (floor.owned == 1) {
        // After a renovation a floor can be opened again. emplace does not overwrite, so the time
        // of the very first opening stays.
        firstPurchaseOfFloor.emplace(floor.order, now);
        Note("floor " + std::to_string(floor.order) + " opened");
    }
    if (!onLevelBought.empty()) onLevelBought.Invoke(floor.order);
}

void SimBot::Note(const std::string& what) {
    if (timeline == nullptr) return;
    timeline->push_back({now, what + " (" + NotationExtension::LUMOTowerFormat(Money()) + " left)"});
}

} // namespace lumo
