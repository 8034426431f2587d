#include "economy/DataManager.h"

#include "economy/Currency.h"
#include "economy/FiniteAmount.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/Milestones.h"
#include "economy/Multiplier.h"
#include "economy/PreferenceKeys.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {
namespace {

// Set by the first constructor and cleared by that same object's destructor; it does not own the
// manager.
DataManager* gInstance = nullptr;

// Whole cycles in `seconds` of a cycle of `cycle` seconds, in 32-bit like the cycle itself. Held
// as a double so a very long absence cannot overflow an integer.
double WholeCycles(float seconds, float cycle) { return static_cast<double>(std::floor(seconds / cycle)); }

// A cycle length that time can be divided by: positive and finite.
bool UsableCycle(float cycle) { return cycle > 0.0f && std::isfinite(cycle); }

// Money credited for time away or a time jump: never negative, never beyond the largest double.
double PayableAmount(double earned) { return earned > 0.0 ? FiniteAmount(earned) : 0.0; }

// One log line for each field that a load brought into range.
void LogAdjusted(const SaveReadResult& result) {
    for (const std::string& field : result.adjusted) Log::Warning("DataManager: the save's " + field);
}

// A host at level 0, or one that is not working, counts as no host, so the floor is treated as run
// by hand.
bool HostWorking(const Floor& floor) { return floor.host != nullptr && floor.host->level > 0 && floor.host->working; }

} // namespace

DataManager::DataManager(PreferenceStore& preferenceStore, const Clock& wallClock, BalanceTexts tableTexts)
    : tables(std::move(tableTexts)), store(preferenceStore), clock(wallClock) {
    // A second manager is still fully constructed and usable through its own pointer; it just
    // never becomes the one Instance() returns.
    if (gInstance != nullptr) {
        Log::Warning("[SINGLETON WARNING] Too Many DataManager in this scene!");
        return;
    }
    gInstance = this;
}

DataManager::~DataManager() {
    // The records outlive this service; they must not go on asking it.
    BindRecords(nullptr);
    if (gInstance == this) gInstance = nullptr;
}

DataManager* DataManager::Instance() { return gInstance; }

void DataManager::Start() {
    globalUnlocks.clear();
    LoadLocalData();
}

void DataManager::StepPlayTime(float deltaSeconds) {
    localSave.totalPlayTime = FiniteFloat(static_cast<double>(localSave.totalPlayTime) + static_cast<double>(deltaSeconds));
}

void DataManager::StepSkinRoutine() {
    // While no skin changer is bound the flag stays set, so the request waits and is tried again
    // at the next step.
    if (!skinPending || services.skinChanger == nullptr) return;
    skinPending = false;
    services.skinChanger->ChangeSkin(latestSkin, true);
}

int64_t DataManager::GetCurrentTime() const { return clock.NowUtcSeconds(); }

void DataManager::LoadLocalData() {
    ratingMultiplier = INIT_RATING_MULTIPLIER;
    primaryCurrencyGeneratedWhileOffline = 0.0;
    timePassed = 0;
    localSave.CleanReset();
    BindRecords(this);
    ReadStoredSave();
    const int64_t now = GetCurrentTime();
    if (localSave.firstTimePlay == 0) {
        isFirstPlay = true;
        localSave.firstTimePlay = now;
    }
    if (localSave.timeSinceLastPrestige == 0) localSave.timeSinceLastPrestige = now;
    BuildModel();
    KeepTimersWithinCycles();
    if (localSave.lastPlay < 1) localSave.lastPlay = now;
    // Saturated: a save stamped decades ago must not wrap the 32-bit count of seconds away.
    const int64_t away = now >= localSave.lastPlay ? now - localSave.lastPlay : 0;
    timePassed = static_cast<int32_t>(std::min<int64_t>(away, std::numeric_limits<int32_t>::max()));
    Log::Info("DataManager Time Passed = " + std::to_string(timePassed));
    const int32_t boostAtSave = localSave.multiplierTimeRemainings;
    int32_t boostedSeconds = 0;
    LowerTimersForTimeAway(boostedSeconds);
    if (timePassed < 1) return;
    CreditOfflineEarnings(boostedSeconds, boostAtSave);
}

bool DataManager::DeleteAllKeysAndCleanReset() {
    if (!store.DeleteAll()) {
        Log::Warning("DataManager: the preference keys could not be deleted; nothing was reset");
        return false;
    }
    localSave.CleanReset();
    // The reset emptied the hosts' upgrade lists: without a load the model would lack them.
    LoadLocalData();
    return true;
}

void DataManager::BindRecords(TowerEconomy* economy) {
    // Unbinding leaves alone a record that another service has taken over since.
    const auto bind = [this, economy](TowerEconomy*& slot) {
        if (economy != nullptr || slot == this) slot = economy;
    };
    for (Floor* floor : localSave.floors) {
        if (floor == nullptr) continue;
        bind(floor->economy);
        if (floor->host != nullptr) bind(floor->host->economy);
    }
    if (localSave.globalHost != nullptr) bind(localSave.globalHost->economy);
}

