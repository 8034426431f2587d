#include "platform/audio/Mixing.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

std::size_t StartSample(double startSeconds) {
    return std::isfinite(startSeconds) && startSeconds > 0.0 ? SamplesFor(startSeconds) : 0;
}

} // namespace

Signal Mix(std::span<const MixVoice> voices) {
    Signal out;
    for (const MixVoice& voice : voices) MixInto(out, voice.samples, StartSample(voice.startSeconds), voice.gain);
    SoftClip(out);
    return out;
}

void MixInto(Signal& target, std::span<const float> source, std::size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void Scale(Signal& signal, float gain) {
    for (float& sample : signal) sample *= gain;
}

float SoftClip(float sample) {
    if (std::isnan(sample)) return 0.0f;
    const float magnitude = std::fabs(sample);
    if (magnitude <= kSoftClipKnee) return sample;
    // tanh leaves the knee with slope 1, so the curve has no corner there, and flattens out below 1.
    const float room = 1.0f - kSoftClipKnee;
    const float bent = kSoftClipKnee + room * std::tanh((magnitude - kSoftClipKnee) / room);
    // Float rounding can land tanh on exactly 1 for huge inputs; stay strictly inside.
    const float bounded = std::min(bent, std::nextafter(1.0f, 0.0f));
    return std::copysign(bounded, sample);
}

void SoftClip(Signal& signal) {
    for (float& sample : signal) sample = SoftClip(sample);
}

} // namespace lumo
