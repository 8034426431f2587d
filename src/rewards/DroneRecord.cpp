#include "rewards/DroneRecord.h"

#include "platform/FileSystem.h"
#include "platform/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace lumo {
namespace {

using Json = nlohmann::json;

void Fail(std::string* error, const std::string& line) {
    if (error != nullptr) *error = line;
}

// A finite number of at least `minimum`, or none with the fault.
std::optional<double> NumberAtLeast(const Json& value, double minimum, const std::string& name, std::string* error) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < minimum) {
        Fail(error, "drone: \"" + name + "\" should be a number of at least " + std::to_string(static_cast<int>(minimum)));
        return std::nullopt;
    }
    return value.get<double>();
}

// A whole number above zero, or none with the fault.
std::optional<int32_t> PositiveInt(const Json& value, const std::string& name, std::string* error) {
    const double number = value.is_number() ? value.get<double>() : 0.0;
    const bool inRange = number >= 1.0 && number <= static_cast<double>(std::numeric_limits<int32_t>::max());
    if (!inRange || std::floor(number) != number) {
        Fail(error, "drone: \"" + name + "\" should be a whole number above 0");
        return std::nullopt;
    }
    return JsonNumberToInt32(number);
}

const Json& Member(const Json& object, const char* key) {
    static const Json missing;
    const auto found = object.find(key);
    return found != object.end() ? *found : missing;
}

bool ReadProfitSeconds(const Json& drone, DroneRecord& record, std::string* error) {
    const Json& list = Member(drone, "profitSeconds");
    if (!list.is_array() || list.size() != record.profitSeconds.size()) {
        Fail(error, "drone: \"profitSeconds\" should list two stretches: the short and the long money drone");
        return false;
    }
    for (size_t i = 0; i < record.profitSeconds.size(); ++i) {
        const std::optional<int32_t> seconds = PositiveInt(list[i], "profitSeconds[" + std::to_string(i) + "]", error);
        if (!seconds) return false;
        record.profitSeconds[i] = *seconds;
    }
    return true;
}

} // namespace

std::optional<DroneRecord> DroneRecord::FromJson(const std::string& text, std::string* error) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    const Json& drone = Member(document, "drone");
    if (!drone.is_object()) {
        Fail(error, "no \"drone\" object");
        return std::nullopt;
    }
    DroneRecord record;
    const std::optional<double> interval = NumberAtLeast(Member(drone, "intervalSeconds"), 1.0, "intervalSeconds", error);
    if (!interval || !ReadProfitSeconds(drone, record, error)) return std::nullopt;
    const std::optional<int32_t> diamonds = PositiveInt(Member(drone, "diamondReward"), "diamondReward", error);
    if (!diamonds) return std::nullopt;
    const std::optional<double> factor = NumberAtLeast(Member(drone, "adRewardFactor"), 1.0, "adRewardFactor", error);
    if (!factor) return std::nullopt;
    record.intervalSeconds = static_cast<float>(*interval);
    record.diamondReward = *diamonds;
    record.adRewardFactor = *factor;
    return record;
}

std::optional<DroneRecord> DroneRecord::LoadFile(const std::filesystem::path& path, std::string* error) {
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) {
        Fail(error, path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::string fault;
    std::optional<DroneRecord> record = FromJson(*text, &fault);
    if (!record) Fail(error, path.string() + ": " + fault);
    return record;
}

} // namespace lumo