void DataManager::ReadStoredSave() {
    if (!store.HasKey(PreferenceKeys::PREF_LOCAL_SAVE)) return;
    const std::string text = store.GetString(PreferenceKeys::PREF_LOCAL_SAVE);
    const SaveReadResult result = localSave.LoadFromJson(text);
    if (result.ok) {
        LogAdjusted(result);
        lastGoodText = text;
        hasSaves = true;
        return;
    }
    Log::Warning("DataManager: the save could not be read (" + result.error +
                 "); it is kept under \"" + PreferenceKeys::PREF_LOCAL_SAVE_UNREADABLE + "\"");
    RecoverFromUnreadableSave(text);
}

void DataManager::RecoverFromUnreadableSave(const std::string& badText) {
    const bool hasBackup = store.HasKey(PreferenceKeys::PREF_LOCAL_SAVE_BACKUP);
    const std::string backup = hasBackup ? store.GetString(PreferenceKeys::PREF_LOCAL_SAVE_BACKUP) : std::string();
    std::vector<PreferenceWrite> writes{PreferenceWrite::String(PreferenceKeys::PREF_LOCAL_SAVE_UNREADABLE, badText)};
    const SaveReadResult fromBackup = hasBackup ? localSave.LoadFromJson(backup) : SaveReadResult{};
    if (fromBackup.ok) {
        LogAdjusted(fromBackup);
        lastGoodText = backup;
        hasSaves = true;
        writes.push_back(PreferenceWrite::String(PreferenceKeys::PREF_LOCAL_SAVE, backup));
        Log::Warning("DataManager: the previous save was restored from \"" +
                     std::string(PreferenceKeys::PREF_LOCAL_SAVE_BACKUP) + "\"");
    } else {
        writes.push_back(PreferenceWrite::Delete(PreferenceKeys::PREF_LOCAL_SAVE));
        Log::Warning("DataManager: no readable backup of the save; a new game starts");
    }
    // The bad text is set aside and the key restored in one step, so a kill cannot leave a mix.
    store.Apply(writes);
    store.Flush();
}

// Takes the time away off both countdowns and reports how much of it the boost covered. With 600
// seconds of boost left, 200 seconds away leave 400 and report 200, while 1000 seconds away leave
// 0 and report 600.
void DataManager::LowerTimersForTimeAway(int32_t& boostedSeconds) {
    const int64_t now = GetCurrentTime();
    const int32_t boost = localSave.multiplierTimeRemainings;
    boostedSeconds = 0;
    if (timePassed < boost) {
        if (now > localSave.lastPlay) {
            localSave.multiplierTimeRemainings = boost - timePassed;
            boostedSeconds = timePassed;
        }
    } else {
        // Also reached when the countdown ends exactly now or was already at zero; the total is
        // cleared with it, as it is when the boost is stopped.
        localSave.multiplierTimeRemainings = 0;
        localSave.multiplierTimeTotals = 0;
        boostedSeconds = boost;
    }
    if (timePassed < localSave.spinnerTimeRemainings) {
        if (now > localSave.lastPlay) localSave.spinnerTimeRemainings -= timePassed;
    } else {
        localSave.spinnerTimeRemainings = 0;
        localSave.spinnerTimeTotals = 0;
    }
}

void DataManager::CreditOfflineEarnings(int32_t boostedSeconds, int32_t boostAtSave) {
    for (Floor* floor : localSave.floors) {
        const float cycle = floor->Duration();
        if (floor->owned < 1 || !UsableCycle(cycle)) continue;
        const double revenue = floor->revenueMultiplier * (floor->initialRevenue * floor->owned);
        double earned = 0.0;
        if (HostWorking(*floor)) {
            const float t = static_cast<float>(floor->timer) + static_cast<float>(timePassed);
            const double normal = WholeCycles(t - static_cast<float>(boostedSeconds), cycle);
            const double boosted = WholeCycles(static_cast<float>(boostedSeconds), cycle);
            floor->timer = std::fmod(t, cycle);
            earned = revenue * normal + revenue * boosted * 3.0;
        } else if (floor->timer > 0.0) {
            const float t = static_cast<float>(floor->timer) + static_cast<float>(timePassed);
            if (t > cycle) {
                // A floor without a host finishes its one running cycle, then waits for a tap.
                floor->timer = 0.0;
                earned = boostAtSave >= 1 ? revenue * 3.0 : revenue;
            } else {
                floor->timer = t;
            }
        }
        earned = PayableAmount(earned);
        if (floor->generatedCurrency != nullptr) floor->generatedCurrency->Add(earned);
        primaryCurrencyGeneratedWhileOffline = FiniteSum(primaryCurrencyGeneratedWhileOffline, earned);
    }
}

