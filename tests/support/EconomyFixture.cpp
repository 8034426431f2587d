/*
 * Builds a small tower for the economy tests from generated JSON and runs a DataManager over it.
 * The constructor opens the store and parses the records; Load() then binds those records to the
 * manager and starts it, so a test can alter records, tables or the stored save in between.
 * Restart() drops only the manager, while store, clock and records live on for the next Load().
 */
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "economy/PreferenceKeys.h"

#include <algorithm>

namespace lumo::test {

// Matches the whole line, number included: "Renovasi 2" is not found by asking for "Renovasi".
bool RecordingServices::Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::string Rows(std::initializer_list<std::string> rows) {
    std::string out = R"({"rows":[)";
    bool first = true;
    for (const std::string& row : rows) {
        if (!first) out += ",";
        out += row;
        first = false;
    }
    return out + "]}";
}

// Ids and orders both run from 1, and a comma goes before each floor but the first; a count of 0
// gives an empty floors array.
std::string TowerRecordsJson(int floorCount) {
    std::string floors;
    for (int i = 1; i <= floorCount; ++i) {
        if (i > 1) floors += ",";
        floors += R"({"id":)" + std::to_string(i) + R"(,"order":)" + std::to_string(i) +
                  R"(,"name":"Studio )" + std::to_string(i) +
                  R"(","initialPrice":100,"initialRevenue":10,"priceMultiplier":1.07,"duration":10,)"
                  R"("host":{"name":"host-)" + std::to_string(i) + R"("}})";
    }
    return R"({"version":"test-1","currency":{"id":1,"name":"Rupiah"},"globalHost":{"name":"host-0"},"floors":[)" +
           floors + "]}";
}

EconomyTest::EconomyTest(int floorCount) {
    store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
    std::string error;
    std::optional<RecordSet> set = RecordSet::FromJson(TowerRecordsJson(floorCount), &error);
    records = std::move(*set);
}

DataManager& EconomyTest::Load() {
    if (!dm) {
        dm = std::make_unique<DataManager>(*store, clock, tables);
        records.BindTo(dm->localSave);
        // One recorder fills all four service slots. It is set before Start() so that calls made
        // during loading are recorded as well.
        dm->services = {&services, &services, &services, &services};
        dm->Start();
    } else {
        dm->LoadLocalData();
    }
    return *dm;
}

void EconomyTest::Restart() { dm.reset(); }

void EconomyTest::StoreSave(const std::string& text) { store->SetString(PreferenceKeys::PREF_LOCAL_SAVE, text); }

std::string EconomyTest::StoredSave() const { return store->GetString(PreferenceKeys::PREF_LOCAL_SAVE); }

Floor& EconomyTest::FloorAt(int order) {
    for (const auto& floor : records.floors()) {
        if (floor->order == order) return *floor;
    }
    // Marks the test as failed but still returns the first floor, as a reference must refer to
    // something; the tower therefore needs at least one floor.
    ADD_FAILURE() << "no floor of order " << order;
    return *records.floors().front();
}

double& EconomyTest::Money() { return records.primaryCurrency().amount; }

} // namespace lumo::test
