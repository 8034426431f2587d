/*
 * Turns the JSON text of the four balance tables into typed rows. Each public parser supplies only
 * a map from lower-case key to field setter; ParseTable does the shared work of finding the rows,
 * running ReadRow on each and collecting them. The first fault ends the parse: no partly read
 * table is returned, and the caller's TableError, if given, receives the row and the reason.
 */
#include "economy/BalanceTables.h"

#include "platform/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <functional>
#include <map>

namespace lumo {
namespace {

using Json = nlohmann::json;

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is defined only for unsigned char values and EOF, so a byte above 127 has to be
    // cast first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads one row: each lower-cased key has a setter that takes the value or reports a fault.
using FieldSetter = std::function<bool(const Json&)>;

bool ReadNumber(const Json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}

// The setter holds a reference to the field, so it may be used only while the row that owns the
// field exists. The number is read as a double first, so 3.0 is accepted for an integer field as
// well as 3.
FieldSetter IntField(int32_t& field) {
    return [&field](const Json& v) {
        double d = 0;
        if (!ReadNumber(v, d)) return false;
        field = JsonNumberToInt32(d);
        return true;
    };
}

FieldSetter DoubleField(double& field) {
    return [&field](const Json& v) { return ReadNumber(v, field); };
}

FieldSetter FloatField(float& field) {
    return [&field](const Json& v) {
        double d = 0;
        if (!ReadNumber(v, d)) return false;
        field = static_cast<float>(d);
        return true;
    };
}

FieldSetter StringField(std::string& field) {
    return [&field](const Json& v) {
        // A null empties a text field, whereas a null in a number field is a fault.
        if (v.is_null()) {
            field.clear();
            return true;
        }
        if (!v.is_string()) return false;
        field = v.get<std::string>();
        return true;
    };
}

bool ReadRow(const Json& row, const std::map<std::string, FieldSetter>& fields, std::string& fault) {
    if (!row.is_object()) {
        fault = "a row is not an object";
        return false;
    }
    // Keys that differ only in case reach the same setter and the last one visited wins. The JSON
    // library walks an object in sorted key order, so of "ID" and "id" the second decides.
    for (const auto& [key, value] : row.items()) {
        const auto it = fields.find(Lower(key));
        if (it == fields.end()) continue;
        if (!it->second(value)) {
            fault = "\"" + key + "\" has a value of the wrong kind";
            return false;
        }
    }
    return true;
}

// Parses {"rows": [...]} with one field map per row.
template <typename Table, typename Row, typename Bind>
std::optional<Table> ParseTable(const std::string& text, TableError* error, Bind bind) {
    auto fail = [error](int row, std::string message) {
        if (error != nullptr) *error = TableError{row, std::move(message)};
        return std::optional<Table>{};
    };
    // The false turns exceptions off: bad text gives a discarded value, which the next line tests.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail(-1, "not valid JSON");
    if (!doc.is_object()) return fail(-1, "the table is not a JSON object");
    const Json* rows = nullptr;
    for (const auto& [key, value] : doc.items()) {
        if (Lower(key) == "rows") rows = &value;
    }
    if (rows == nullptr || !rows->is_array()) return fail(-1, "no \"rows\" array");
    // An empty rows array skips the loop and yields a table with no rows, not a fault.
    Table table;
    for (size_t i = 0; i < rows->size(); ++i) {
        Row row;
        std::string fault;
        // The setter map is built anew for each row because its setters refer to this very object;
        // the finished row is then copied into the table.
        if (!ReadRow((*rows)[i], bind(row), fault)) return fail(static_cast<int>(i), fault);
        table.rows.push_back(row);
    }
    return table;
}

} // namespace

std::string TableError::Describe() const {
    return row < 0 ? message : "row " + std::to_string(row) + ": " + message;
}

std::optional<FloorsData> ParseFloorsTable(const std::string& text, TableError* error) {
    return ParseTable<FloorsData, FloorData>(text, error, [](FloorData& r) {
        // Keys here have to be written in lower case, since ReadRow looks up the lowered key:
        // "InitialPrice" in the text is found as "initialprice".
        return std::map<std::string, FieldSetter>{
            {"name", StringField(r.name)}, {"id", IntField(r.id)}, {"order", IntField(r.order)},
            {"initialprice", DoubleField(r.initialprice)}, {"initialduration", FloatField(r.initialduration)},
            {"initialrevenue", DoubleField(r.initialrevenue)}, {"pricemultiplier", FloatField(r.pricemultiplier)}};
    });
}

std::optional<FloorUnlocksData> ParseFloorUnlocksTable(const std::string& text, TableError* error) {
    return ParseTable<FloorUnlocksData, FloorUnlockData>(text, error, [](FloorUnlockData& r) {
        return std::map<std::string, FieldSetter>{
            {"floororder", IntField(r.floororder)}, {"level", IntField(r.level)},
            {"multiplier", FloatField(r.multiplier)}, {"targetorder", IntField(r.targetorder)}};
    });
}

std::optional<HostUpgradesData> ParseHostUpgradesTable(const std::string& text, TableError* error) {
    return ParseTable<HostUpgradesData, HostUpgradeData>(text, error, [](HostUpgradeData& r) {
        return std::map<std::string, FieldSetter>{
            {"floororder", IntField(r.floororder)}, {"hostlevel", IntField(r.hostlevel)},
            {"cost", DoubleField(r.cost)}, {"multiplier", FloatField(r.multiplier)},
            {"targetorder", IntField(r.targetorder)}};
    });
}

std::optional<RatingUpgradesData> ParseRatingUpgradesTable(const std::string& text, TableError* error) {
    return ParseTable<RatingUpgradesData, RatingUpgradeData>(text, error, [](RatingUpgradeData& r) {
        return std::map<std::string, FieldSetter>{
            {"milestone", DoubleField(r.milestone)}, {"type", IntField(r.type)},
            {"floororder", IntField(r.floororder)}, {"effect", FloatField(r.effect)}};
    });
}

} // namespace lumo
