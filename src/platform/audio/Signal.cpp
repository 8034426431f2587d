/*
 * Turns a duration into a sample count for sizing signals.
 */
#include "platform/audio/Signal.h"

#include "platform/Log.h"

#include <cmath>
#include <string>

namespace lumo {

std::size_t SamplesFor(double seconds) {
    // NaN fails both comparisons, so without the finite test it would reach llround. Infinity also
    // gives 0 rather than the cap.
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    if (seconds > kMaxSignalSeconds) {
        Log::Warning("Audio: a signal of " + std::to_string(seconds) + " s is cut to " +
                     std::to_string(kMaxSignalSeconds) + " s");
        seconds = kMaxSignalSeconds;
    }
    return static_cast<std::size_t>(std::llround(seconds * kAudioSampleRate));
}

} // namespace lumo
