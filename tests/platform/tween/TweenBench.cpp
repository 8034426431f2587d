// What a frame of tweening costs: 1,000 running tweens stepped once, and how many heap allocations
// that frame makes (the counter should read 0).
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// GCC pairs the replaced operator new with these frees only by name and flags them; they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace lumo {
namespace {

// 1,000 float tweens looping for ever, so that every frame steps all of them.
void BM_ThousandFloatTweens(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(1000, 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        tweens.To([v] { return *v; }, [v](float n) { *v = n; }, 10.0f, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(0.016f, 0.016f);
    const long before = gAllocations.load();
    for (auto _ : state) {
        tweens.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThousandFloatTweens);

// 1,000 Vector2 tweens with an OnUpdate each, spread over 100 sequences of ten.
void BM_ThousandVectorTweensInSequences(benchmark::State& state) {
    TweenManager tweens;
    std::vector<Vector2> values(1000);
    int updates = 0;
    for (size_t s = 0; s < 100; ++s) {
        SequenceHandle sequence = tweens.CreateSequence();
        for (size_t i = 0; i < 10; ++i) {
            Vector2* v = &values[s * 10 + i];
            sequence.Join(tweens.To([v] { return *v; }, [v](Vector2 n) { *v = n; }, Vector2{5.0f, 3.0f}, 2.0f)
                              .SetEase(Ease::OutBack)
                              .OnUpdate([&updates] { ++updates; }));
        }
        sequence.SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(0.016f, 0.016f);
    const long before = gAllocations.load();
    for (auto _ : state) {
        tweens.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
    }
    benchmark::DoNotOptimize(updates);
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThousandVectorTweensInSequences);

// Making, playing out and releasing short tweens: the cost of a pop-up's worth of animation.
void BM_MakeAndFinishTweens(benchmark::State& state) {
    TweenManager tweens;
    float value = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) tweens.To([&] { return value; }, [&](float n) { value = n; }, 1.0f, 0.0f);
        tweens.Update(0.016f, 0.016f);
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_MakeAndFinishTweens);

} // namespace
} // namespace lumo
