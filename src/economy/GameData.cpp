/*
 * Loads the authored records and the four balance tables and refuses the whole set at the first
 * fault found. Load parses the records, reads the table texts and hands both to Check, which
 * parses each table and compares its rows with the floors in the records. The parsed tables serve
 * the check alone: GameData keeps the texts. Faults travel as one-line strings, where an empty
 * string means no fault.
 */
#include "economy/GameData.h"

#include "platform/FileSystem.h"

#include <map>
#include <set>

namespace lumo {
namespace {

// `row` is the index into the table's rows, so the first row is reported as row 0.
std::string RowFault(const char* file, size_t row, const std::string& message) {
    return std::string(file) + ": row " + std::to_string(row) + ": " + message;
}

// A floor order named by a row: n > 0 must exist; `allowZero` admits "every floor".
bool NamesKnownOrder(const std::set<int32_t>& orders, int32_t order, bool allowZero) {
    // 0 is decided by `allowZero` alone, before the set is asked; a negative order passes only if
    // a record carries it.
    if (order == 0) return allowZero;
    return orders.count(order) != 0;
}

std::string CheckMilestones(const FloorUnlocksData& t, const std::set<int32_t>& orders) {
    std::map<int32_t, int32_t> lastLevel; // per floor order; 0 = the tower-wide milestones
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const FloorUnlockData& r = t.rows[i];
        // Milestone queries walk each list in ascending level.
        if (lastLevel.count(r.floororder) != 0 && r.level < lastLevel[r.floororder]) return RowFault(kFloorUnlocksTableFile, i, "\"level\" is below the milestone before");
        // Equal levels pass, and each floor order is tracked by itself, so rows may interleave:
        // levels 10 and 25 for floor 1 with level 5 for floor 2 between them are accepted.
        lastLevel[r.floororder] = r.level;
        if (!NamesKnownOrder(orders, r.floororder, true)) return RowFault(kFloorUnlocksTableFile, i, "\"floororder\" names no floor");
        if (!NamesKnownOrder(orders, r.targetorder, true)) return RowFault(kFloorUnlocksTableFile, i, "\"targetorder\" names no floor");
    }
    return {};
}

std::string CheckHostLevels(const HostUpgradesData& t, const std::set<int32_t>& orders) {
    // A new key starts at 0 and is raised before the comparison, so levels 1, 2, 4 for one host
    // fail at the third row with "should be 3"; rows of other hosts may stand between.
    std::map<int32_t, int32_t> levelsSoFar; // per host (floor order; 0 = the roof)
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const HostUpgradeData& r = t.rows[i];
        // A host's rows are its levels in order: the k-th row buys level k.
        if (r.hostlevel != ++levelsSoFar[r.floororder]) return RowFault(kHostUpgradesTableFile, i, "\"hostlevel\" should be " + std::to_string(levelsSoFar[r.floororder]));
        if (!NamesKnownOrder(orders, r.floororder, true)) return RowFault(kHostUpgradesTableFile, i, "\"floororder\" names no floor");
        if (r.targetorder > 0 && orders.count(r.targetorder) == 0) return RowFault(kHostUpgradesTableFile, i, "\"targetorder\" names no floor");
    }
    return {};
}

std::string CheckRatings(const RatingUpgradesData& t, const std::set<int32_t>& orders) {
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const RatingUpgradeData& r = t.rows[i];
        if (i > 0 && r.milestone < t.rows[i - 1].milestone) return RowFault(kRatingUpgradesTableFile, i, "\"milestone\" is below the row before");
        // Which rows need a floor depends on the type: type 1 may hold 0 or less, type 3 must name
        // an existing order, and other types are not checked.
        if (r.type == 1 && r.floororder > 0 && orders.count(r.floororder) == 0) return RowFault(kRatingUpgradesTableFile, i, "\"floororder\" names no floor");
        if (r.type == 3 && orders.count(r.floororder) == 0) return RowFault(kRatingUpgradesTableFile, i, "\"floororder\" names no floor");
    }
    return {};
}

