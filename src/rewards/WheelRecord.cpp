#include "rewards/WheelRecord.h"

#include "platform/FileSystem.h"
#include "platform/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace lumo {
namespace {

using Json = nlohmann::json;

const std::array<std::pair<const char*, SpinRewardType>, 3> kTypeNames{{
    {"Diamond", SpinRewardType::Diamond},
    {"Profit", SpinRewardType::Profit},
    {"Multiplier", SpinRewardType::Multiplier},
}};

void Fail(std::string* error, const std::string& line) {
    if (error != nullptr) *error = line;
}

std::optional<SpinRewardType> ReadType(const Json& entry) {
    const auto value = entry.find("rewardType");
    if (value == entry.end() || !value->is_string()) return std::nullopt;
    for (const auto& [name, type] : kTypeNames) {
        if (value->get_ref<const std::string&>() == name) return type;
    }
    return std::nullopt;
}

// A whole number of diamonds or hours above zero; an hour count must still fit in seconds.
std::optional<int32_t> ReadValue(const Json& entry) {
    const auto value = entry.find("rewardValue");
    const double number = value != entry.end() && value->is_number() ? value->get<double>() : 0.0;
    const double most = static_cast<double>(std::numeric_limits<int32_t>::max() / 3600);
    if (number < 1.0 || number > most || std::floor(number) != number) return std::nullopt;
    return JsonNumberToInt32(number);
}

std::optional<float> ReadChance(const Json& entry) {
    const auto value = entry.find("chance");
    if (value == entry.end() || !value->is_number()) return std::nullopt;
    const double chance = value->get<double>();
    if (!(chance >= 0.0 && chance <= 1.0)) return std::nullopt;
    return static_cast<float>(chance);
}

// One slice, or the fault ("slice 2: ...") in *error.
std::optional<WheelRecord::Slice> ReadSlice(const Json& entry, size_t index, std::string* error) {
    const std::string where = "wheel: slice " + std::to_string(index) + ": ";
    if (!entry.is_object()) {
        Fail(error, where + "not an object");
        return std::nullopt;
    }
    const std::optional<SpinRewardType> type = ReadType(entry);
    if (!type) {
        Fail(error, where + "\"rewardType\" should be \"Diamond\", \"Profit\" or \"Multiplier\"");
        return std::nullopt;
    }
    const std::optional<int32_t> value = ReadValue(entry);
    if (!value) {
        Fail(error, where + "\"rewardValue\" should be a whole number above 0");
        return std::nullopt;
    }
    const std::optional<float> chance = ReadChance(entry);
    if (!chance) {
        Fail(error, where + "\"chance\" should be a number from 0 to 1");
        return std::nullopt;
    }
    return WheelRecord::Slice{*type, *value, *chance};
}

// The "slices" list of the "wheel" object when it has the wheel's number of entries, else null.
const Json* SliceList(const Json& document) {
    const auto wheel = document.find("wheel");
    if (wheel == document.end() || !wheel->is_object()) return nullptr;
    const auto list = wheel->find("slices");
    if (list == wheel->end() || !list->is_array() || list->size() != WheelRecord::kSliceCount) return nullptr;
    return &*list;
}

} // namespace

std::optional<WheelRecord> WheelRecord::FromJson(const std::string& text, std::string* error) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    const Json* list = SliceList(document);
    if (list == nullptr) {
        Fail(error, "wheel: no \"slices\" list of " + std::to_string(kSliceCount) + " slices");
        return std::nullopt;
    }
    WheelRecord record;
    double sum = 0.0;
    for (size_t i = 0; i < list->size(); ++i) {
        std::optional<Slice> slice = ReadSlice((*list)[i], i, error);
        if (!slice) return std::nullopt;
        sum += static_cast<double>(slice->chance);
        record.slices.push_back(*slice);
    }
    if (std::fabs(sum - 1.0) > kChanceTolerance) {
        Fail(error, "wheel: the chances add up to " + std::to_string(sum) + ", not 1");
        return std::nullopt;
    }
    return record;
}

std::optional<WheelRecord> WheelRecord::LoadFile(const std::filesystem::path& path, std::string* error) {
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) {
        Fail(error, path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::string fault;
    std::optional<WheelRecord> record = FromJson(*text, &fault);
    if (!record) Fail(error, path.string() + ": " + fault);
    return record;
}

} // namespace lumo
