#pragma once
#include "rewards/DroneRecord.h"
#include "rewards/RewardRecords.h"
#include "rewards/WheelRecord.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lumo {

class DroneManager;
class ParticleScript;
class SpinnerManager;

// The authored values of the rewards, read once in the rewards' step for their layout and their
// wiring. A file that cannot be read leaves its rewards out (the drone keeps its shipped values)
// and says so in the log.
struct RewardData {
    static RewardData Read(const std::filesystem::path& dataFolder);

    // The rewards' draws (the drone's kind, side and height, the wheel's prize, where coins and
    // stars fly) start from `seed`, the wall clock at the scene's start: every launch plays
    // differently, and a run started at a given time (automation, --clock) plays the same way
    // each time. The drone and the wheel may be absent.
    static void SeedDraws(uint32_t seed, ParticleScript& particles, DroneManager* drone, SpinnerManager* spinner);

    std::optional<RewardRecords> rewards; // welcome back, shop and boost
    std::optional<WheelRecord> wheel;
    std::optional<DroneRecord> drone;
};

} // namespace lumo
