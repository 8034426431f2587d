#pragma once
#include "platform/audio/Signal.h"

#include <cstddef>
#include <span>

namespace lumo {

// One voice placed in a mix: its samples, when it starts and how loud it is. The samples are
// borrowed; they must outlive the Mix call.
struct MixVoice {
    std::span<const float> samples;
    double startSeconds = 0.0; // negative or non-finite counts as 0
    float gain = 1.0f;
};

// Sums the voices into one signal that lasts until the latest one ends, then soft-clips it, so
// loud overlaps bend instead of cracking.
Signal Mix(std::span<const MixVoice> voices);

// Adds `source` scaled by `gain` into `target` from sample `offset` on, growing `target` as needed.
void MixInto(Signal& target, std::span<const float> source, std::size_t offset, float gain = 1.0f);

// Multiplies every sample by `gain`.
void Scale(Signal& signal, float gain);

// The knee of SoftClip: magnitudes up to here pass unchanged.
inline constexpr float kSoftClipKnee = 0.8f;

// Leaves samples up to the knee as they are and bends louder ones smoothly (no corner at the knee)
// towards ±1, which they never pass. Not-a-number becomes 0.
float SoftClip(float sample);
void SoftClip(Signal& signal);

} // namespace lumo
