#pragma once
#include "economy/BalanceTables.h"
#include "economy/EconomyServices.h"
#include "economy/LocalSave.h"
#include "platform/scene/Reaction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class Clock;
class Floor;
class FloorUnlock;
class Multiplier;
class PreferenceStore;
struct PreferenceWrite;

// The game state service: owns the save record, loads it and builds the economy model from the
// balance tables, credits the time away, keeps the clock, diamonds, boost and wheel timers and the
// rating rules, and writes the save. One per game, reachable through Instance(); the play scene
// owns it through a DataManagerComponent, which drives Start, StepPlayTime and StepSkinRoutine.
// The floor and host records it loads are bound to it as their TowerEconomy.
class DataManager final : public TowerEconomy {
public:
    DataManager(PreferenceStore& store, const Clock& clock, BalanceTexts tables);
    ~DataManager() override;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // The single instance; nullptr when none exists. A second one warns and does not take over.
    static DataManager* Instance();

    // Lifecycle, driven by the scene: first activation, every frame, every frame while a skin waits.
    void Start();
    void StepPlayTime(float deltaSeconds);
    void StepSkinRoutine();
    bool skinRoutinePending() const { return skinPending; }

    // Persistence.
    int64_t GetCurrentTime() const;
    void LoadLocalData();
    // Writes the save; false when the store refused it (a full disk, a lock held by another
    // program). The state and the stored texts are then as they were, and the next save tries again.
    bool SaveLocalData();
    // Whether the last save failed; the two reactions fire only when this changes, so a run of
    // failed autosaves tells the player once.
    bool savesFailing() const { return saveFailing; }
    Reaction<> onSaveFailing;               // the first failed save after a good one
    Reaction<> onSaveRecovered;             // the first good save after failed ones

    // Economy.
    void CalculateAllFloorMultipliers() override;
    double GetTowerGeneratedCurrencyInSeconds(int32_t seconds, bool withHost);
    void TimeJump(int32_t seconds);
    void AddPaidMultiplier(double value);
    void ReportFloorUnlock(int32_t floorOrder) override; // the first purchase of a floor, for analytics
    bool ProfitBoostRunning() const override { return localSave.multiplierTimeRemainings > 0; }
    double RatingBonus() const override { return localSave.currentRatings * ratingMultiplier + 1.0; }
    double PaidMultiplier() const override { return localSave.paidMultiplier; }

    // Diamonds. None of these saves.
    bool HaveSomeDiamonds(int32_t value) const { return localSave.ownedDiamond >= value; }
    void SpendDiamond(int32_t value);
    void AddDiamonds(int32_t value) { localSave.ownedDiamond += value; }

    // The x3 boost and the lucky-wheel countdown, in whole seconds.
    void AddMultiplierTime(int32_t time);
    void TickMultiplierTimePerSecond();
    void StopMultiplierTime();
    void AddSpinnerTime(int32_t time);
    void ReduceSpinnerTime(int32_t time);
    void TickSpinnerTimePerSecond();
    void StopSpinnerTime();

    // Tower-wide levels and global milestones.
    int32_t GetLowestFloorLevel() const;
    int32_t GetLowestFloorLevelAfterLevelUp(const Floor& floorTarget, int32_t levelUp) const;
    int32_t unlockedGlobalMilestoneCount() const;
    int32_t nextGlobalMilestone() const;
    int32_t previousGlobalMilestone() const;
    int32_t GetPreviousGlobalFloorMilestoneAtLevel(int32_t level) const;
    FloorUnlock* GetLatestGlobalFloorUnlockOnLevel(int32_t level) const;
    const std::vector<FloorUnlock*>& globalFloorUnlock() const { return globalUnlocks; }

    // Ratings and renovation.
    void RegisterRatingMultipliers(Multiplier* m) { ratingMultipliers.push_back(m); }
    void ClearRatingMultipliers() { ratingMultipliers.clear(); }
    void CalculateRatingMultipliers();
    double GetNextPrestigeRatings() const;
    // The stars a renovation with this bonus factor adds to those held, as Prestige adds them
    // (the tutorial's renovation brings its fixed stars whatever the factor).
    double RenovationStars(float bonusMultiplier) const;
    double GetNextPrestigeRatingsInSeconds(int32_t seconds);
    double GetMinimumRevenueToGetRating();
    void CheckForRatingForecast();
    void StartRatingForecast();

