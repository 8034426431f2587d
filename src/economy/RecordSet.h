#pragma once
#include "economy/Currency.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

class LocalSave;

// The authored records of the tower: the money, the global host, every floor and its host. They
// live for the whole run; the save record and every controller share them by pointer. Made from
// data/records/tower.json.
class RecordSet {
public:
    // Parses the authored records; no value and the fault in *error when the text is malformed.
    static std::optional<RecordSet> FromJson(const std::string& text, std::string* error);
    static std::optional<RecordSet> LoadFile(const std::string& path, std::string* error);

    RecordSet() = default;
    RecordSet(RecordSet&&) noexcept = default;
    RecordSet& operator=(RecordSet&&) noexcept = default;

    // Points the save record at these records and takes its authored version text.
    void BindTo(LocalSave& save) const;

    Currency& primaryCurrency() const { return *currency; }
    FloorHost& globalHost() const { return *global; }
    const std::vector<std::unique_ptr<Floor>>& floors() const { return floorList; }
    const std::string& saveVersion() const { return version; }

private:
    std::string version;                             // the save record's authored version text
    std::unique_ptr<Currency> currency;
    std::unique_ptr<FloorHost> global;
    std::vector<std::unique_ptr<Floor>> floorList;   // tower order
    std::vector<std::unique_ptr<FloorHost>> hosts;   // one per floor, same order
};

} // namespace lumo
