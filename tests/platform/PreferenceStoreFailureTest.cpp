#include "platform/PreferenceStore.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

namespace lumo {
namespace {

using test::LockHolder;

enum class Fault { DiskFull, LockHeld };

struct WriteCase {
    const char* name;
    Fault fault;
    std::function<bool(PreferenceStore&)> write; // writes "money" = 7 in its own way
};

class StoreFaultTest : public ::testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(disk.installed());
        store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetInt("money", 3));
    }

    // The fault stays while the returned object lives.
    std::shared_ptr<void> Inject(Fault fault) {
        if (fault == Fault::LockHeld) return std::make_shared<LockHolder>(store->Path());
        disk.SetFull(true);
        return std::shared_ptr<void>(nullptr, [this](void*) { disk.SetFull(false); });
    }

    test::FaultyDisk disk; // first: every store of the test goes through it
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
};

// The write fails at once with its reason, writes nothing, never sleeps on the lock, and the same
// write goes through once the fault has passed, on the same open store.
TEST_P(StoreFaultTest, AFailedWriteLeavesTheStoreAsItWasAndTheNextOneWorks) {
    const WriteCase& c = GetParam();
    {
        const std::shared_ptr<void> fault = Inject(c.fault);
        EXPECT_FALSE(c.write(*store));
        EXPECT_EQ(store->lastFailure(), c.fault == Fault::DiskFull ? StoreFailure::Full : StoreFailure::Busy);
        EXPECT_EQ(store->GetInt("money"), 3);
        EXPECT_EQ(disk.sleeps(), 0) << "a write waited on a busy handler";
    }
    EXPECT_TRUE(c.write(*store));
    EXPECT_EQ(store->lastFailure(), StoreFailure::None);
    EXPECT_EQ(store->GetInt("money"), 7);
    EXPECT_TRUE(store->Flush());
    const std::unique_ptr<PreferenceStore> reopened = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("money"), 7);
}

bool SetMoney(PreferenceStore& s) { return s.SetInt("money", 7); }
bool BatchWithMoney(PreferenceStore& s) {
    return s.Apply({PreferenceWrite::String("save", std::string(100000, 'x')), PreferenceWrite::Int("money", 7)});
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreFaultTest,
                         ::testing::Values(WriteCase{"DiskFullOneValue", Fault::DiskFull, SetMoney},
                                           WriteCase{"DiskFullBigBatch", Fault::DiskFull, BatchWithMoney},
                                           WriteCase{"LockHeldOneValue", Fault::LockHeld, SetMoney},
                                           WriteCase{"LockHeldBigBatch", Fault::LockHeld, BatchWithMoney}),
                         [](const auto& param) { return std::string(param.param.name); });

// A store cannot be made on a full disk: Open says so in the reason the player reads first and in
// its kind, so the game can tell the player what to do.
TEST(StoreFullAtOpenTest, ANewStoreOnAFullDiskIsRefusedAsFull) {
    test::FaultyDisk disk;
    ASSERT_TRUE(disk.installed());
    TempFolder folder;
    disk.SetFull(true);
    std::string error;
    StoreFailure failure = StoreFailure::None;
    EXPECT_EQ(PreferenceStore::Open(folder.Path() / "prefs.sqlite", &error, &failure), nullptr);
    EXPECT_EQ(failure, StoreFailure::Full);
    EXPECT_EQ(error.rfind("the disk is full", 0), 0u) << error;
    disk.SetFull(false);
    // Nothing half made is left behind: the next start makes the store as new.
    const std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("money", 1));
}

} // namespace
} // namespace lumo
