// The money display refreshes five times a second with LUMOTowerFormat, so it is measured against
// printf's "%.3g" on the same amounts: read the ratio of the two from one run (target: under 3).
#include "notation/NotationExtension.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kAmountCount = 64;

// Half the amounts run from 1 to below 10^15 (full numbers and Juta to Triliun), half from 10^15
// to 10^300 (the "...liun" names), in even steps of the exponent; the mantissas need rounding.
double ExponentOf(std::size_t i) {
    constexpr std::size_t half = kAmountCount / 2;
    if (i < half) return 15.0 * static_cast<double>(i) / static_cast<double>(half);
    return 15.0 + 285.0 * static_cast<double>(i - half) / static_cast<double>(half - 1);
}

const std::array<double, kAmountCount>& Amounts() {
    static const std::array<double, kAmountCount> amounts = [] {
        std::array<double, kAmountCount> values{};
        for (std::size_t i = 0; i < kAmountCount; ++i) {
            const double exponent = ExponentOf(i);
            const double whole = std::floor(exponent);
            values[i] = 1.2345678 * std::pow(10.0, whole) * (1.0 + exponent - whole);
        }
        values[0] = 1.0;
        return values;
    }();
    return amounts;
}

void BM_LUMOTowerFormat(benchmark::State& state) {
    const auto& amounts = Amounts();
    for (auto _ : state) {
        for (const double amount : amounts) {
            std::string text = lumo::NotationExtension::LUMOTowerFormat(amount);
            benchmark::DoNotOptimize(text.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kAmountCount));
}
BENCHMARK(BM_LUMOTowerFormat);

void BM_SnprintfThreeSignificantDigits(benchmark::State& state) {
    const auto& amounts = Amounts();
    std::array<char, 64> text{};
    for (auto _ : state) {
        for (const double amount : amounts) {
            const int length = std::snprintf(text.data(), text.size(), "%.3g", amount);
            benchmark::DoNotOptimize(length);
            benchmark::DoNotOptimize(text.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kAmountCount));
}
BENCHMARK(BM_SnprintfThreeSignificantDigits);

} // namespace
