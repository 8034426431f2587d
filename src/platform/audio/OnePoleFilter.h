#pragma once
#include "platform/audio/Signal.h"

namespace lumo {

enum class FilterKind { LowPass, HighPass };

// A one-pole filter (6 dB per octave): gentle, cheap, and stable at any cutoff. The low-pass
// smooths a signal towards its recent average; the high-pass keeps what the low-pass takes away.
// Cutoffs not above 0 make a low-pass silent and a high-pass transparent; cutoffs past half the
// sample rate are held there. Whoever renders a sound owns its filters.
class OnePoleFilter {
public:
    OnePoleFilter(FilterKind kind, float cutoffHz);

    float Process(float input);
    // Filters the whole signal in place, carrying on from the last sample this filter saw.
    void Process(Signal& signal);
    // Forgets the past, as if no sample had been seen yet.
    void Reset() { lowState = 0.0f; }

    FilterKind Kind() const { return kind; }

private:
    FilterKind kind;
    float coefficient = 0.0f; // how far the low-pass moves towards each new input, 0..1
    float lowState = 0.0f;    // the low-pass output of the previous sample
};

// One-shot helpers for recipes: filter a whole signal from rest.
void LowPass(Signal& signal, float cutoffHz);
void HighPass(Signal& signal, float cutoffHz);

} // namespace lumo
