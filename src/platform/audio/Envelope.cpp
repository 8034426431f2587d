/*
 * Turns envelope settings into a gain for a moment in time and multiplies it into a signal sample
 * by sample. Both envelopes clean their times through Duration first, and the order of the tests
 * keeps a zero length from ever being divided by. Each level follows from the time alone, so
 * nothing carries over between samples.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

double Duration(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

} // namespace

double AdsrEnvelope::HeldLevelAt(double t) const {
    const double a = Duration(attack);
    const double d = Duration(decay);
    const double s = std::isfinite(sustain) ? std::clamp(static_cast<double>(sustain), 0.0, 1.0) : 0.0;
    if (t < a) return t / a;
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (t < a + d) return 1.0 - (1.0 - s) * (t - a) / d;
    return s;
}

float AdsrEnvelope::LevelAt(double t, double heldSeconds) const {
    const double held = std::isfinite(heldSeconds) ? std::max(heldSeconds, 0.0) : 0.0;
    // Written as a negation so that a NaN time is silent too.
    if (!(t >= 0.0)) return 0.0f;
    if (t < held) return static_cast<float>(HeldLevelAt(t));
    const double r = Duration(release);
    const double released = t - held;
    if (released >= r) return 0.0f;
    return static_cast<float>(HeldLevelAt(held) * (1.0 - released / r));
}

double AdsrEnvelope::TotalSeconds(double heldSeconds) const {
    const double held = std::isfinite(heldSeconds) ? std::max(heldSeconds, 0.0) : 0.0;
    return held + Duration(release);
}

void AdsrEnvelope::Apply(Signal& signal, double heldSeconds) const {
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] *= LevelAt(SecondsFor(i), heldSeconds);
}

float DecayEnvelope::LevelAt(double t) const {
    if (!(t >= 0.0)) return 0.0f;
    const double a = Duration(attack);
    if (t < a) return static_cast<float>(t / a);
    const double h = Duration(halfLife);
    // At t == a the division below would be 0 / 0.
    if (h == 0.0) return t == a ? 1.0f : 0.0f;
    return static_cast<float>(std::exp2(-(t - a) / h));
}

void DecayEnvelope::Apply(Signal& signal) const {
    for (std::size_t i = 0; i < signal.size(); ++i) signal[i] *= LevelAt(SecondsFor(i));
}

} // namespace lumo
