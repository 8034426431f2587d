// A save text that cannot be read never costs the player their progress.
#include "support/EconomyFixture.h"

#include "economy/PreferenceKeys.h"
#include "platform/Log.h"

namespace lumo::test {
namespace {

using namespace PreferenceKeys;

// Damages stored save texts and checks which text the next Load falls back to. SaveTwice leaves 5
// owned on floor 1 in the current save and 3 in the backup, so FloorAt(1).owned tells which of the
// two was read. It ends in Restart and does not load again, so a test can overwrite the save first
// and then call Load itself.
class SaveRecoveryTest : public EconomyTest {
protected:
    // Two saves in a row: level 3, then level 5 (so the backup holds level 3).
    void SaveTwice() {
        Load();
        FloorAt(1).owned = 3;
        dm->SaveLocalData();
        FloorAt(1).owned = 5;
        dm->SaveLocalData();
        Restart();
    }
};

TEST_F(SaveRecoveryTest, EachSaveKeepsThePreviousTextAsTheBackup) {
    Load();
    dm->SaveLocalData();
    EXPECT_FALSE(store->HasKey(PREF_LOCAL_SAVE_BACKUP)) << "nothing to keep before the first save";
    // Taken before the second SaveLocalData, which replaces the stored text; the backup must equal
    // this copy.
    const std::string first = StoredSave();
    FloorAt(1).owned = 7;
    dm->SaveLocalData();
    EXPECT_EQ(store->GetString(PREF_LOCAL_SAVE_BACKUP), first);
    EXPECT_NE(StoredSave(), first);
}

TEST_F(SaveRecoveryTest, AnUnreadableSaveIsSetAsideAndTheBackupLoaded) {
    SaveTwice();
    StoreSave("{\"version\":\"1\",\"lastPlay\":");   // cut off mid-write by a damaged disk
    LogCapture log;
    Load();
    EXPECT_EQ(FloorAt(1).owned, 3);
    EXPECT_TRUE(dm->hasSaves);
    EXPECT_EQ(store->GetString(PREF_LOCAL_SAVE_UNREADABLE), "{\"version\":\"1\",\"lastPlay\":");
    EXPECT_EQ(StoredSave(), store->GetString(PREF_LOCAL_SAVE_BACKUP)) << "the backup is the save again";
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_TRUE(log.Contains("restored from \"localSave.bak\""));
    // The next save backs up the restored text, never the unreadable one.
    dm->SaveLocalData();
    EXPECT_EQ(FloorAt(1).owned, 3);
    Restart();
    Load();
    EXPECT_EQ(FloorAt(1).owned, 3);
}

TEST_F(SaveRecoveryTest, WithoutAReadableBackupANewGameStarts) {
    struct Case { const char* name; bool backup; const char* backupText; };
    // The second backup is valid JSON but an array, so it is refused for its shape and not its
    // syntax.
    const Case cases[] = {{"no backup", false, ""}, {"unreadable backup", true, "[1,2,3]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one store, so this clears what the case before left, its set-aside text
        // included.
        store->DeleteAll();
        StoreSave("not json at all");
        if (c.backup) store->SetString(PREF_LOCAL_SAVE_BACKUP, c.backupText);
        LogCapture log;
        Restart();
        Load();
        EXPECT_FALSE(dm->hasSaves);
        EXPECT_EQ(FloorAt(1).owned, 0);
        EXPECT_FALSE(store->HasKey(PREF_LOCAL_SAVE));
        EXPECT_EQ(store->GetString(PREF_LOCAL_SAVE_UNREADABLE), "not json at all");
        EXPECT_TRUE(log.Contains("no readable backup of the save; a new game starts"));
    }
}

TEST_F(SaveRecoveryTest, ASaveWithAMissingRequiredKeyCountsAsUnreadable) {
    SaveTwice();
    std::string text = StoredSave();
    const size_t at = text.find("\"version\"");
    // The 9 covers the seven letters and both quotes. The text stays valid JSON, so only the
    // missing key can make it unreadable. If the key were not found, replace would throw.
    text.replace(at, 9, "\"versiom\"");
    StoreSave(text);
    LogCapture log;
    Load();
    EXPECT_EQ(FloorAt(1).owned, 3);
    EXPECT_TRUE(log.Contains("\"version\" is missing"));
}

} // namespace
} // namespace lumo::test
