#pragma once
#include "platform/audio/Signal.h"

#include <cstdint>

namespace lumo {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How a sweep moves between its two frequencies: evenly in pitch (what the ear hears as a steady
// rise) or evenly in hertz.
enum class SweepCurve { Exponential, Linear };

// One running oscillator, full scale (-1..1). The phase carries over from sample to sample, so a
// frequency that changes every sample (a sweep, a vibrato) stays continuous. Sine, triangle and saw
// start at 0 and rise; square starts high. Noise is white, ignores the frequency and repeats
// exactly for the same seed. Whoever renders a sound owns its oscillators.
class Oscillator {
public:
    explicit Oscillator(Waveform wave, uint32_t seed = 1);

    // The next sample at `hz`. A periodic wave at a frequency that is not above 0 (or not finite)
    // is silent; frequencies above half the sample rate are held there.
    float Next(float hz);

    Waveform Wave() const { return wave; }

private:
    Waveform wave;
    double phase = 0.0;      // 0..1 through the current cycle
    uint32_t noiseState = 1; // xorshift state, never 0

    float Shape() const;
    float NextNoise();
};

// `seconds` of one waveform at a steady frequency, full scale.
Signal Tone(Waveform wave, float hz, double seconds, uint32_t seed = 1);

// `seconds` of one waveform gliding from startHz to endHz.
Signal Sweep(Waveform wave, float startHz, float endHz, double seconds,
             SweepCurve curve = SweepCurve::Exponential, uint32_t seed = 1);

// The frequency a sweep has reached at fraction `t` (0..1) of its length. An exponential sweep
// with an end at or below 0 Hz falls back to linear, since it has no pitch to glide through.
float SweepHz(float startHz, float endHz, float t, SweepCurve curve);

} // namespace lumo
