#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// What the readers of records/rewards.json share: reading the file, parsing it, and fetching a
// required field with one fault line that names where it is. Every fetch takes `where`, the
// section the field sits in as its faults start ("drone: ", "shop: profit offer 1: "), and writes
// the fault to *error when error is not null. Static helpers; nothing to own.
class RecordReading {
public:
    using Json = nlohmann::json;

    // Reads the file at `path` and hands its text to `fromJson`; every fault line starts with the path.
    template <typename Record>
    static std::optional<Record> LoadFile(const std::filesystem::path& path, std::string* error,
                                          std::optional<Record> (*fromJson)(const std::string&, std::string*));
    // The text as a JSON object, or none with "not a JSON object".
    static std::optional<Json> ParseObject(const std::string& text, std::string* error);
    // The object under `key` of the document, or null with "no "key" object".
    static const Json* Section(const Json& document, std::string_view key, std::string* error);
    // The value under `key`, or a null value when the object has none.
    static const Json& Member(const Json& object, std::string_view key);
    // True when `value` is an object; else false with "<where>not an object" (for list entries).
    static bool IsObject(const Json& value, const std::string& where, std::string* error);

    // A whole number from 1 to `most` under `key`, or none with ""key" should be a whole number above 0".
    static std::optional<int32_t> PositiveInt(const Json& object, std::string_view key, const std::string& where,
                                              std::string* error, int32_t most = std::numeric_limits<int32_t>::max());
    // The same for entry `index` of a list; the fault names it "listKey[index]".
    static std::optional<int32_t> PositiveIntAt(const Json& list, size_t index, std::string_view listKey,
                                                const std::string& where, std::string* error);
    // A finite number of at least `minimum` under `key`, or none with ""key" should be a number of at least N".
    static std::optional<double> NumberAtLeast(const Json& object, std::string_view key, double minimum,
                                               const std::string& where, std::string* error);
    // A finite number from `minimum` to `maximum` under `key`, or none with ""key" should be a number from N to M".
    static std::optional<double> NumberWithin(const Json& object, std::string_view key, double minimum, double maximum,
                                              const std::string& where, std::string* error);
    // A string that is not empty under `key`, or none with ""key" should be <what>".
    static std::optional<std::string> Text(const Json& object, std::string_view key, std::string_view what,
                                           const std::string& where, std::string* error);

    // Writes `line` to *error when error is not null.
    static void Fail(std::string* error, const std::string& line);

private:
    // The file's text, or none with "<path>: cannot be read".
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error);
    // The whole number in `value` when it is from 1 to `most`; `name` is what the fault calls it.
    static std::optional<int32_t> WholeNumber(const Json& value, std::string_view name, const std::string& where,
                                              std::string* error, int32_t most);
    // The number in `value` when it is finite and from `minimum` to `maximum`, else none with
    // ""key" should be <range>".
    static std::optional<double> Number(const Json& value, std::string_view key, double minimum, double maximum,
                                        const std::string& range, const std::string& where, std::string* error);
    // A bound as the fault line shows it: "1" for a whole number.
    static std::string BoundText(double bound);
    // "<where>"name" ", the start of every field fault.
    static std::string FieldFault(const std::string& where, std::string_view name);
};

template <typename Record>
std::optional<Record> RecordReading::LoadFile(const std::filesystem::path& path, std::string* error,
                                              std::optional<Record> (*fromJson)(const std::string&, std::string*)) {
    const std::optional<std::string> text = ReadFile(path, error);
    if (!text) return std::nullopt;
    std::string fault;
    std::optional<Record> record = fromJson(*text, &fault);
    if (!record) Fail(error, path.string() + ": " + fault);
    return record;
}

} // namespace lumo
