#pragma once
#include "platform/scene/Reaction.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

class DataManager;
class Floor;
struct SimEvent;

// One purchase the bot can make: a level of a floor, or a level of a floor's host or the roof's.
struct SimPurchase {
    int32_t floorIndex = -1; // -1: the global host
    bool host = false;       // a host level, else one floor level
    double price = 0.0;
};

// The player's hands on the tower while the game is open: runs the floors' fixed step, taps
// studios that stopped after a human reaction time (unless told not to) and buys, one level at a
// time, whatever pays back its price soonest. It plays through the floor rules the play screen
// uses (FloorCycle) on the game state service's records. Owned by the simulator's run.
class SimBot {
public:
    SimBot(DataManager& dm, uint64_t seed, float fixedStep, bool tapping);

    // The game was loaded (a start, a return, a renovation): the floors' running or waiting state
    // comes from the load, and the plan is made afresh.
    void AfterLoad();
    // One fixed step of play at calendar second `now`: the floors, the taps, the purchases.
    void Step(double now);

    // Whether something the player could buy is affordable now.
    bool CanAffordSomething() const;
    double Money() const;
    Floor& FloorAt(size_t i) const;
    // The floor of this order; null when the tower has none.
    const Floor* FloorOfOrder(int32_t order) const;

    std::map<int32_t, double> firstPurchaseOfFloor; // floor order -> second of its first level ever
    std::vector<SimEvent>* timeline = nullptr;      // what the bot bought; null: not kept
    Reaction<int32_t> onLevelBought;                // a floor level was bought: the floor's order

private:
    void StepFloors();
    void TapIdleFloors();
    double FloorIncome(const Floor& floor) const;
    double TowerIncome() const;
    bool CrossesNoMilestone(const Floor& floor) const;
    std::vector<Floor*> Affected(const SimPurchase& p);
    double IncomeOf(const std::vector<Floor*>& floors) const;
    double IncomeGain(const SimPurchase& p);
    std::vector<SimPurchase> Options() const;
    void Plan();
    void BuyWhileAffordable();
    void Execute(const SimPurchase& p);
    void Buy(const SimPurchase& p);
    void Note(const std::string& what);
    // The milestones reached, tower-wide and per floor, as one number that changes when any does.
    int64_t MilestoneFingerprint() const;
    // A host level's gain, kept while nothing it reads has changed.
    std::optional<double> CachedHostGain(const SimPurchase& p) const;
    void KeepHostGain(const SimPurchase& p, const std::vector<Floor*>& affected, double gain);

    struct FloorState {
        bool idle = true;       // waits for a tap
        double idleSince = 0.0; // when it stopped
        double tapDelay = 0.0;  // the bot's reaction time to that stop
    };

    DataManager& dm;
    std::mt19937_64 random;
    float fixedStep;
    bool tapping;
    double now = 0.0;
    std::vector<FloorState> floorStates;          // per floor, in tower order
    std::optional<SimPurchase> target;            // what the bot saves up for
    double cheapestPrice = 0.0;                   // the lowest price of anything buyable now
    std::vector<std::pair<float, double>> saved;  // multipliers put aside while a purchase is tried

    // A host level's trial reads the milestones and host levels reached (the epoch), and the levels
    // and working hosts of the floors it changes; while those stand, its gain is the same number.
    struct HostGain {
        uint64_t epoch = 0;        // 0: none kept
        std::vector<Floor*> floors; // the floors the trial recalculated
        std::vector<int32_t> owned; // their levels then
        std::vector<bool> working;  // and whether their hosts worked
        double gain = 0.0;
    };
    std::vector<HostGain> hostGains;  // per floor index + 1; 0 = the global host
    uint64_t epoch = 1;               // moves on at every load, host level and milestone reached
    int64_t milestones = -1;          // MilestoneFingerprint at the last purchase
};

} // namespace lumo
