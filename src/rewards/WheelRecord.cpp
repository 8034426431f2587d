/*
 * Turns the wheel's JSON text into a checked list of slices. FromJson parses the text, SliceList
 * finds the list and checks its length, and ReadSlice reads the entries one at a time through
 * ReadType and the RecordReading helpers. The first fault ends the reading with no value, so a
 * caller gets either the full wheel or nothing. Once the slices are read, the sum of their chances
 * is compared with 1.
 */
#include "rewards/WheelRecord.h"

#include "rewards/RecordReading.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace lumo {
namespace {

using Json = RecordReading::Json;

const std::array<std::pair<const char*, SpinRewardType>, 3> kTypeNames{{
    {"Diamond", SpinRewardType::Diamond},
    {"Profit", SpinRewardType::Profit},
    {"Multiplier", SpinRewardType::Multiplier},
}};
// Used in the fault lines; it repeats the names in kTypeNames, so a new type has to be added to
// both.
const char* const kTypeChoice = "\"Diamond\", \"Profit\" or \"Multiplier\"";

// An hour count of profit or x3 must still fit in seconds.
constexpr int32_t kMostRewardValue = std::numeric_limits<int32_t>::max() / 3600;

std::optional<SpinRewardType> ReadType(const Json& entry, const std::string& where, std::string* error) {
    const std::optional<std::string> name = RecordReading::Text(entry, "rewardType", kTypeChoice, where, error);
    if (!name) return std::nullopt;
    for (const auto& [typeName, type] : kTypeNames) {
        if (*name == typeName) return type;
    }
    RecordReading::Fail(error, where + "\"rewardType\" should be " + kTypeChoice);
    return std::nullopt;
}

// One slice, or the fault ("wheel: slice 2: ...") in *error.
std::optional<WheelRecord::Slice> ReadSlice(const Json& entry, size_t index, std::string* error) {
    // The index counts from 0, so "slice 2" is the third entry.
    const std::string where = "wheel: slice " + std::to_string(index) + ": ";
    if (!RecordReading::IsObject(entry, where, error)) return std::nullopt;
    const std::optional<SpinRewardType> type = ReadType(entry, where, error);
    // Each field is read only if the one before it was good, so the first fault is the one
    // reported, and a present chance means type and value are present too. The upper limit of
    // 596,523 holds for diamonds as well.
    const std::optional<int32_t> value =
        type ? RecordReading::PositiveInt(entry, "rewardValue", where, error, kMostRewardValue) : std::nullopt;
    const std::optional<double> chance =
        value ? RecordReading::NumberWithin(entry, "chance", 0.0, 1.0, where, error) : std::nullopt;
    if (!chance) return std::nullopt;
    return WheelRecord::Slice{*type, *value, static_cast<float>(*chance)};
}

// The "slices" list of the "wheel" object when it has the wheel's number of entries, else null.
const Json* SliceList(const Json& document) {
    const Json& list = RecordReading::Member(RecordReading::Member(document, "wheel"), "slices");
    if (!list.is_array() || list.size() != WheelRecord::kSliceCount) return nullptr;
    return &list;
}

} // namespace

std::optional<WheelRecord> WheelRecord::FromJson(const std::string& text, std::string* error) {
    const std::optional<Json> document = RecordReading::ParseObject(text, error);
    if (!document) return std::nullopt;
    const Json* list = SliceList(*document);
    if (list == nullptr) {
        RecordReading::Fail(error, "wheel: no \"slices\" list of " + std::to_string(kSliceCount) + " slices");
        return std::nullopt;
    }
    WheelRecord record;
    double sum = 0.0;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::optional<Slice> slice = ReadSlice((*list)[i], i, error);
        if (!slice) return std::nullopt;
        // Summed from the stored floats, the same weights that go into the record.
        sum += static_cast<double>(slice->chance);
        record.slices.push_back(*slice);
    }
    // A sum of 0.99995 passes and 0.9998 does not.
    if (std::fabs(sum - 1.0) > kChanceTolerance) {
        RecordReading::Fail(error, "wheel: the chances add up to " + std::to_string(sum) + ", not 1");
        return std::nullopt;
    }
    return record;
}

std::optional<WheelRecord> WheelRecord::LoadFile(const std::filesystem::path& path, std::string* error) {
    return RecordReading::LoadFile(path, error, &WheelRecord::FromJson);
}

} // namespace lumo
