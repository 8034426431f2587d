#pragma once
#include "economy/BalanceTables.h"
#include "economy/RecordSet.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// What the designers ship in data/: the authored records and the four balance table texts, read
// and checked once at start. The program that loads it owns it for the whole run.
struct GameData {
    RecordSet records;
    BalanceTexts tables;

    // Reads data/records/tower.json and data/tables/*.json under `dataDir` and checks them. On a
    // fault: no value, and *error is one line naming the file and, for a table, the row.
    static std::optional<GameData> Load(const std::filesystem::path& dataDir, std::string* error);

    // Checks that every row of every table parses and names floors the records have. Empty when
    // all is well; otherwise one line naming the file and row.
    static std::string Check(const RecordSet& records, const BalanceTexts& tables);
};

} // namespace lumo
