#pragma once
#include "platform/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class Currency;
class FloorHost;
class FloorUnlock;
class Multiplier;
class TowerEconomy;

// One studio floor of the tower: its level, its cycle and every price and revenue rule. Authored,
// owned by the RecordSet, shared by reference and changed in place; the multiplier lists and the
// two derived multipliers are rebuilt by every load. The tower-wide state it reads (boost, stars,
// paid multiplier) comes from the TowerEconomy the loading DataManager binds it to.
class Floor {
public:
    double GetTotalCostForNextBuy(int32_t amount) const;
    bool CanBuy(int32_t amount) const;
    bool Buy(int32_t amount);
    double GetGeneratedCurrency(bool withFreeMultiplier) const;
    void Generate();
    double GetCurrencyGeneratedPerSecond() const;

    void RegisterMultiplier(Multiplier* m);
    void AddUnlock(FloorUnlock* unlock) { floorUnlocks.push_back(unlock); }
    void ClearMilestone() { floorUnlocks.clear(); }
    void ClearMultiplier() { floorMultiplier.clear(); }
    void ResetMultiplier();
    void CalculateMultiplier();

    int32_t GetNextMilestoneAtLevel(int32_t level) const;
    int32_t GetPreviousMilestoneAtLevel(int32_t level) const;
    FloorUnlock* GetLatestUnlockOnLevel(int32_t level) const; // nullptr without milestones
    int32_t GetLatestUnlockIdOnLevel(int32_t level) const;
    int32_t unlockedMilestoneCount() const;
    int32_t nextMilestone() const;
    int32_t previousMilestone() const;

    // The effective cycle time; setting it stores the base cycle time.
    float Duration() const { return _duration / speedMultiplier; }
    void SetDuration(float seconds) { _duration = seconds; }
    float BaseDuration() const { return _duration; }
    bool Generating() const { return timer > 0.0; }
    bool hasHost() const { return host != nullptr; }

    std::string name;        // the studio's display name
    std::string background;  // studio picture (not saved)
    std::string icon;        // icon (not saved)
    std::string greyIcon;    // icon while not owned (not saved)
    std::string description; // designer's note
    Color color;
    Currency* generatedCurrency = nullptr; // where production is credited
    Currency* buyWithCurrency = nullptr;   // what levels are paid from
    int32_t id = 0;                        // stable identity
    int32_t order = 0;                     // position in the tower, 1 = lowest studio
    double initialPrice = 0.0;             // price of the first level
    double initialRevenue = 0.0;           // revenue of one level in one cycle
    float priceMultiplier = 0.0f;          // growth of the level price; never exactly 1
    int32_t owned = 0;                     // levels bought; 0 = not open yet
    // Seconds into the running cycle; 0 = none running. Summed in double: a float sum of 0.02 s steps
    // drifts by up to a few hundredths of a second a minute at the long cycles' magnitudes.
    double timer = 0.0;
    FloorHost* host = nullptr;
    std::vector<FloorUnlock*> floorUnlocks;   // own milestones, ascending level
    std::vector<Multiplier*> floorMultiplier; // everything acting on this floor, registration order
    double revenueMultiplier = 0.0;           // derived by CalculateMultiplier
    float speedMultiplier = 0.0f;             // derived by CalculateMultiplier
    int32_t hideFlags = 0;                    // engine flag word, stored and restored unchanged
    TowerEconomy* economy = nullptr;          // the tower it belongs to; bound by every load, not saved

private:
    float _duration = 0.0f; // base cycle time in seconds, before speed factors
};

} // namespace lumo
