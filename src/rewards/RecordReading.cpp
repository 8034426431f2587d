/*
 * Turns JSON text into checked values, one required field at a time. Section, Member and IsObject
 * find the place; the number fetches then go through WholeNumber or Number, which check type and
 * range and build the fault line. A failed fetch overwrites *error, so a caller that wants to keep
 * the first fault has to stop there.
 */
#include "rewards/RecordReading.h"

#include "platform/FileSystem.h"
#include "platform/JsonNumbers.h"

#include <cmath>

namespace lumo {

std::optional<RecordReading::Json> RecordReading::ParseObject(const std::string& text, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing. A valid array or bare number is turned away by the object test.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    return document;
}

// The returned pointer leads into `document`, which must outlive it. A missing key and a value of
// another type fail alike, because Member gives null for the first.
const RecordReading::Json* RecordReading::Section(const Json& document, std::string_view key, std::string* error) {
    const Json& section = Member(document, key);
    if (!section.is_object()) {
        Fail(error, "no \"" + std::string(key) + "\" object");
        return nullptr;
    }
    return &section;
}

// Returns a reference into `object` or to one static null value, so callers can test the type
// straight away without a separate check for absence.
const RecordReading::Json& RecordReading::Member(const Json& object, std::string_view key) {
    static const Json missing;
    if (!object.is_object()) return missing;
    const auto found = object.find(key);
    return found != object.end() ? *found : missing;
}

bool RecordReading::IsObject(const Json& value, const std::string& where, std::string* error) {
    if (value.is_object()) return true;
    Fail(error, where + "not an object");
    return false;
}

std::optional<int32_t> RecordReading::PositiveInt(const Json& object, std::string_view key, const std::string& where,
                                                  std::string* error, int32_t most) {
    return WholeNumber(Member(object, key), key, where, error, most);
}

std::optional<int32_t> RecordReading::PositiveIntAt(const Json& list, size_t index, std::string_view listKey,
                                                    const std::string& where, std::string* error) {
    static const Json missing;
    // The array test comes first because indexing another kind of JSON value by number would
    // throw. A wrong list or an index past the end becomes null, which WholeNumber rejects.
    const Json& value = list.is_array() && index < list.size() ? list[index] : missing;
    const std::string name = std::string(listKey) + "[" + std::to_string(index) + "]";
    return WholeNumber(value, name, where, error, std::numeric_limits<int32_t>::max());
}

std::optional<double> RecordReading::NumberAtLeast(const Json& object, std::string_view key, double minimum,
                                                   const std::string& where, std::string* error) {
    return Number(Member(object, key), key, minimum, std::numeric_limits<double>::max(),
                  "a number of at least " + BoundText(minimum), where, error);
}

std::optional<double> RecordReading::NumberWithin(const Json& object, std::string_view key, double minimum,
                                                  double maximum, const std::string& where, std::string* error) {
    return Number(Member(object, key), key, minimum, maximum,
                  "a number from " + BoundText(minimum) + " to " + BoundText(maximum), where, error);
}

std::optional<std::string> RecordReading::Text(const Json& object, std::string_view key, std::string_view what,
                                               const std::string& where, std::string* error) {
    const Json& value = Member(object, key);
    // get_ref throws on a value of another type, so is_string has to be tested first.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(error, FieldFault(where, key) + "should be " + std::string(what));
        return std::nullopt;
    }
    return value.get<std::string>();
}

void RecordReading::Fail(std::string* error, const std::string& line) {
    if (error != nullptr) *error = line;
}

std::optional<std::string> RecordReading::ReadFile(const std::filesystem::path& path, std::string* error) {
    std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) Fail(error, path.string() + ": cannot be read");
    return text;
}

std::optional<int32_t> RecordReading::WholeNumber(const Json& value, std::string_view name, const std::string& where,
                                                  std::string* error, int32_t most) {
    // Anything that is not a number reads as 0, so it fails the same range check with the same line.
    const double number = value.is_number() ? value.get<double>() : 0.0;
    // The range is settled before the conversion, so only a number that fits an int32_t reaches
    // it: 3.0 gives 3, while 2.5 is in range but fails the floor test.
    const bool inRange = number >= 1.0 && number <= static_cast<double>(most);
    if (!inRange || std::floor(number) != number) {
        Fail(error, FieldFault(where, name) + "should be a whole number above 0");
        return std::nullopt;
    }
    return JsonNumberToInt32(number);
}

std::optional<double> RecordReading::Number(const Json& value, std::string_view key, double minimum, double maximum,
                                            const std::string& range, const std::string& where, std::string* error) {
    // Anything that is not a number becomes NaN and fails isfinite; a 0 would pass whenever the
    // range includes it.
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    if (!std::isfinite(number) || number < minimum || number > maximum) {
        Fail(error, FieldFault(where, key) + "should be " + range);
        return std::nullopt;
    }
    return number;
}

std::string RecordReading::BoundText(double bound) {
    return std::floor(bound) == bound ? std::to_string(JsonNumberToInt64(bound)) : FormatJsonDouble(bound);
}

std::string RecordReading::FieldFault(const std::string& where, std::string_view name) {
    return where + "\"" + std::string(name) + "\" ";
}

} // namespace lumo