bool DataManager::SaveLocalData() {
    const int64_t previousLastPlay = localSave.lastPlay;
    localSave.lastPlay = GetCurrentTime();
    const std::string text = localSave.ToJson();
    const SaveReadResult check = localSave.CheckJson(text);
    if (!check.ok) {
        // Never store a text that the next start would refuse; the stored saves stay as they are.
        Log::Warning("DataManager: the new save text does not read back (" + check.error + "); not written");
        localSave.lastPlay = previousLastPlay;
        NoteSaveOutcome(false);
        return false;
    }
    if (!store.Apply(SaveWrites(text))) {
        // Nothing of the batch was written; the record keeps the time of the save that was.
        Log::Warning(std::string("DataManager: the save could not be written (") +
                     (store.lastFailure() == StoreFailure::Busy ? "the store is locked by another program"
                      : store.lastFailure() == StoreFailure::Full ? "the disk is full"
                                                                  : "the store refused it") +
                     "); trying again at the next save");
        localSave.lastPlay = previousLastPlay;
        NoteSaveOutcome(false);
        return false;
    }
    lastGoodText = text;
    // The save is committed and survives a killed process; only power loss could take it back.
    if (!store.Flush()) Log::Warning("DataManager: the save could not be flushed to storage");
    NoteSaveOutcome(true);
    return true;
}

void DataManager::NoteSaveOutcome(bool stored) {
    const bool wasFailing = saveFailing;
    saveFailing = !stored;
    if (saveFailing && !wasFailing) onSaveFailing();
    if (!saveFailing && wasFailing) onSaveRecovered();
}

// The new text, and the previous one kept as the backup in the same transaction, but only if that
// previous text reads back: an unreadable text must never take the backup's place.
std::vector<PreferenceWrite> DataManager::SaveWrites(const std::string& text) const {
    std::vector<PreferenceWrite> writes;
    if (store.HasKey(PreferenceKeys::PREF_LOCAL_SAVE)) {
        std::string previous = store.GetString(PreferenceKeys::PREF_LOCAL_SAVE);
        // The text this run last wrote or loaded has read back already; anything else is checked.
        if (previous == lastGoodText || localSave.CheckJson(previous).ok) {
            writes.push_back(PreferenceWrite::String(PreferenceKeys::PREF_LOCAL_SAVE_BACKUP, std::move(previous)));
        } else {
            Log::Warning("DataManager: the stored save does not read back; the backup is kept");
        }
    }
    writes.push_back(PreferenceWrite::String(PreferenceKeys::PREF_LOCAL_SAVE, text));
    return writes;
}

// A saved timer past its floor's cycle cannot come from play (a step never leaves one there); one
// of 10^38 seconds would pay for ages of cycles at the next step. It is held to one cycle (a fast
// floor, paid once a second, may hold up to a second).
void DataManager::KeepTimersWithinCycles() {
    for (Floor* floor : localSave.floors) {
        const float base = floor->BaseDuration();
        if (!UsableCycle(base)) continue;
        const float cycle = std::max(base, 1.0f);
        if (!(floor->timer > static_cast<double>(cycle))) continue;
        Log::Warning("DataManager: the save's timer of floor " + std::to_string(floor->id) + " (" +
                     std::to_string(floor->timer) + " s) was past its cycle; set to " + std::to_string(cycle) + " s");
        floor->timer = cycle;
    }
}

void DataManager::CalculateAllFloorMultipliers() {
    for (Floor* floor : localSave.floors) floor->CalculateMultiplier();
}

double DataManager::GetTowerGeneratedCurrencyInSeconds(int32_t seconds, bool withHost) {
    CalculateAllFloorMultipliers();
    double total = 0.0;
    for (const Floor* floor : localSave.floors) {
        if (floor->owned < 1) continue;
        const float cycle = floor->Duration();
        const double perCycle = floor->GetGeneratedCurrency(true);
        const float t = static_cast<float>(floor->timer) + static_cast<float>(seconds);
        if (HostWorking(*floor)) {
            total += perCycle * WholeCycles(t, cycle);
        } else if (!withHost && floor->timer > 0.0 && t > cycle) {
            total += perCycle;
        }
    }
    return total;
}

void DataManager::TimeJump(int32_t seconds) {
    for (Floor* floor : localSave.floors) {
        const float cycle = floor->Duration();
        if (floor->owned < 1 || !UsableCycle(cycle)) continue;
        const float t = static_cast<float>(floor->timer) + static_cast<float>(seconds);
        double earned = 0.0;
        if (HostWorking(*floor)) {
            earned = WholeCycles(t, cycle) * floor->GetGeneratedCurrency(true);
            floor->timer = std::fmod(t, cycle);
        } else if (floor->timer > 0.0) {
            if (t > cycle) {
                floor->timer = 0.0;
                earned = floor->GetGeneratedCurrency(true);
            } else {
                floor->timer = t;
            }
        }
        earned = PayableAmount(earned);
        if (earned != 0.0 && floor->generatedCurrency != nullptr) floor->generatedCurrency->Add(earned);
    }
}

