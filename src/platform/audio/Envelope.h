#pragma once
#include "platform/audio/Signal.h"

namespace lumo {

// Attack-decay-sustain-release, in straight segments: the level rises from 0 to 1 over `attack`,
// falls to `sustain` over `decay`, holds there while the note is held, and falls from wherever it
// is when the note lets go to 0 over `release`. Times in seconds; negative or non-finite values
// count as 0. A value type; recipes make them as they need them.
struct AdsrEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f; // level 0..1 held after the decay
    float release = 0.05f;

    // The level `t` seconds after the note starts, for a note held `heldSeconds`.
    float LevelAt(double t, double heldSeconds) const;
    // How long a note held `heldSeconds` sounds, release included.
    double TotalSeconds(double heldSeconds) const;
    // Multiplies every sample by the level at its time.
    void Apply(Signal& signal, double heldSeconds) const;

private:
    double HeldLevelAt(double t) const; // the level while the note is still held
};

// A struck sound dying away: an optional linear attack from 0 to 1, then the level halves every
// `halfLife` seconds. A half-life that is not above 0 cuts the sound right after the attack.
struct DecayEnvelope {
    float halfLife = 0.1f;
    float attack = 0.0f;

    float LevelAt(double t) const;
    void Apply(Signal& signal) const;
};

} // namespace lumo
