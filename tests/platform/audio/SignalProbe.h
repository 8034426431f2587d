#pragma once
#include "platform/audio/Signal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace lumo {

// Measurements the audio tests make on signals.

// Times the signal crosses from below zero to zero or above, within [first, last).
inline int UpwardCrossings(const Signal& signal, std::size_t first = 0, std::size_t last = SIZE_MAX) {
    last = std::min(last, signal.size());
    int count = 0;
    for (std::size_t i = std::max<std::size_t>(first, 1); i < last; ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) ++count;
    }
    return count;
}

// Root-mean-square level of [first, end).
inline double Rms(const Signal& signal, std::size_t first = 0) {
    double sum = 0.0;
    for (std::size_t i = first; i < signal.size(); ++i) sum += static_cast<double>(signal[i]) * static_cast<double>(signal[i]);
    return signal.size() > first ? std::sqrt(sum / static_cast<double>(signal.size() - first)) : 0.0;
}

// The largest change between two neighbouring samples.
inline float LargestStep(const Signal& signal) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < signal.size(); ++i) largest = std::max(largest, std::fabs(signal[i] - signal[i - 1]));
    return largest;
}

} // namespace lumo