std::string CheckFloors(const FloorsData& t, const RecordSet& records) {
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const FloorData& r = t.rows[i];
        bool known = false;
        // This table is matched by the floor's stable id, while the other three use its order in
        // the tower.
        for (const auto& floor : records.floors()) known = known || floor->id == r.id;
        if (!known) return RowFault(kFloorsTableFile, i, "\"id\" names no floor record");
        // A price growth of 1 makes the divisor 1 - p in Floor::GetTotalCostForNextBuy zero, and 0
        // / 0 gives a NaN price that no purchase accepts.
        if (r.pricemultiplier == 1.0f) return RowFault(kFloorsTableFile, i, "\"pricemultiplier\" must not be 1");
        // The negated comparison also turns away a NaN duration.
        if (!(r.initialduration > 0.0f)) return RowFault(kFloorsTableFile, i, "\"initialduration\" must be above 0");
    }
    return {};
}

// The largest table file read: the shipped ones are a few kB; a limit for an endless file.
constexpr std::uintmax_t kMaxTableBytes = 64u << 20;

// Parses one table text, reporting the file and row of a fault. A table that is missing or holds
// nothing is a fault too: an empty table would start a tower with no floors or prices.
template <typename Table>
std::optional<Table> ParseChecked(const std::optional<std::string>& text, const char* file, std::string& fault,
                                  std::optional<Table> (*parse)(const std::string&, TableError*)) {
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
        fault = std::string(file) + (text ? ": is empty" : ": is missing");
        return std::nullopt;
    }
    TableError error;
    std::optional<Table> table = parse(*text, &error);
    if (!table) fault = std::string(file) + ": " + error.Describe();
    return table;
}

} // namespace

std::string GameData::Check(const RecordSet& records, const BalanceTexts& tables) {
    std::set<int32_t> orders;
    for (const auto& floor : records.floors()) orders.insert(floor->order);
    std::string fault;
    const auto floors = ParseChecked(tables.floors, kFloorsTableFile, fault, &ParseFloorsTable);
    // ParseChecked starts each fault with the file name, so an empty fault means the table was
    // parsed and the dereferences further down have a value to read.
    if (!fault.empty()) return fault;
    const auto unlocks = ParseChecked(tables.floorUnlocks, kFloorUnlocksTableFile, fault, &ParseFloorUnlocksTable);
    if (!fault.empty()) return fault;
    const auto hosts = ParseChecked(tables.hostUpgrades, kHostUpgradesTableFile, fault, &ParseHostUpgradesTable);
    if (!fault.empty()) return fault;
    const auto ratings = ParseChecked(tables.ratingUpgrades, kRatingUpgradesTableFile, fault, &ParseRatingUpgradesTable);
    if (!fault.empty()) return fault;
    if (fault = CheckFloors(*floors, records); !fault.empty()) return fault;
    if (fault = CheckMilestones(*unlocks, orders); !fault.empty()) return fault;
    if (fault = CheckHostLevels(*hosts, orders); !fault.empty()) return fault;
    return CheckRatings(*ratings, orders);
}

std::optional<GameData> GameData::Load(const std::filesystem::path& dataDir, std::string* error) {
    auto fail = [error](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return std::optional<GameData>{};
    };
    const std::filesystem::path recordsFile = dataDir / "records" / "tower.json";
    std::string recordError;
    std::optional<RecordSet> records = RecordSet::LoadFile(recordsFile.string(), &recordError);
    if (!records) return fail(recordsFile.string() + ": " + recordError);
    GameData game{std::move(*records), {}};
    const std::filesystem::path tableDir = dataDir / "tables";
    std::string fault;
    const auto read = [&tableDir, &fault](const char* file) {
        std::string why;
        std::optional<std::string> text = FileSystem::ReadTextFile(tableDir / file, kMaxTableBytes, &why);
        // All four files are read even after a failure, but only the first reason is kept.
        if (!text && fault.empty()) fault = (tableDir / file).string() + ": " + why;
        return text;
    };
    game.tables.floors = read(kFloorsTableFile);
    game.tables.floorUnlocks = read(kFloorUnlocksTableFile);
    game.tables.hostUpgrades = read(kHostUpgradesTableFile);
    game.tables.ratingUpgrades = read(kRatingUpgradesTableFile);
    if (!fault.empty()) return fail(fault);
    if (fault = Check(game.records, game.tables); !fault.empty()) {
        // Check's message begins with the bare table file name, so joining it to the directory
        // yields the full path followed by the row and reason.
        return fail((tableDir / fault).string());
    }
    return game;
}

} // namespace lumo
