#include "devtools/Simulator.h"

#include "devtools/ScratchStore.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorCycle.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "economy/Multiplier.h"
#include "notation/NotationExtension.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace lumo {
namespace {

constexpr int64_t kSimulationEpoch = 1798761600; // 2027-01-01, any fixed start will do
constexpr double kHour = 3600.0;

// One simulated play session: the game state, the floors' idle flags and the bot's plans.
class SimRun {
public:
    SimRun(const GameData& data, const SimOptions& simOptions)
        : options(simOptions), clock(kSimulationEpoch), random(simOptions.seed),
          dm(*scratch.store, clock, data.tables) {
        data.records.BindTo(dm.localSave);
        dm.Start();
        floorStates.assign(dm.localSave.floors.size(), FloorState{});
        for (size_t i = 0; i < floorStates.size(); ++i) floorStates[i].idle = FloorCycle::IdleAfterLoad(FloorAt(i));
        tapping = options.strategy != "no-taps";
    }

    SimResult Run() {
        const auto steps = static_cast<int64_t>(std::llround(options.hours * kHour / static_cast<double>(options.fixedStep)));
        const auto stepsPerHour = static_cast<int64_t>(std::llround(kHour / static_cast<double>(options.fixedStep)));
        const double stepsPerSecond = static_cast<double>(stepsPerHour) / kHour;
        Plan();
        for (int64_t step = 1; step <= steps; ++step) {
            // Counted in whole steps so the clock does not drift with the 32-bit step.
            now = static_cast<double>(step) / stepsPerSecond;
            StepFloors();
            if (tapping) TapIdleFloors();
            BuyWhileAffordable();
            if (step % stepsPerHour == 0) result.renovationStars.emplace_back(now, dm.GetNextPrestigeRatings());
        }
        result.simulatedSeconds = now;
        return std::move(result);
    }

private:
    struct Purchase {
        int32_t floorIndex = -1; // -1: the global host
        bool host = false;       // a host level, else one floor level
        double price = 0.0;
    };

    Floor& FloorAt(size_t i) { return *dm.localSave.floors[i]; }
    double Money() const { return dm.localSave.primaryCurrency->amount; }

    void StepFloors() {
        for (size_t i = 0; i < dm.localSave.floors.size(); ++i) {
            FloorState& state = floorStates[i];
            const FloorStepResult r = FloorCycle::Step(FloorAt(i), state.idle, options.fixedStep);
            if (r.becameIdle) {
                state.idleSince = now;
                // A person needs a moment to notice the studio stopped and tap it again.
                state.tapDelay = std::uniform_real_distribution<double>(0.3, 1.2)(random);
            }
        }
    }

    void TapIdleFloors() {
        for (size_t i = 0; i < dm.localSave.floors.size(); ++i) {
            FloorState& state = floorStates[i];
            if (!state.idle || FloorAt(i).owned <= 0) continue;
            if (now - state.idleSince >= state.tapDelay) FloorCycle::Tap(FloorAt(i), state.idle);
        }
    }

    // The tower's money per second as the bot sees it: hosted floors run flat out, tapped ones
    // lose the reaction time after every cycle.
    double FloorIncome(const Floor& floor) const {
        if (floor.owned <= 0) return 0.0;
        const double cycle = static_cast<double>(floor.Duration());
        const double perCycle = floor.GetGeneratedCurrency(true);
        if (FloorCycle::HostWorking(floor)) return perCycle / cycle;
        if (!tapping) return 0.0;
        const double period = cycle > 0.2 ? cycle + 0.75 : 1.75;
        return (cycle > 0.2 ? perCycle : perCycle / cycle) / period;
    }

    double TowerIncome() const {
        double total = 0.0;
        for (const Floor* floor : dm.localSave.floors) total += FloorIncome(*floor);
        return total;
    }

    // A level that crosses no milestone of its floor or of the tower only adds one level's revenue,
    // which needs no recalculation.
    bool CrossesNoMilestone(const Floor& floor) const {
        if (floor.owned <= 0) return false;
        const int32_t next = floor.nextMilestone();
        if (next != 0 && floor.owned + 1 >= next) return false;
        const int32_t global = dm.nextGlobalMilestone();
        return global == 0 || dm.GetLowestFloorLevelAfterLevelUp(floor, floor.owned + 1) < global;
    }

