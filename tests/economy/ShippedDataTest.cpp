// The tables and records that ship in data/ load cleanly, every row of them.
#include "support/EconomyFixture.h"

#include "economy/GameData.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace lumo::test {
namespace {

// Loads the game data as it ships, then checks that broken table texts and damaged copies of the
// data folder are refused with an exact message. RowsIn counts rows with a plain JSON parse
// instead of the game's table readers, so a row those readers skip shows up as a difference in
// size. A file that cannot be read, or one without "rows", counts as 0.
size_t RowsIn(const std::string& file) {
    const auto text = FileSystem::ReadTextFile(std::string(LUMO_TEST_DATA_DIR "/tables/") + file);
    return text ? nlohmann::json::parse(*text)["rows"].size() : 0;
}

TEST(ShippedData, LoadsWithNoRowSkipped) {
    std::string error;
    std::optional<GameData> game = GameData::Load(LUMO_TEST_DATA_DIR, &error);
    // An assert, not an expect: the lines below dereference game, which must not be empty.
    ASSERT_TRUE(game.has_value()) << error;
    EXPECT_EQ(game->records.floors().size(), 10u);

    // Declared before the store, so it is destroyed after it and the folder outlives the store
    // that has its file there.
    TempFolder folder;
    auto store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
    ManualClock clock(1800000000);
    // In place before Start, so that warnings logged while the tables load are captured for the
    // loop below.
    LogCapture log;
    DataManager dm(*store, clock, game->tables);
    // The floors and hosts come from the records, so they are bound before Start; the sums below
    // count the rows that reached their lists.
    game->records.BindTo(dm.localSave);
    dm.Start();
    EXPECT_EQ(dm.data.rows.size(), RowsIn(kFloorsTableFile));
    EXPECT_EQ(dm.floorUnlocksData.rows.size(), RowsIn(kFloorUnlocksTableFile));
    EXPECT_EQ(dm.hostUpgradesData.rows.size(), RowsIn(kHostUpgradesTableFile));
    EXPECT_EQ(dm.ratingUpgradesData.rows.size(), RowsIn(kRatingUpgradesTableFile));
    // With a start position of 0, rfind can match only at the beginning of the line, so this is a
    // prefix test: npos means the line is no warning.
    for (const std::string& line : log.lines) EXPECT_EQ(line.rfind("W: ", 0), std::string::npos) << line;

    // Every milestone row landed in a floor's list or the global list.
    size_t milestones = dm.globalFloorUnlock().size();
    // Both sums start with the global list and add each floor's. A row that reached no list leaves
    // the sum short of the table's row count, and a row listed twice pushes it over.
    size_t hostLevels = dm.localSave.globalHost->upgrades.size();
    for (const Floor* floor : dm.localSave.floors) {
        milestones += floor->floorUnlocks.size();
        hostLevels += floor->host->upgrades.size();
        EXPECT_GT(floor->Duration(), 0.0f);
        EXPECT_NE(floor->priceMultiplier, 1.0f);
    }
    EXPECT_EQ(milestones, dm.floorUnlocksData.rows.size());
    EXPECT_EQ(hostLevels, dm.hostUpgradesData.rows.size());
}

TEST(ShippedData, AMalformedTableIsNamedWithItsRow) {
    std::string error;
    std::optional<GameData> game = GameData::Load(LUMO_TEST_DATA_DIR, &error);
    ASSERT_TRUE(game.has_value()) << error;
    // The member pointer picks which of the table texts a case replaces.
    struct Case { const char* name; std::optional<std::string> BalanceTexts::*table; const char* text; const char* message; };
    // Rows in the messages count from 0. Host levels are counted per floor: floor 1 has level 1 in
    // row 0, floor 2's row in between does not matter, and row 2 jumps to 3 where 2 is due.
    const Case cases[] = {
        {"not json", &BalanceTexts::floorUnlocks, "{rows", "floor_unlocks.json: not valid JSON"},
        {"no rows", &BalanceTexts::floors, R"({"cols":[]})", "floors.json: no \"rows\" array"},
        {"wrong kind", &BalanceTexts::hostUpgrades, R"({"rows":[{"cost":1},{"cost":"x"}]})",
         "host_upgrades.json: row 1: \"cost\" has a value of the wrong kind"},
        {"unknown order", &BalanceTexts::floorUnlocks, R"({"rows":[{"floororder":11,"level":1,"multiplier":2}]})",
         "floor_unlocks.json: row 0: \"floororder\" names no floor"},
        {"rating order", &BalanceTexts::ratingUpgrades, R"({"rows":[{"milestone":5},{"milestone":1}]})",
         "rating_upgrades.json: row 1: \"milestone\" is below the row before"},
        {"host levels out of order", &BalanceTexts::hostUpgrades,
         R"({"rows":[{"floororder":1,"hostlevel":1},{"floororder":2,"hostlevel":1},{"floororder":1,"hostlevel":3}]})",
         "host_upgrades.json: row 2: \"hostlevel\" should be 2"},
        {"milestones out of order", &BalanceTexts::floorUnlocks,
         R"({"rows":[{"floororder":1,"level":25,"targetorder":1},{"floororder":1,"level":10,"targetorder":1}]})",
         "floor_unlocks.json: row 1: \"level\" is below the milestone before"},
        {"free levels nowhere", &BalanceTexts::ratingUpgrades, R"({"rows":[{"milestone":5,"type":3,"floororder":0}]})",
         "rating_upgrades.json: row 0: \"floororder\" names no floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so one broken table is checked against otherwise good ones
        // and no damage carries over.
        BalanceTexts tables = game->tables;
        tables.*c.table = c.text;
        EXPECT_EQ(GameData::Check(game->records, tables), c.message);
    }
}

// A table file that is missing, empty or no file at all stops the load with its name: read as an
// empty table it would start a tower with no floors, prices or milestones.
TEST(ShippedData, AMissingOrEmptyTableFileIsAnErrorNamingIt) {
    enum class Damage { Removed, Emptied, Blank, Folder, EndlessDevice };
    struct Case { const char* name; const char* file; Damage damage; const char* why; };
    const Case cases[] = {
        {"floors removed", kFloorsTableFile, Damage::Removed, "does not exist"},
        {"unlocks removed", kFloorUnlocksTableFile, Damage::Removed, "does not exist"},
        {"hosts emptied", kHostUpgradesTableFile, Damage::Emptied, "is empty"},
        {"ratings emptied", kRatingUpgradesTableFile, Damage::Emptied, "is empty"},
        {"floors blank", kFloorsTableFile, Damage::Blank, "is empty"},
        {"unlocks a folder", kFloorUnlocksTableFile, Damage::Folder, "is a folder, not a file"},
        {"hosts /dev/zero", kHostUpgradesTableFile, Damage::EndlessDevice, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so the shipped files stay untouched.
        TempFolder data;
        std::filesystem::copy(LUMO_TEST_DATA_DIR "/records", data.Path() / "records");
        std::filesystem::copy(LUMO_TEST_DATA_DIR "/tables", data.Path() / "tables");
        const std::filesystem::path file = data.Path() / "tables" / c.file;
        // This is all that Removed needs. The other kinds need the path free too: create_directory
        // and create_symlink fail where a file already exists.
        std::filesystem::remove(file);
        // The unnamed stream closes at the end of the statement and leaves a file of zero bytes.
        if (c.damage == Damage::Emptied) std::ofstream{file};
        if (c.damage == Damage::Blank) std::ofstream{file} << " \n\t\n";
        if (c.damage == Damage::Folder) std::filesystem::create_directory(file);
        // Reading /dev/zero never reaches an end, so Load has to refuse it by its file type, seen
        // through the link, before reading.
        if (c.damage == Damage::EndlessDevice) std::filesystem::create_symlink("/dev/zero", file);
        std::string error;
        EXPECT_FALSE(GameData::Load(data.Path(), &error));
        // Load names the file by its full path, whereas the messages from Check above start with
        // the bare file name.
        EXPECT_EQ(error, file.string() + ": " + c.why);
    }
}

} // namespace
} // namespace lumo::test
