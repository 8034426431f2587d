// The renovation on the busy tower, headless: the action a confirm runs (the rule, the save, the
// reload, the floors bound again and drawn afresh), and a frame while the renovation scene plays
// (the overlay, the panning scaffold and the two crews on top of the tower).
#include "TenFloorTower.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/PrestigeDebug.h"
#include "scenes/PlayScene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <unistd.h>

namespace lumo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The busy tower's play scene, live and settled.
class LivePlay {
public:
    explicit LivePlay(const char* name)
        : tower(TenFloorTower::Create(std::filesystem::temp_directory_path() /
                                          ("lumo-bench-" + std::string(name) + "-" + std::to_string(::getpid())),
                                      LUMO_BENCH_DATA_DIR)) {
        if (!tower) return;
        options.dataFolder = LUMO_BENCH_DATA_DIR;
        headless = std::make_unique<HeadlessPlatform>(engine, options);
        ui = std::make_unique<UiSystem>(engine, headless->input(), &headless->renderer());
        recipe = tower->Recipe();
        engine.LoadScene(*recipe);
        for (int i = 0; i < 60; ++i) headless->RunFrame(kFrame);
    }
    ~LivePlay() { engine.SetScene(nullptr); }

    bool ready() const { return tower != nullptr && TenFloorTower::WorkingFloors() == 10; }
    template <typename T> T* Services() const { return engine.scene()->Find("play/services")->GetComponent<T>(); }

    std::unique_ptr<TenFloorTower> tower;
    Engine engine;
    HeadlessPlatformOptions options;
    std::unique_ptr<HeadlessPlatform> headless;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<PlayScene> recipe;
};

// The busy run again, untimed, so every renovation gives up ten working floors and real money.
void RestoreBusyRun(DataManager& data) {
    for (Floor* floor : data.localSave.floors) {
        floor->owned = TenFloorTower::kLevel;
        floor->host->level = 1;
        floor->host->working = true;
    }
    data.localSave.primaryCurrency->totalAmount += 1e14;
}

void BM_RenovationAction(benchmark::State& state) {
    LivePlay play("renovate");
    if (!play.ready()) return state.SkipWithError("the busy tower did not load");
    auto* action = play.Services<PrestigeDebug>();
    if (action == nullptr) return state.SkipWithError("no renovation action in the scene");
    for (auto _ : state) {
        state.PauseTiming();
        RestoreBusyRun(*DataManager::Instance());
        state.ResumeTiming();
        // What the confirm runs once the overlay covers the screen.
        action->Prestige(0.0f);
    }
    state.counters["stars"] = DataManager::Instance()->localSave.currentRatings;
}
BENCHMARK(BM_RenovationAction)->Unit(benchmark::kMillisecond);

void BM_RenovationSceneFrame(benchmark::State& state) {
    LivePlay play("scene");
    if (!play.ready()) return state.SkipWithError("the busy tower did not load");
    PrestigeAnimation* animation = PrestigeAnimation::Instance();
    if (animation == nullptr) return state.SkipWithError("no renovation scene");
    for (auto _ : state) {
        if (!animation->isPlaying()) {
            state.PauseTiming();
            animation->StartAnimation();
            // Past the first fade: the view, the crews and the pan are what a frame draws.
            for (int i = 0; i < 20; ++i) play.headless->RunFrame(kFrame);
            state.ResumeTiming();
        }
        play.headless->RunFrame(kFrame);
    }
}
BENCHMARK(BM_RenovationSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lumo
