#pragma once
#include "rewards/SpinRewardType.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// The lucky wheel's authored slices, read from the "wheel" object of records/rewards.json
// ({"wheel": {"slices": [{"rewardType": "Diamond", "rewardValue": 5, "chance": 0.15}, ...]}};
// the other top-level keys belong to other rewards and are left alone). The play scene reads it
// once and copies each slice into the SpinRewardItem with the same id (its place in the list).
struct WheelRecord {
    // One slice of the wheel, in wheel order.
    struct Slice {
        SpinRewardType rewardType = SpinRewardType::Diamond;
        int32_t rewardValue = 0; // diamonds, hours of profit or hours of x3
        float chance = 0.0f;     // weight in the draw
    };

    // The values of a text; no value and one line naming the fault in *error when it is malformed.
    static std::optional<WheelRecord> FromJson(const std::string& text, std::string* error);
    // The same from a file; the fault line starts with the file's path.
    static std::optional<WheelRecord> LoadFile(const std::filesystem::path& path, std::string* error);

    // The wheel's artwork is laid out for this many slices of 45 degrees.
    static constexpr size_t kSliceCount = 8;
    // How far the chances may add up away from 1 (they are typed with a few decimals).
    static constexpr double kChanceTolerance = 1e-4;

    std::vector<Slice> slices; // kSliceCount of them, in wheel order
};

} // namespace lumo
