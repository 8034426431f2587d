// The economy model built by every load from the four balance tables, on top of the floor and
// host records of the save.
#include "economy/DataManager.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "platform/Log.h"

#include <cmath>

namespace lumo {
namespace {

// Turns the four balance tables into multiplier objects and wires them to the floors and hosts of
// the save record. BuildModel runs the sequence: parse once, drop the previous model, make
// milestones, host levels and rating bonuses, sum the rating share, then apply the floors table.
// Make keeps the objects owned by the model list, while floors, hosts, globalUnlocks and
// ratingMultipliers work with plain pointers that are good only until the next build.
bool Present(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

template <typename Table>
void ParseInto(const std::optional<std::string>& text, Table& out, const char* file,
               std::optional<Table> (*parse)(const std::string&, TableError*)) {
    // Clearing first means a missing or rejected table leaves no rows, so the loops over it do
    // nothing.
    out.rows.clear();
    if (!Present(text)) return;
    TableError error;
    std::optional<Table> table = parse(*text, &error);
    if (!table) {
        Log::Warning(std::string("DataManager: balance table ") + file + " skipped: " + error.Describe());
        return;
    }
    out = std::move(*table);
}

} // namespace

// Growing the vector moves the owning pointers, not the objects, so the returned pointer stays
// valid until BuildModel clears the list.
template <typename T, typename... Args>
T* DataManager::Make(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    model.push_back(std::move(object));
    return raw;
}

void DataManager::ParseTablesOnce() {
    // The tables never change while the game runs, so one parse serves every load.
    if (tablesParsed) return;
    // Set before the parsing, so a table that fails is warned about once and not tried again by
    // later loads.
    tablesParsed = true;
    ParseInto(tables.floors, data, kFloorsTableFile, &ParseFloorsTable);
    ParseInto(tables.floorUnlocks, floorUnlocksData, kFloorUnlocksTableFile, &ParseFloorUnlocksTable);
    ParseInto(tables.hostUpgrades, hostUpgradesData, kHostUpgradesTableFile, &ParseHostUpgradesTable);
    ParseInto(tables.ratingUpgrades, ratingUpgradesData, kRatingUpgradesTableFile, &ParseRatingUpgradesTable);
}

void DataManager::BuildModel() {
    ParseTablesOnce();
    // The save reset emptied every list that pointed into the previous model; drop it now.
    globalUnlocks.clear();
    ClearRatingMultipliers();
    model.clear();
    if (Present(tables.floorUnlocks)) BuildFloorMilestones();
    if (Present(tables.hostUpgrades)) BuildHostLevels();
    if (Present(tables.ratingUpgrades)) BuildRatingBonuses();
    // Host rows and rating rows both feed the list summed here, so it has to follow both builders.
    CalculateRatingMultipliers();
    // Comes last because it recalculates each floor it matches, which needs the multipliers
    // registered above.
    if (Present(tables.floors)) ApplyFloorsTable();
}

// If two floors share an order, the first one in the save's list wins.
Floor* DataManager::FloorOfOrder(int32_t order) const {
    for (Floor* floor : localSave.floors) {
        if (floor->order == order) return floor;
    }
    return nullptr;
}

std::vector<Floor*> DataManager::FloorsOfOrder(int32_t order) const {
    if (order == 0) return localSave.floors;
    Floor* floor = FloorOfOrder(order);
    return floor != nullptr ? std::vector<Floor*>{floor} : std::vector<Floor*>{};
}

void DataManager::BuildFloorMilestones() {
    for (const FloorUnlockData& row : floorUnlocksData.rows) {
        std::vector<Floor*> floors = FloorsOfOrder(row.floororder);
        std::vector<Floor*> targets = FloorsOfOrder(row.targetorder);
        // A row naming a floor the tower does not have is skipped (the table checker reports it).
        if (floors.empty() || targets.empty()) {
            Log::Warning("DataManager: milestone row names a floor order the tower does not have");
            continue;
        }
        FloorUnlock* unlock = Make<FloorUnlock>(floors, row.level, row.multiplier, targets);
        // Order 0 yields every floor, so in a tower of several floors such a row becomes a global
        // milestone; a tower of one floor keeps it on that floor.
        if (floors.size() > 1) {
            globalUnlocks.push_back(unlock);
        } else {
            floors.front()->AddUnlock(unlock);
        }
        // Owner and targets are independent: a row with floororder 2 and targetorder 0 is listed
        // on floor 2 but multiplies every floor.
        for (Floor* target : targets) target->RegisterMultiplier(unlock);
    }
}

void DataManager::BuildHostLevels() {
    for (const HostUpgradeData& row : hostUpgradesData.rows) {
        FloorHost* host = localSave.globalHost;
        if (row.floororder != 0) {
            Floor* floor = FloorOfOrder(row.floororder);
            host = floor != nullptr ? floor->host : nullptr;
        }
        if (host == nullptr) {
            Log::Warning("DataManager: host row names a floor order the tower does not have");
            continue;
        }
        // No value and an empty list mean different things: targetorder -1 leaves this unset and
        // raises the rating share instead of revenue, while anything lower gives an empty list, so
        // the upgrade joins its host but no floor.
        std::optional<std::vector<Floor*>> targets;
        if (row.targetorder > 0 || row.targetorder == 0) {
            targets = FloorsOfOrder(row.targetorder);
        } else if (row.targetorder != -1) {
            targets = std::vector<Floor*>{};
        }
        FloorHostUpgrade* upgrade = Make<FloorHostUpgrade>(host, row.cost, row.multiplier, row.hostlevel, targets);
        host->RegisterUpgrade(upgrade);
        if (!targets) {
            // The wrapper joins the list that CalculateRatingMultipliers sums, so it must be
            // registered before BuildModel makes that call.
            RegisterRatingMultipliers(Make<HostRatingMultiplier>(upgrade));
            continue;
        }
        for (Floor* target : *targets) target->RegisterMultiplier(upgrade);
    }
}

void DataManager::BuildRatingBonuses() {
    latestSkin = 0;
    for (const RatingUpgradeData& row : ratingUpgradesData.rows) {
        switch (row.type) {
        case 1: {
            RatingUpgrade* upgrade = Make<RatingUpgrade>(&localSave, row.milestone, row.effect);
            if (row.floororder < 0) break;
            for (Floor* floor : FloorsOfOrder(row.floororder)) floor->RegisterMultiplier(upgrade);
            break;
        }
        case 2:
            RegisterRatingMultipliers(Make<RatingUpgradeMultiplier>(&localSave, row.milestone, row.effect));
            break;
        case 4:
            // The last row reached wins, not the highest milestone, so table order matters. An
            // effect of 3 selects skin 2.
            if (localSave.currentRatings >= row.milestone) latestSkin = static_cast<int32_t>(row.effect) - 1;
            break;
        default:
            // Free levels (type 3) are granted by the renovation, not at load.
            break;
        }
    }
    ChangeTowerSkin();
}

void DataManager::ApplyFloorsTable() {
    for (const FloorData& row : data.rows) {
        Floor* floor = nullptr;
        for (Floor* candidate : localSave.floors) {
            // Matched by id because the order is itself overwritten from the row below.
            if (candidate->id == row.id) {
                floor = candidate;
                break;
            }
        }
        if (floor == nullptr) continue;
        floor->name = row.name;
        floor->order = row.order;
        floor->initialPrice = row.initialprice;
        SetTableDuration(*floor, row.initialduration);
        floor->initialRevenue = row.initialrevenue;
        floor->priceMultiplier = row.pricemultiplier;
        floor->CalculateMultiplier();
    }
}

// A cycle must last a positive, finite time: a zero or negative length in the table would pay
// without end. Such a row keeps the floor's own length, or one second when it has none.
void DataManager::SetTableDuration(Floor& floor, float seconds) {
    // NaN fails the first test and infinity the second, so neither reaches SetDuration.
    if (seconds > 0.0f && std::isfinite(seconds)) {
        floor.SetDuration(seconds);
        return;
    }
    // With a table length of 0, a floor at 4 s stays at 4 s, and one at 0 s gets 1 s.
    const float kept = floor.BaseDuration() > 0.0f && std::isfinite(floor.BaseDuration()) ? floor.BaseDuration() : 1.0f;
    Log::Warning("DataManager: floor " + std::to_string(floor.id) + " initialduration " + std::to_string(seconds) +
                 " is not a positive length; " + std::to_string(kept) + " s is used");
    floor.SetDuration(kept);
}

} // namespace lumo
