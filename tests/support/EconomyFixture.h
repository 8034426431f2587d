#pragma once
#include "economy/DataManager.h"
#include "economy/EconomyServices.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/RecordSet.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace lumo::test {

// Records every outside call the economy makes, in order.
class RecordingServices final : public EconomyAnalytics, public EconomyNotifications, public TowerSkinTarget,
                                public TutorialQuery {
public:
    void LogFloorUnlockEvent(int32_t order) override { calls.push_back("FloorUnlock " + std::to_string(order)); }
    void LogRatingBonusEvent(int32_t row) override { calls.push_back("RatingBonus " + std::to_string(row)); }
    void LogRenovasiEvent(int32_t count) override { calls.push_back("Renovasi " + std::to_string(count)); }
    void ScheduleBonusProfitNotif(int32_t s) override { calls.push_back("BonusProfit " + std::to_string(s)); }
    void ScheduleTimeToPrestigeNotif(int32_t s) override { calls.push_back("TimeToPrestige " + std::to_string(s)); }
    void CancelTimeToPrestigeNotif() override { calls.push_back("CancelTimeToPrestige"); }
    void ChangeSkin(int32_t skin, bool store) override {
        calls.push_back("ChangeSkin " + std::to_string(skin) + (store ? " stored" : ""));
    }
    bool isTutorial() const override { return tutorial; }

    bool Called(const std::string& call) const;

    std::vector<std::string> calls;
    bool tutorial = false;
};

// A small tower (three floors by default, ids 1..n, orders 1..n, 10 s cycles, revenue 10 per level,
// price 100 growing 1.07) with a store in a temporary folder, a manual clock at 1000 and the tables
// given. Tests change records and tables before Load().
class EconomyTest : public ::testing::Test {
protected:
    explicit EconomyTest(int floorCount = 3);

    // Builds the DataManager (once) and loads.
    DataManager& Load();
    // Drops the DataManager so the next Load() starts as a new run of the program.
    void Restart();
    // Writes a save text straight into the store.
    void StoreSave(const std::string& text);
    std::string StoredSave() const;

    Floor& FloorAt(int order);          // by order, 1-based
    FloorHost& HostOf(int order) { return *FloorAt(order).host; }
    double& Money();

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    ManualClock clock{1000};
    RecordSet records;
    BalanceTexts tables;
    RecordingServices services;
    std::unique_ptr<DataManager> dm;
};

// {"rows":[...]} from row objects written as JSON text.
std::string Rows(std::initializer_list<std::string> rows);

// The authored records text of a tower of `floorCount` floors.
std::string TowerRecordsJson(int floorCount);

} // namespace lumo::test