void DataManager::AddPaidMultiplier(double value) {
    // The first bought multiplier replaces the neutral 1; later ones add to it.
    if (localSave.paidMultiplier == 1.0) {
        localSave.paidMultiplier = 1.0 * value;
    } else {
        localSave.paidMultiplier = FiniteSum(localSave.paidMultiplier, value);
    }
    CalculateAllFloorMultipliers();
}

void DataManager::ReportFloorUnlock(int32_t floorOrder) {
    if (services.analytics != nullptr) services.analytics->LogFloorUnlockEvent(floorOrder);
}

void DataManager::SpendDiamond(int32_t value) {
    // Too few diamonds means no change and no signal to the caller, so ask HaveSomeDiamonds first
    // when the outcome matters.
    if (localSave.ownedDiamond >= value) localSave.ownedDiamond -= value;
}

void DataManager::AddMultiplierTime(int32_t time) {
    localSave.multiplierTimeRemainings = SaturatingSum(localSave.multiplierTimeRemainings, time);
    localSave.multiplierTimeTotals = SaturatingSum(localSave.multiplierTimeTotals, time);
    SaveLocalData();
    if (services.notifications != nullptr) {
        services.notifications->ScheduleBonusProfitNotif(localSave.multiplierTimeRemainings);
    }
}

// The tick that takes the countdown from 1 to 0 leaves the total standing; the following tick
// clears it.
void DataManager::TickMultiplierTimePerSecond() {
    if (localSave.multiplierTimeRemainings <= 0) {
        localSave.multiplierTimeTotals = 0;
    } else {
        localSave.multiplierTimeRemainings -= 1;
    }
}

void DataManager::StopMultiplierTime() {
    localSave.multiplierTimeRemainings = 0;
    localSave.multiplierTimeTotals = 0;
}

void DataManager::AddSpinnerTime(int32_t time) {
    localSave.spinnerTimeRemainings = SaturatingSum(localSave.spinnerTimeRemainings, time);
    localSave.spinnerTimeTotals = SaturatingSum(localSave.spinnerTimeTotals, time);
    SaveLocalData();
}

void DataManager::ReduceSpinnerTime(int32_t time) {
    localSave.spinnerTimeRemainings = std::max(0, SaturatingSum(localSave.spinnerTimeRemainings, -time));
    SaveLocalData();
}

void DataManager::TickSpinnerTimePerSecond() {
    if (localSave.spinnerTimeRemainings <= 0) {
        localSave.spinnerTimeTotals = 0;
    } else {
        localSave.spinnerTimeRemainings -= 1;
    }
}

void DataManager::StopSpinnerTime() {
    localSave.spinnerTimeRemainings = 0;
    localSave.spinnerTimeTotals = 0;
}

// A floor not yet bought counts as level 0 and holds the whole tower at 0, which is why global
// milestones need every floor raised.
int32_t DataManager::GetLowestFloorLevel() const {
    if (localSave.floors.empty()) return 0;
    int32_t lowest = localSave.floors.front()->owned;
    for (const Floor* floor : localSave.floors) lowest = std::min(lowest, floor->owned);
    return lowest;
}

// levelUp is the target's new level, not an increase. With floors at 10, 25 and 40, raising the
// first to 30 gives 25.
int32_t DataManager::GetLowestFloorLevelAfterLevelUp(const Floor& floorTarget, int32_t levelUp) const {
    if (localSave.floors.empty()) return 0;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const Floor* floor : localSave.floors) {
        lowest = std::min(lowest, floor->order == floorTarget.order ? levelUp : floor->owned);
    }
    return lowest;
}

int32_t DataManager::unlockedGlobalMilestoneCount() const {
    return Milestones::UnlockedCount(globalUnlocks, GetLowestFloorLevel());
}

int32_t DataManager::nextGlobalMilestone() const { return Milestones::NextAt(globalUnlocks, GetLowestFloorLevel()); }

int32_t DataManager::previousGlobalMilestone() const {
    return Milestones::PreviousAt(globalUnlocks, GetLowestFloorLevel());
}

int32_t DataManager::GetPreviousGlobalFloorMilestoneAtLevel(int32_t level) const {
    return Milestones::PreviousAt(globalUnlocks, level);
}

FloorUnlock* DataManager::GetLatestGlobalFloorUnlockOnLevel(int32_t level) const {
    return Milestones::LatestUnlockAt(globalUnlocks, level);
}

} // namespace lumo