    // Developer command: deletes every preference key, then resets the save record and builds the
    // model again from the empty store, as a first launch does. False when the store refused the
    // deletion; nothing is reset then, so the screen never shows a state the store does not hold.
    bool DeleteAllKeysAndCleanReset();
    void Prestige(float bonusMultiplier);
    void ApplyRatingUpgrade();

    // The skin routine: applies latestSkin once the tower skin changer is bound.
    void ChangeTowerSkin() { skinPending = true; }

    EconomyServices services;               // outside calls; bound by the scene, null ones skipped
    bool isDebug = false;                   // developer overlays
    int32_t latestSkin = 0;                 // skin earned by ratings, computed at each load
    BalanceTexts tables;                    // the four balance table texts
    LocalSave localSave;                    // the save record; points at the authored records
    FloorsData data;                        // parsed tables
    FloorUnlocksData floorUnlocksData;
    HostUpgradesData hostUpgradesData;
    RatingUpgradesData ratingUpgradesData;
    double primaryCurrencyGeneratedWhileOffline = 0.0; // money credited by the last load
    int32_t timePassed = 0;                 // seconds between the last save and the last load
    bool hasSaves = false;                  // a save was found by a load of this run
    bool isFirstPlay = false;               // the save had no first-play time: first run

    double INIT_RATING_MULTIPLIER = static_cast<double>(0.02f); // revenue share of one star
    double ratingMultiplier = 0.0;          // share of one star now, set at every load
    double currentNextRating = 0.0;         // stars a renovation now would give
    double expectedRating = 0.0;            // the forecast's goal: half the stars held
    float forecastInterval = 0.0f;          // seconds ahead of the forecast step tried
    double forecastedRating = 0.0;
    double forecastedRevenue = 0.0;
    bool isForecasting = false;
    double expectedRatingMinimum = 0.0;
    double expectedRevenueMinimum = 0.0;

private:
    // A renovation's stars in its two parts: those the money earned, and the bonus on top.
    struct RenovationGain {
        double stars;
        double bonus;
    };
    RenovationGain GainOfRenovation(float bonusMultiplier) const;
    // Points every floor and host of the save record at this service (or, on leaving, at none).
    void BindRecords(TowerEconomy* economy);
    void ReadStoredSave();
    void RecoverFromUnreadableSave(const std::string& badText);
    void BuildModel();
    void BuildFloorMilestones();
    void BuildHostLevels();
    void BuildRatingBonuses();
    void ApplyFloorsTable();
    void SetTableDuration(Floor& floor, float seconds);
    void KeepTimersWithinCycles();
    std::vector<PreferenceWrite> SaveWrites(const std::string& text) const;
    void NoteSaveOutcome(bool stored);
    void ParseTablesOnce();
    void LowerTimersForTimeAway(int32_t& boostedSeconds);
    void CreditOfflineEarnings(int32_t boostedSeconds, int32_t boostAtSave);
    Floor* FloorOfOrder(int32_t order) const;
    std::vector<Floor*> FloorsOfOrder(int32_t order) const; // 0 = every floor
    template <typename T, typename... Args> T* Make(Args&&... args);

    PreferenceStore& store;
    const Clock& clock;
    bool skinPending = false;                          // the skin routine is waiting
    bool saveFailing = false;                          // the last save did not reach the store
    bool tablesParsed = false;                         // the tables never change: parsed once
    std::string lastGoodText;                          // the last save text known to read back
    std::vector<FloorUnlock*> globalUnlocks;           // the global milestones
    std::vector<Multiplier*> ratingMultipliers;        // host and rating-row additions to the rating share
    std::vector<std::unique_ptr<Multiplier>> model;    // every multiplier of the current load
};

} // namespace lumo
