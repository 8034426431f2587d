#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// The drone's authored values, read from the "drone" object of records/rewards.json (the other
// top-level keys belong to other rewards and are left alone). The play scene reads them once and
// hands them to DroneManager::ApplyRecord.
struct DroneRecord {
    // The values of a text; no value and one line naming the fault in *error when it is malformed.
    static std::optional<DroneRecord> FromJson(const std::string& text, std::string* error);
    // The same from a file; the fault line starts with the file's path.
    static std::optional<DroneRecord> LoadFile(const std::filesystem::path& path, std::string* error);

    float intervalSeconds = 30.0f;                // seconds of play between two flights
    std::array<int32_t, 2> profitSeconds{30, 60}; // profit stretch of the short and the long money drone
    int32_t diamondReward = 2;                    // diamonds of the diamond drone
    double adRewardFactor = 5.0;                  // the advertisement reward over the plain one
};

} // namespace lumo
