/*
 * Generates waveforms one sample at a time. Next either draws noise from an integer generator or
 * reads the wave's shape at the current phase and then moves the phase on by hz over the sample
 * rate. Sweep drives one oscillator through a whole signal, asking SweepHz for a frequency at each
 * sample, and Tone is a sweep whose two ends are equal.
 */
#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {
namespace {

// Spreads nearby seeds (1, 2, 3...) far apart, so their noise is unrelated.
uint32_t ScrambleSeed(uint32_t seed) {
    uint32_t x = seed + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    x ^= x >> 16;
    // Zero must be replaced, since xorshift would stay at 0 forever.
    return x == 0 ? 0x6D2B79F5u : x;
}

} // namespace

Oscillator::Oscillator(Waveform waveform, uint32_t seed) : wave(waveform), noiseState(ScrambleSeed(seed)) {}

float Oscillator::Next(float hz) {
    if (wave == Waveform::Noise) return NextNoise();
    // The phase is left alone, so the wave resumes where it stopped.
    if (!std::isfinite(hz) || hz <= 0.0f) return 0.0f;
    const float sample = Shape();
    const double step = std::min(static_cast<double>(hz), kAudioSampleRate / 2.0) / kAudioSampleRate;
    phase += step;
    // A step is at most half a cycle, so one subtraction is enough.
    if (phase >= 1.0) phase -= 1.0;
    return sample;
}

float Oscillator::Shape() const {
    const double p = phase;
    switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
        if (p < 0.25) return static_cast<float>(4.0 * p);
        if (p < 0.75) return static_cast<float>(2.0 - 4.0 * p);
        return static_cast<float>(4.0 * p - 4.0);
    // Shifted half a cycle so it starts at 0 like the sine; the drop sits mid-cycle.
    case Waveform::Saw: return static_cast<float>(p < 0.5 ? 2.0 * p : 2.0 * p - 2.0);
    case Waveform::Noise: break;
    }
    return 0.0f;
}

float Oscillator::NextNoise() {
    // xorshift32: cheap, full period, and the same stream on every machine.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    // The top 24 bits map exactly onto floats in -1..1.
    const auto top = static_cast<float>(noiseState >> 8);
    // The lowest value, 0, gives exactly -1; the highest, 16777215, lands just below 1.
    return top / 8388608.0f - 1.0f;
}

Signal Tone(Waveform wave, float hz, double seconds, uint32_t seed) {
    return Sweep(wave, hz, hz, seconds, SweepCurve::Linear, seed);
}

Signal Sweep(Waveform wave, float startHz, float endHz, double seconds, SweepCurve curve, uint32_t seed) {
    const std::size_t count = SamplesFor(seconds);
    Signal out(count);
    Oscillator oscillator(wave, seed);
    // Dividing by count - 1 puts the last sample exactly on endHz: five samples sit at 0, 0.25,
    // 0.5, 0.75 and 1. A single sample would otherwise divide by 0.
    const float span = count > 1 ? static_cast<float>(count - 1) : 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = oscillator.Next(SweepHz(startHz, endHz, static_cast<float>(i) / span, curve));
    }
    return out;
}

float SweepHz(float startHz, float endHz, float t, SweepCurve curve) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    if (curve == SweepCurve::Exponential && startHz > 0.0f && endHz > 0.0f) {
        // Halfway from 200 to 800 Hz this gives 400, an octave from each end, where the linear
        // form gives 500.
        return startHz * std::pow(endHz / startHz, clamped);
    }
    return startHz + (endHz - startHz) * clamped;
}

} // namespace lumo
