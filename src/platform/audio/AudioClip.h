#pragma once
#include "platform/audio/Signal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lumo {

// A named sound: 16-bit PCM at kAudioSampleRate, mono or stereo (samples interleaved left, right).
// Copies share one immutable buffer, so passing clips around is cheap and a backend can recognise
// a clip it has seen before. An empty clip (the default) plays nothing. The game makes its clips
// once at start-up and keeps them.
class AudioClip {
public:
    AudioClip() = default;
    // `channels` must be 1 or 2 and `interleaved` a whole number of frames; otherwise the clip is
    // empty and a warning is logged.
    AudioClip(std::string name, int channels, std::vector<int16_t> interleaved);

    // Float signals to 16-bit: clamped to -1..1 and rounded; not-a-number becomes 0.
    static AudioClip FromSignal(std::string name, const Signal& mono);
    // A stereo clip from two channels; the shorter one is padded with silence.
    static AudioClip FromStereo(std::string name, const Signal& left, const Signal& right);

    const std::string& Name() const;
    int Channels() const { return data ? data->channels : 1; }
    int SampleRate() const { return kAudioSampleRate; }
    std::size_t FrameCount() const;
    double DurationSeconds() const { return SecondsFor(FrameCount()); }
    bool IsEmpty() const { return FrameCount() == 0; }
    // Every sample, interleaved when stereo.
    std::span<const int16_t> Samples() const;
    // One sample of one channel (0 = left or mono); 0 out of range.
    int16_t SampleAt(std::size_t frame, int channel = 0) const;
    // The same for every copy of this clip and different for every other clip while any copy lives.
    const void* Identity() const { return data.get(); }

private:
    struct Data {
        std::string name;
        int channels = 1;
        std::vector<int16_t> samples; // interleaved frames
    };

    std::shared_ptr<const Data> data; // null for the empty, nameless clip
};

// A float sample as 16-bit PCM: clamped to -1..1, scaled by 32767 and rounded; not-a-number is 0.
int16_t ToPcm16(float sample);

} // namespace lumo
