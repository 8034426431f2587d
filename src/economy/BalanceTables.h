#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// Rows of the four balance tables, each a JSON object {"rows": [...]}. Keys are matched without
// regard to letter case; a missing key leaves the field at 0; unknown keys are ignored.

struct FloorData {
    std::string name;
    int32_t id = 0;
    int32_t order = 0;
    double initialprice = 0.0;
    float initialduration = 0.0f; // base cycle time in seconds
    double initialrevenue = 0.0;
    float pricemultiplier = 0.0f;
};

struct FloorUnlockData {
    int32_t floororder = 0;  // whose level counts; 0 = every floor (a global milestone)
    int32_t level = 0;
    float multiplier = 0.0f;
    int32_t targetorder = 0; // where it acts; 0 = every floor
};

struct HostUpgradeData {
    int32_t floororder = 0;  // whose host; 0 = the global host
    int32_t hostlevel = 0;   // the host level from which it is in force
    double cost = 0.0;
    float multiplier = 0.0f;
    int32_t targetorder = 0; // >0 one floor, 0 every floor, -1 the rating multiplier, other <0 nowhere
};

struct RatingUpgradeData {
    double milestone = 0.0; // stars needed
    int32_t type = 0;       // 1 revenue factor, 2 rating multiplier, 3 free levels, 4 tower skin
    int32_t floororder = 0;
    float effect = 0.0f;
};

struct FloorsData { std::vector<FloorData> rows; };
struct FloorUnlocksData { std::vector<FloorUnlockData> rows; };
struct HostUpgradesData { std::vector<HostUpgradeData> rows; };
struct RatingUpgradesData { std::vector<RatingUpgradeData> rows; };

// A table that could not be read: which row (0-based, -1 = the whole text) and why.
struct TableError {
    int row = -1;
    std::string message;

    std::string Describe() const; // "row 3: ..." or the message alone
};

// The parsers; no value and the fault in *error when the text is not a well-formed table.
std::optional<FloorsData> ParseFloorsTable(const std::string& text, TableError* error);
std::optional<FloorUnlocksData> ParseFloorUnlocksTable(const std::string& text, TableError* error);
std::optional<HostUpgradesData> ParseHostUpgradesTable(const std::string& text, TableError* error);
std::optional<RatingUpgradesData> ParseRatingUpgradesTable(const std::string& text, TableError* error);

// The four table texts as shipped; an absent table is no value, an empty text counts as absent.
struct BalanceTexts {
    std::optional<std::string> floors;
    std::optional<std::string> floorUnlocks;
    std::optional<std::string> hostUpgrades;
    std::optional<std::string> ratingUpgrades;
};

// The file names of the four tables inside data/tables/.
inline constexpr const char* kFloorsTableFile = "floors.json";
inline constexpr const char* kFloorUnlocksTableFile = "floor_unlocks.json";
inline constexpr const char* kHostUpgradesTableFile = "host_upgrades.json";
inline constexpr const char* kRatingUpgradesTableFile = "rating_upgrades.json";

} // namespace lumo
