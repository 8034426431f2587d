// A save the store refuses (a full disk, a lock held by another program) changes nothing stored
// or in play, is reported once per run of failures, and the next save after the fault stores it all.
#include "support/EconomyFixture.h"
#include "support/FaultyDisk.h"

#include "economy/PreferenceKeys.h"

#include <sqlite3.h>

#include <memory>

namespace lumo::test {
namespace {

using namespace PreferenceKeys;

// Made before the fixture's store, so the store goes through it.
struct DiskFirst {
    FaultyDisk disk;
};

enum class Fault { DiskFull, LockHeld };

class SaveFailureTest : public DiskFirst, public EconomyTest, public ::testing::WithParamInterface<Fault> {
protected:
    void Inject() {
        if (GetParam() == Fault::DiskFull) {
            disk.SetFull(true);
            return;
        }
        ASSERT_EQ(sqlite3_open(store->Path().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Clear() {
        disk.SetFull(false);
        sqlite3_close(other); // a transaction left open rolls back with its connection
        other = nullptr;
    }
    void TearDown() override { Clear(); }

    sqlite3* other = nullptr; // another program's connection holding the write lock
};

TEST_P(SaveFailureTest, AFailedSaveChangesNothingAndTheNextOneStoresTheGame) {
    ASSERT_TRUE(disk.installed());
    Load();
    int failing = 0;
    int recovered = 0;
    dm->onSaveFailing.Connect([&failing] { ++failing; });
    dm->onSaveRecovered.Connect([&recovered] { ++recovered; });
    FloorAt(1).owned = 3;
    ASSERT_TRUE(dm->SaveLocalData());
    const std::string good = StoredSave();
    const int64_t goodLastPlay = dm->localSave.lastPlay;

    clock.Set(clock.NowUtcSeconds() + 60);
    FloorAt(1).owned = 5;
    Inject();
    for (int autosave = 0; autosave < 3; ++autosave) EXPECT_FALSE(dm->SaveLocalData());
    EXPECT_EQ(StoredSave(), good);
    EXPECT_FALSE(store->HasKey(PREF_LOCAL_SAVE_BACKUP)) << "the failed text, or the good one, went to the backup";
    EXPECT_EQ(dm->localSave.lastPlay, goodLastPlay) << "the record claims a save that never happened";
    EXPECT_EQ(FloorAt(1).owned, 5);
    EXPECT_TRUE(dm->savesFailing());
    EXPECT_EQ(failing, 1) << "every failed autosave was reported";
    EXPECT_EQ(disk.sleeps(), 0) << "a save waited on the lock";

    Clear();
    EXPECT_TRUE(dm->SaveLocalData());
    EXPECT_FALSE(dm->savesFailing());
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(store->GetString(PREF_LOCAL_SAVE_BACKUP), good);
    EXPECT_EQ(dm->localSave.lastPlay, goodLastPlay + 60);
    Restart();
    Load();
    EXPECT_EQ(FloorAt(1).owned, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailureTest, ::testing::Values(Fault::DiskFull, Fault::LockHeld),
                         [](const auto& param) { return param.param == Fault::DiskFull ? "DiskFull" : "LockHeld"; });

} // namespace
} // namespace lumo::test
