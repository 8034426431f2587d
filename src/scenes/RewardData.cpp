/*
 * Loads the authored reward values and seeds the scene's random draws. The three records are
 * parsed independently from one file, so a failure in one leaves its optional empty without
 * stopping the others.
 */
#include "scenes/RewardData.h"

#include "platform/Log.h"
#include "presentation/ParticleScript.h"
#include "presentation/StarBurst.h"
#include "rewards/DroneManager.h"
#include "rewards/SpinnerManager.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace lumo {

RewardData RewardData::Read(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kRewardRecordsFile;
    RewardData data;
    std::string error;
    // The three loads share `error`, so each failure is logged before the next load can overwrite
    // the text.
    data.rewards = RewardRecords::LoadFile(file, &error);
    if (!data.rewards) Log::Warning("PlayScene: the shop, the boost and the welcome back are left out: " + error);
    data.wheel = WheelRecord::LoadFile(file, &error);
    if (!data.wheel) Log::Warning("PlayScene: the lucky wheel is left out: " + error);
    data.drone = DroneRecord::LoadFile(file, &error);
    if (!data.drone) Log::Warning("PlayScene: the drone keeps its shipped values: " + error);
    return data;
}

// Each source gets its own offset from the seed, so their sequences differ: with 100 the particles
// get 100, the drone 101, its star particle 102 and the wheel 103.
void RewardData::SeedDraws(uint32_t seed, ParticleScript& particles, DroneManager* drone, SpinnerManager* spinner) {
    particles.SetRandomSeed(seed);
    if (drone != nullptr) {
        drone->SetRandomSeed(seed + 1u);
        if (drone->starParticle != nullptr) drone->starParticle->SetRandomSeed(seed + 2u);
    }
    if (spinner != nullptr) {
        // Uniform on [0, 1], both ends included, as the wheel draws by itself.
        spinner->drawValue = [generator = std::make_shared<std::mt19937>(seed + 3u)] {
            return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(*generator);
        };
    }
}

} // namespace lumo
