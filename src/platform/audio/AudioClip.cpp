/*
 * Builds immutable 16-bit clips from raw samples or float signals and answers reads of them. Both
 * factories convert through ToPcm16 and end in the one constructor, which checks the shape and
 * then freezes name, channel count and samples in a shared block. A default-made clip has no
 * block, so the readers test for null before touching it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Name returns a reference, so a clip without data needs a string that outlives the call.
const std::string kNoName;

} // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> interleaved) {
    const bool validChannels = channels == 1 || channels == 2;
    // The channel test comes first, so a count of 0 never reaches the remainder. Five samples in 2
    // channels leave 1 over and are rejected.
    if (!validChannels || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Warning("Audio: clip \"" + name + "\" has " + std::to_string(interleaved.size()) + " samples in " +
                     std::to_string(channels) + " channels; it is left empty");
        interleaved.clear();
        // FrameCount divides by this, so a bad count becomes 1 rather than being stored.
        channels = validChannels ? channels : 1;
    }
    data = std::make_shared<const Data>(Data{std::move(name), channels, std::move(interleaved)});
}

AudioClip AudioClip::FromSignal(std::string name, const Signal& mono) {
    std::vector<int16_t> samples(mono.size());
    std::transform(mono.begin(), mono.end(), samples.begin(), ToPcm16);
    return AudioClip(std::move(name), 1, std::move(samples));
}

AudioClip AudioClip::FromStereo(std::string name, const Signal& left, const Signal& right) {
    const std::size_t frames = std::max(left.size(), right.size());
    // With 3 left and 5 right frames this holds 10 zeros; left fills indices 0, 2 and 4, and 6 and
    // 8 stay silent.
    std::vector<int16_t> samples(frames * 2, 0);
    for (std::size_t i = 0; i < left.size(); ++i) samples[2 * i] = ToPcm16(left[i]);
    for (std::size_t i = 0; i < right.size(); ++i) samples[2 * i + 1] = ToPcm16(right[i]);
    return AudioClip(std::move(name), 2, std::move(samples));
}

const std::string& AudioClip::Name() const { return data ? data->name : kNoName; }

std::size_t AudioClip::FrameCount() const {
    return data ? data->samples.size() / static_cast<std::size_t>(data->channels) : 0;
}

std::span<const int16_t> AudioClip::Samples() const {
    if (!data) return {};
    return data->samples;
}

int16_t AudioClip::SampleAt(std::size_t frame, int channel) const {
    if (!data || channel < 0 || channel >= data->channels || frame >= FrameCount()) return 0;
    return data->samples[frame * static_cast<std::size_t>(data->channels) + static_cast<std::size_t>(channel)];
}

int16_t ToPcm16(float sample) {
    // Must come before the clamp, which would pass not-a-number on to lround, whose result is then
    // unspecified.
    if (std::isnan(sample)) return 0;
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // 0.5 gives 16383.5 and rounds to 16384; -1 gives -32767, so -32768 is never produced.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

} // namespace lumo
