/*
 * Runs samples through a running average that serves both filter kinds: the low-pass returns it,
 * the high-pass returns the input minus it.
 */
#include "platform/audio/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {

OnePoleFilter::OnePoleFilter(FilterKind filterKind, float cutoffHz) : kind(filterKind) {
    // Leaves the coefficient at 0, so lowState never moves from 0.
    if (!std::isfinite(cutoffHz) || cutoffHz <= 0.0f) return;
    const double cutoff = std::min(static_cast<double>(cutoffHz), kAudioSampleRate / 2.0);
    // The impulse-invariant pole of an RC filter at this cutoff.
    coefficient = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kAudioSampleRate));
}

float OnePoleFilter::Process(float input) {
    // With coefficient 0.25, an input held at 1 takes the state from 0 to 0.25, then 0.4375.
    lowState += coefficient * (input - lowState);
    return kind == FilterKind::LowPass ? lowState : input - lowState;
}

void OnePoleFilter::Process(Signal& signal) {
    for (float& sample : signal) sample = Process(sample);
}

void LowPass(Signal& signal, float cutoffHz) { OnePoleFilter(FilterKind::LowPass, cutoffHz).Process(signal); }

void HighPass(Signal& signal, float cutoffHz) { OnePoleFilter(FilterKind::HighPass, cutoffHz).Process(signal); }

} // namespace lumo
