// One frame of the developers' gallery, headless: input, fixed steps (physics), Update, routines,
// timers, tweens, layout and the draw pass into the NullRenderer, with extra animated pictures
// under the canvas (each with a looping tween and a routine that runs every frame).
#include "Drifter.h"

#include "devtools/gallery/GalleryScene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace lumo {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_GalleryFrameHeadless(benchmark::State& state) {
    Engine engine;
    HeadlessPlatformOptions options;
    options.dataFolder = LUMO_BENCH_DATA_DIR;
    HeadlessPlatform headless(engine, options);
    UiSystem ui(engine, headless.input(), &headless.renderer());
    PhysicsWorld physics(engine);
    GalleryScene gallery(LUMO_BENCH_DATA_DIR, nullptr);
    engine.LoadScene(gallery);
    DriftOptions drift;
    drift.count = static_cast<int>(state.range(0));
    drift.sprite = "art/gallery/sprites/coin.svg";
    AddDriftingImages(engine.scene()->root(), drift);
    // Starts run, layouts settle and picture sizes are read before timing starts.
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    headless.renderer().ResetCounts();
    SceneObject* first = engine.scene()->Find("gallery/drift-0");
    const RectTransform* moving = first != nullptr ? first->rect() : nullptr;
    const Vector2 before = moving != nullptr ? moving->anchoredPosition : Vector2{};
    for (auto _ : state) engine.Step(kFrame);
    // The load is only a load while it moves.
    if (drift.count > 0 && (moving == nullptr || moving->anchoredPosition == before)) {
        state.SkipWithError("the pictures stood still");
    }
    const RenderCounts& counts = headless.renderer().Counts();
    const double frames = static_cast<double>(state.iterations());
    state.counters["images_per_frame"] = static_cast<double>(counts.images) / frames;
    state.counters["texts_per_frame"] = static_cast<double>(counts.texts) / frames;
    state.counters["components"] = static_cast<double>(engine.scene()->ComponentCount());
    if (counts.endFrames != static_cast<int>(state.iterations())) state.SkipWithError("a frame was not presented");
}
BENCHMARK(BM_GalleryFrameHeadless)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lumo
