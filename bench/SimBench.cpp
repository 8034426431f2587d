// The balance simulator's speed, in simulated seconds per wall-clock second.
#include "devtools/Simulator.h"
#include "economy/GameData.h"

#include <benchmark/benchmark.h>

namespace lumo {
namespace {

void BM_SimulatorOneHour(benchmark::State& state) {
    std::string error;
    // Loaded once, ahead of the timed loop, so reading the data files is not part of the measured
    // speed.
    const std::optional<GameData> game = GameData::Load(LUMO_BENCH_DATA_DIR, &error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    SimOptions options;
    options.hours = static_cast<double>(state.range(0));
    double simulated = 0.0;
    for (auto _ : state) {
        const SimResult result = Simulator(*game, options).Run();
        // Summed over the passes because the rate counter below divides one total by the measured
        // time: three 24-hour passes that each report 86400 give 259200.
        simulated += result.simulatedSeconds;
        benchmark::DoNotOptimize(result.renovationStars.size());
    }
    state.counters["simulated_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
// The argument is the hours to simulate.
BENCHMARK(BM_SimulatorOneHour)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace lumo