    // The floors whose multipliers a purchase can change: a host level's targets, or the targets of
    // the milestone a level reaches (every floor for a tower-wide one).
    std::vector<Floor*> Affected(const Purchase& p) {
        if (p.host) {
            const FloorHost* host = p.floorIndex < 0 ? dm.localSave.globalHost : FloorAt(static_cast<size_t>(p.floorIndex)).host;
            const FloorHostUpgrade* next = host->GetNextUpgrade();
            std::vector<Floor*> floors = next != nullptr && next->targetFloors ? *next->targetFloors : std::vector<Floor*>{};
            if (p.floorIndex >= 0) floors.push_back(&FloorAt(static_cast<size_t>(p.floorIndex)));
            return floors;
        }
        Floor& floor = FloorAt(static_cast<size_t>(p.floorIndex));
        const int32_t global = dm.nextGlobalMilestone();
        if (global != 0 && dm.GetLowestFloorLevelAfterLevelUp(floor, floor.owned + 1) >= global) {
            return dm.localSave.floors;
        }
        std::vector<Floor*> floors{&floor};
        if (const FloorUnlock* reached = floor.GetLatestUnlockOnLevel(floor.owned + 1);
            reached != nullptr && reached->level == floor.owned + 1) {
            floors.insert(floors.end(), reached->targetFloors.begin(), reached->targetFloors.end());
        }
        return floors;
    }

    double IncomeOf(const std::vector<Floor*>& floors) const {
        double total = 0.0;
        for (size_t i = 0; i < floors.size(); ++i) {
            // A floor listed twice counts once.
            if (std::find(floors.begin(), floors.begin() + static_cast<std::ptrdiff_t>(i), floors[i]) ==
                floors.begin() + static_cast<std::ptrdiff_t>(i)) {
                total += FloorIncome(*floors[i]);
            }
        }
        return total;
    }

    // The gain in income of one purchase, tried on the real records and undone. Only the floors it
    // can change are recalculated, and their multipliers are put back afterwards.
    double IncomeGain(const Purchase& p) {
        if (!p.host && CrossesNoMilestone(FloorAt(static_cast<size_t>(p.floorIndex)))) {
            const Floor& floor = FloorAt(static_cast<size_t>(p.floorIndex));
            return FloorIncome(floor) / floor.owned;
        }
        const std::vector<Floor*> affected = Affected(p);
        const double before = IncomeOf(affected);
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
        return after - before;
    }

    std::vector<Purchase> Options() {
        std::vector<Purchase> list;
        for (size_t i = 0; i < dm.localSave.floors.size(); ++i) {
            const Floor& floor = FloorAt(i);
            list.push_back({static_cast<int32_t>(i), false, FloorCycle::PurchasePrice(floor, 1)});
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
    void Plan() {
        target.reset();
        double best = std::numeric_limits<double>::infinity();
        const double income = std::max(TowerIncome(), 1e-9);
        for (const Purchase& p : Options()) {
            if (!std::isfinite(p.price)) continue;
            const double gain = IncomeGain(p);
            if (gain <= 0.0 && p.price > 0.0) continue;
            const double wait = std::max(0.0, p.price - Money()) / income;
            const double score = p.price <= 0.0 ? -1.0 : wait + p.price / gain;
            if (score < best) {
                best = score;
                target = p;
            }
        }
    }

    void BuyWhileAffordable() {
        while (target && target->price <= Money()) {
            Execute(*target);
            Plan();
        }
    }

    void Execute(const Purchase& p) {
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
            result.firstPurchaseOfFloor[floor.order] = now;
            Note("floor " + std::to_string(floor.order) + " opened");
        }
    }

    void Note(const std::string& what) {
        result.timeline.push_back({now, what + " (" + NotationExtension::LUMOTowerFormat(Money()) + " left)"});
    }

    SimOptions options;
    ManualClock clock;
    std::mt19937_64 random;
    ScratchStore scratch;
    DataManager dm;
    struct FloorState {
        bool idle = true;       // waits for a tap
        double idleSince = 0.0; // when it stopped
        double tapDelay = 0.0;  // the bot's reaction time to that stop
    };
    std::vector<FloorState> floorStates; // per floor, in tower order
    std::optional<Purchase> target; // what the bot saves up for
    std::vector<std::pair<float, double>> saved; // multipliers put aside while a purchase is tried
    bool tapping = true;
    double now = 0.0;
    SimResult result;
};

} // namespace

Simulator::Simulator(const GameData& gameData, SimOptions simOptions) : game(gameData), options(std::move(simOptions)) {}

SimResult Simulator::Run() { return SimRun(game, options).Run(); }

const std::vector<std::string>& Simulator::Strategies() {
    static const std::vector<std::string> names{"default", "no-taps"};
    return names;
}

} // namespace lumo
