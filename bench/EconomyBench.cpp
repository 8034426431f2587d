// Load plus save of a late-game tower with the shipped tables: the work of every pause and resume.
#include "devtools/ScratchStore.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "economy/PreferenceKeys.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace lumo {
namespace {

// Every floor deep into its milestones with its host at the last level, stars and money of a long game.
void MakeLateGame(DataManager& dm) {
    for (Floor* floor : dm.localSave.floors) {
        floor->owned = 400;
        floor->timer = 0.5f;
        floor->host->level = static_cast<int32_t>(floor->host->upgrades.size());
        floor->host->working = true;
    }
    dm.localSave.globalHost->level = static_cast<int32_t>(dm.localSave.globalHost->upgrades.size());
    dm.localSave.primaryCurrency->amount = 3.7e21;
    dm.localSave.primaryCurrency->totalAmount = 9.1e21;
    dm.localSave.currentRatings = 2345.5;
    dm.localSave.totalPrestige = 12;
    dm.localSave.multiplierTimeRemainings = 900;
    dm.SaveLocalData();
}

void LoadAndSave(benchmark::State& state, const char* folderEnv) {
    // The store's folder decides whether the save's flush to storage is part of the figure.
    if (folderEnv != nullptr) setenv("TMPDIR", folderEnv, 1);
    std::string error;
    const std::optional<GameData> game = GameData::Load(LUMO_BENCH_DATA_DIR, &error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    ScratchStore scratch;
    ManualClock clock(1800000000);
    DataManager dm(*scratch.store, clock, game->tables);
    game->records.BindTo(dm.localSave);
    dm.Start();
    MakeLateGame(dm);
    for (auto _ : state) {
        clock.Advance(60);
        dm.LoadLocalData();
        dm.SaveLocalData();
    }
    state.counters["save_bytes"] = static_cast<double>(scratch.store->GetString(PreferenceKeys::PREF_LOCAL_SAVE).size());
    unsetenv("TMPDIR");
}

// On a memory file system (no real flush): the CPU cost of load plus save.
void BM_LoadLocalDataPlusSaveLocalData_Memory(benchmark::State& state) {
    const bool shm = std::filesystem::is_directory("/dev/shm");
    LoadAndSave(state, shm ? "/dev/shm" : nullptr);
}
BENCHMARK(BM_LoadLocalDataPlusSaveLocalData_Memory)->Unit(benchmark::kMicrosecond);

// On the disk the temporary folder lives on: the same with the flush a save really pays.
void BM_LoadLocalDataPlusSaveLocalData_Disk(benchmark::State& state) { LoadAndSave(state, nullptr); }
BENCHMARK(BM_LoadLocalDataPlusSaveLocalData_Disk)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lumo
