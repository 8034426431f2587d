/*
 * Turns the "drone" section of a JSON text into a DroneRecord. FromJson reads the values one after
 * another and gives up at the first that fails, so a caller gets either a complete record or none;
 * LoadFile feeds it a file's text.
 */
#include "rewards/DroneRecord.h"

#include "rewards/RecordReading.h"

namespace lumo {
namespace {

using Json = RecordReading::Json;

// Every fault of the drone's values starts with this.
const std::string kWhere = "drone: ";

bool ReadProfitSeconds(const Json& drone, DroneRecord& record, std::string* error) {
    const Json& list = RecordReading::Member(drone, "profitSeconds");
    // The length must match the record's array, so a list of one or three stretches is refused
    // before any element is read.
    if (!list.is_array() || list.size() != record.profitSeconds.size()) {
        RecordReading::Fail(error, kWhere + "\"profitSeconds\" should list two stretches: the short and the long money drone");
        return false;
    }
    for (size_t i = 0; i < record.profitSeconds.size(); ++i) {
        const std::optional<int32_t> seconds = RecordReading::PositiveIntAt(list, i, "profitSeconds", kWhere, error);
        if (!seconds) return false;
        // Written as it is read. A bad second stretch leaves the first one changed, which does no
        // harm because FromJson then drops the whole record.
        record.profitSeconds[i] = *seconds;
    }
    return true;
}

} // namespace

std::optional<DroneRecord> DroneRecord::FromJson(const std::string& text, std::string* error) {
    const std::optional<Json> document = RecordReading::ParseObject(text, error);
    const Json* drone = document ? RecordReading::Section(*document, "drone", error) : nullptr;
    if (drone == nullptr) return std::nullopt;

    DroneRecord record;
    const std::optional<double> interval = RecordReading::NumberAtLeast(*drone, "intervalSeconds", 1.0, kWhere, error);
    if (!interval || !ReadProfitSeconds(*drone, record, error)) return std::nullopt;
    const std::optional<int32_t> diamonds = RecordReading::PositiveInt(*drone, "diamondReward", kWhere, error);
    // Read only when the diamonds were valid, which keeps their fault as the one reported. An
    // empty factor thus stands for either failure, and the single test below covers both.
    const std::optional<double> factor =
        diamonds ? RecordReading::NumberAtLeast(*drone, "adRewardFactor", 1.0, kWhere, error) : std::nullopt;
    if (!factor) return std::nullopt;
    record.intervalSeconds = static_cast<float>(*interval);
    record.diamondReward = *diamonds;
    record.adRewardFactor = *factor;
    return record;
}

std::optional<DroneRecord> DroneRecord::LoadFile(const std::filesystem::path& path, std::string* error) {
    return RecordReading::LoadFile(path, error, &DroneRecord::FromJson);
}

} // namespace lumo
