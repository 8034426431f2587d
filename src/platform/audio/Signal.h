#pragma once
#include <cstddef>
#include <vector>

namespace lumo {

// Every clip and every synthesised signal runs at this rate.
inline constexpr int kAudioSampleRate = 44100;

// The longest signal the toolkit makes; longer requests are cut here, so a bad duration cannot
// exhaust memory.
inline constexpr double kMaxSignalSeconds = 600.0;

// A mono signal at kAudioSampleRate, nominally -1..1: the synthesis toolkit's working form, turned
// into an AudioClip once a recipe is done.
using Signal = std::vector<float>;

// Whole samples covering `seconds`, rounded to the nearest; 0 for negative or non-finite input, and
// at most kMaxSignalSeconds worth (with a log warning past that).
std::size_t SamplesFor(double seconds);

// Seconds that `samples` samples last.
inline constexpr double SecondsFor(std::size_t samples) {
    return static_cast<double>(samples) / kAudioSampleRate;
}

} // namespace lumo
