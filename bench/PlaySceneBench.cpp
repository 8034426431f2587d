// The play scene, headless: one frame of a tower whose ten floors all run (every host at work), and
// the loading screen's own work - building the play scene in full and its first frame, where the
// game state loads the save and the tower binds its floors.
#include "TenFloorTower.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"
#include "scenes/PlayScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <unistd.h>

namespace lumo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path Scratch(const char* name) {
    return std::filesystem::temp_directory_path() / ("lumo-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

void BM_PlayFrameHeadlessTenFloors(benchmark::State& state) {
    const std::unique_ptr<TenFloorTower> tower = TenFloorTower::Create(Scratch("frame"), LUMO_BENCH_DATA_DIR);
    if (!tower) return state.SkipWithError("the busy tower could not be made");
    Engine engine;
    HeadlessPlatformOptions options;
    options.dataFolder = LUMO_BENCH_DATA_DIR;
    HeadlessPlatform headless(engine, options);
    UiSystem ui(engine, headless.input(), &headless.renderer());
    const std::unique_ptr<PlayScene> recipe = tower->Recipe();
    engine.LoadScene(*recipe);
    // Starts run, the opening moves settle and picture sizes are read before timing starts; the
    // load is only a load while the floors earn, which the second second of it shows.
    for (int i = 0; i < 60; ++i) headless.RunFrame(kFrame);
    if (TenFloorTower::WorkingFloors() != 10) return state.SkipWithError("not every floor works");
    const double moneyBefore = DataManager::Instance()->localSave.primaryCurrency->amount;
    for (int i = 0; i < 60; ++i) headless.RunFrame(kFrame);
    if (!(DataManager::Instance()->localSave.primaryCurrency->amount > moneyBefore)) {
        return state.SkipWithError("the floors earned nothing");
    }
    headless.renderer().ResetCounts();
    for (auto _ : state) headless.RunFrame(kFrame);
    const RenderCounts& counts = headless.renderer().Counts();
    const double frames = static_cast<double>(state.iterations());
    state.counters["images_per_frame"] = static_cast<double>(counts.images) / frames;
    state.counters["texts_per_frame"] = static_cast<double>(counts.texts) / frames;
    state.counters["components"] = static_cast<double>(engine.scene()->ComponentCount());
    engine.SetScene(nullptr);
}
BENCHMARK(BM_PlayFrameHeadlessTenFloors)->Unit(benchmark::kMicrosecond);

// What the loading screen waits for, without its one-step-a-frame pacing: every build step of the
// play scene, then the frame in which it starts (the save is loaded there).
void BM_PlaySceneBuildAndStart(benchmark::State& state) {
    const std::unique_ptr<TenFloorTower> tower = TenFloorTower::Create(Scratch("build"), LUMO_BENCH_DATA_DIR);
    if (!tower) return state.SkipWithError("the busy tower could not be made");
    int steps = 0;
    std::vector<double> stepSeconds;  // each build step alone, summed over the iterations
    for (auto _ : state) {
        Engine engine;
        HeadlessPlatformOptions options;
        options.dataFolder = LUMO_BENCH_DATA_DIR;
        HeadlessPlatform headless(engine, options);
        UiSystem ui(engine, headless.input(), &headless.renderer());
        const std::unique_ptr<PlayScene> recipe = tower->Recipe();
        steps = recipe->StepCount();
        // What Engine::LoadScene does, one step at a time, so each step's share shows.
        auto scene = std::make_unique<Scene>(recipe->RootName());
        stepSeconds.resize(static_cast<size_t>(steps));
        for (int i = 0; i < steps; ++i) {
            const auto from = std::chrono::steady_clock::now();
            recipe->BuildStep(*scene, i);
            stepSeconds[static_cast<size_t>(i)] += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        }
        engine.SetScene(std::move(scene));
        headless.RunFrame(kFrame);
        if (TenFloorTower::WorkingFloors() != 10) return state.SkipWithError("the save did not load");
        // The teardown is not the loading screen's: the scene goes (with a frame) untimed.
        state.PauseTiming();
        engine.SetScene(nullptr);
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["build_steps"] = steps;
    double build = 0.0;
    for (size_t i = 0; i < stepSeconds.size(); ++i) {
        const double ms = 1000.0 * stepSeconds[i] / static_cast<double>(state.iterations());
        state.counters["step" + std::to_string(i) + "_ms"] = ms;
        build += ms;
    }
    state.counters["build_ms"] = build;
}
BENCHMARK(BM_PlaySceneBuildAndStart)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lumo
